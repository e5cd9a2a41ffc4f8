#include "app/operator_activity_listener.h"

#include "core/auth/session_liveness_controller.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace tavik {
namespace {

bool isPointerActivity(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

OperatorActivityListener::OperatorActivityListener(Scope scope, QWidget* child, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("operatorActivityListener"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // Pointer events go to the deepest widget under the pointer: the application's filter sees
    // them all, whichever page, sheet or overlay takes them.
    qApp->installEventFilter(this);
}

OperatorActivityListener::~OperatorActivityListener() {
    qApp->removeEventFilter(this);
}

bool OperatorActivityListener::eventFilter(QObject* watched, QEvent* event) {
    if (isPointerActivity(event->type()) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        scope_.read(sessionLivenessControllerProvider)->bumpActivity();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavik
