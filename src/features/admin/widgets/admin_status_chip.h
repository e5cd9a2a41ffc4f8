#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavik::admin {

// A status label in a pill (corners 10, margins 12 × 6, 12 pt semi-bold). With a colour: the
// colour at 12 % behind, at 30 % around, the label in it. Without: the neutral chip look.
class AdminStatusChip : public QWidget {
    Q_OBJECT
  public:
    AdminStatusChip(const QString& label, std::optional<QColor> color, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const std::optional<QColor>& color() const { return color_; }
    // What the pill paints: background, border and text.
    QColor backgroundColor() const;
    QColor borderColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    // The ellipsis alone: used only when the owner lets the chip shrink (see paintEvent).
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont chipFont() const;
    // The label's width and the ellipsis's in the chip's font, measured once for that font: a row
    // of chips is asked its sizes many times per layout pass.
    struct Measures {
        QFont font;
        QSize hint;
        int ellipsisWidth = 0;
    };
    const Measures& measures() const;

    QString label_;
    std::optional<QColor> color_;
    mutable std::optional<Measures> measures_;
};

}  // namespace tavik::admin
