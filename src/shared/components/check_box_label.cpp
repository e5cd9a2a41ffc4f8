/*
 * Passes mouse releases on a separate label to its check box, through an event filter that the
 * label owns.
 */
#include "shared/components/check_box_label.h"

#include <QCheckBox>
#include <QEvent>
#include <QPointer>

namespace tavik {

namespace {

class CheckBoxLabelClicks : public QObject {
  public:
    CheckBoxLabelClicks(QCheckBox* box, QObject* parent) : QObject(parent), box_(box) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning true consumes the release; with the box disabled or already destroyed, the
        // event goes on to the label.
        if (event->type() == QEvent::MouseButtonRelease && box_ && box_->isEnabled()) {
            box_->toggle();
            return true;
        }
        return false;
    }

  private:
    QPointer<QCheckBox> box_;
};

}  // namespace

void toggleOnLabelClick(QCheckBox* box, QWidget* label) {
    label->installEventFilter(new CheckBoxLabelClicks(box, label));
}

}  // namespace tavik
