#pragma once

// A push button whose content is a layout of its own (several labels, an icon): it takes the size
// its layout asks for, so the content never overlaps. Children should let clicks through
// (Qt::WA_TransparentForMouseEvents).

#include <QLayout>
#include <QPushButton>

namespace tavik {

class LayoutButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
    }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
    }
};

}  // namespace tavik
