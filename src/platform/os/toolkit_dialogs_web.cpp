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

}  // namespace tavik
