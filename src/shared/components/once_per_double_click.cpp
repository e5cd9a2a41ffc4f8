#include "shared/components/once_per_double_click.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QVariant>

namespace tavik {
namespace {

// Eats the button's double-click press: the release that follows finds the button not down and
// clicks nothing.
class DoubleClickAsOne : public QObject {
  public:
    explicit DoubleClickAsOne(QAbstractButton* button) : QObject(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void actOncePerDoubleClick(QAbstractButton* button) {
    static constexpr const char* kInstalled = "tavikOncePerDoubleClick";
    if (!button || button->property(kInstalled).toBool()) {
        return;
    }
    button->setProperty(kInstalled, true);
    button->installEventFilter(new DoubleClickAsOne(button));
}

}  // namespace tavik
