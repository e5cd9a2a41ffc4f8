#include "app/tap_catcher.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavik {

TapCatcher::TapCatcher(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tapCatcher"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void TapCatcher::mousePressEvent(QMouseEvent* event) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    event->accept();
}

}  // namespace tavik
