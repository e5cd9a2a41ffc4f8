#include "shared/components/button_height.h"

#include <QAbstractButton>
#include <QEvent>

namespace tavik {

namespace {

// Sets the height back once the style sheet has given its minimum (after a polish, a change of
// style sheet, or the resize a polish called by hand causes). That resize may still be under way when
// the height is set back, and would end at the sheet's height: the button is resized again then.
class ButtonHeightKeeper : public QObject {
  public:
    ButtonHeightKeeper(QAbstractButton* button, int height) : QObject(button), height_(height) {}

    void apply(QWidget* button) const {
        if (button->minimumHeight() != height_ || button->maximumHeight() != height_) {
            button->setFixedHeight(height_);
        }
        if (button->height() != height_) {
            button->resize(button->width(), height_);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::StyleChange:
            case QEvent::Resize:
            case QEvent::Show:
                apply(static_cast<QWidget*>(watched));
                break;
            default:
                break;
        }
        return false;
    }

  private:
    int height_;
};

}  // namespace

void keepButtonHeight(QAbstractButton* button, int height) {
    if (!button) {
        return;
    }
    for (QObject* child : button->children()) {
        if (auto* former = dynamic_cast<ButtonHeightKeeper*>(child)) {
            button->removeEventFilter(former);
            delete former;
        }
    }
    auto* keeper = new ButtonHeightKeeper(button, height);
    button->installEventFilter(keeper);
    // A button polished already has its sheet's minimum: take the height now.
    button->ensurePolished();
    keeper->apply(button);
}

}  // namespace tavik
