#pragma once

// A filter chip of the order list: a status with its count, or a supplier's name as a pill.

#include <QAbstractButton>

#include <optional>

namespace tavik::achats {

class BcFilterChip : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Kind { statut, fournisseur };
    BcFilterChip(Kind kind, const QString& label, QWidget* parent = nullptr);

    void setCount(std::optional<int> count);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void refreshTexts();

    Kind kind_;
    std::optional<int> count_;
    bool selected_ = false;
    bool hovered_ = false;
};

}  // namespace tavik::achats
