#pragma once

#include <QAbstractButton>

namespace tavik {

// The 40 × 40 button floating over a page on narrow windows that opens the navigation drawer: a
// raised surface with a thin border holding the menu icon, tooltip "Ouvrir le menu".
class MenuFloatingButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kSide = 40;

    explicit MenuFloatingButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSide, kSide}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik
