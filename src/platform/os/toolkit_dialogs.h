#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace tavik {

// Installs Qt's own French texts (its dialogs' labels and buttons, a field's context menu), when
// the system provides them (Debian's qt6-translations-l10n). Reading the catalogue costs a few
// tenths of a millisecond, so the program calls it once its first frame is on screen, and again
// (it loads once) before any dialog of Qt opens.
void installToolkitTranslations();

// A dialog of Qt is a window of its own: sized to the application's window at most and placed over
// its middle, so that every button of it shows on a phone-width window. Below a phone's width the
// file dialog leaves out its side list of places, which takes the room of the buttons, and stacks
// its parts one per row.
void fitDialogToWindow(QDialog* dialog, const QWidget* window);

// Shows a dialog of Qt (a file or print dialog, already made, shown or not) over `window`. The
// interface kit installs the way it does so (inside its modal frame over the dimmed page); until
// then, and without a window, the dialog opens as a window of its own fitted to the window.
using ToolkitDialogPresenter = std::function<void(QDialog* dialog, QWidget* window)>;
void setToolkitDialogPresenter(ToolkitDialogPresenter presenter);
void presentToolkitDialog(QDialog* dialog, QWidget* window);
// Whether dialogs are shown inside the application's window (not as windows of their own): a
// file dialog then uses Qt's own widgets, never the desktop's native dialog.
bool toolkitDialogsAreFramed();

}  // namespace tavik
