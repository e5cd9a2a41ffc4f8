/*
 * Swallows mouse button events and Escape on a modal's overlay while a busy flag is set. The
 * filter stays installed afterwards and lets events through once the flag is off.
 */
#include "shared/components/modal_busy_guard.h"

#include "shared/components/tavik_modal.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tavik {

ModalBusyGuard::ModalBusyGuard(QWidget* form) : QObject(form), form_(form) {}

void ModalBusyGuard::attach() {
    // The pointer turns null when the overlay is destroyed, so a later setBusy() searches again,
    // as it does when the form had no overlay yet.
    if (overlay_) {
        return;
    }
    if (TavikModalOverlay* overlay = TavikModalOverlay::of(form_)) {
        overlay_ = overlay;
        overlay->installEventFilter(this);
    }
}

void ModalBusyGuard::setBusy(bool busy) {
    busy_ = busy;
    attach();
}

bool ModalBusyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (busy_ && watched == overlay_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return true;
            case QEvent::KeyPress:
                // Other keys still reach the overlay.
                return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavik
