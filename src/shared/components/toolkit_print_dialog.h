#pragma once

// Qt's print dialog dressed in the kit's look before its frame shows it: its printers listed whole
// in the kit's drop-down look (the PDF file choice never behind a scroll arrow), one filled main
// action, "Annuler" in the kit's cancel look and the other buttons outlined, and the file chooser
// its "…" opens shown in the kit's frame over the dimmed page like every other file dialog.

class QDialog;
class QWidget;

namespace tavik {

// Any dialog of Qt's buttons in the kit's look: the main action (the accepting role) filled, the
// cancel in the kit's cancel look, the others outlined; its buttons, captions, group titles and tabs
// without Qt's shortcut marks (an underlined letter), and its buttons without the desktop's icons,
// which the kit's do not show.
void dressToolkitDialogButtons(QDialog* dialog);

// Does nothing to a dialog that is not Qt's print dialog.
void dressToolkitPrintDialog(QDialog* dialog, QWidget* window);

}  // namespace tavik
