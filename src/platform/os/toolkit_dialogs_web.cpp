#include "platform/os/toolkit_dialogs.h"

#include <QDialog>
#include <QWidget>

namespace tavik {

// The guests' pages open none of Qt's own dialogs, and the page carries no catalogue of them.
void installToolkitTranslations() {}

void fitDialogToWindow(QDialog* dialog, const QWidget* window) {
    if (dialog && window) {
        dialog->resize(dialog->size().boundedTo(window->size()));
    }
}

// Nothing frames them either: a dialog shows as it is, within the page.
void setToolkitDialogPresenter(ToolkitDialogPresenter) {}

bool toolkitDialogsAreFramed() {
    return false;
}

void presentToolkitDialog(QDialog* dialog, QWidget* window) {
    fitDialogToWindow(dialog, window);
    if (dialog && !dialog->isVisible()) {
        dialog->open();
    }
}

}  // namespace tavik
