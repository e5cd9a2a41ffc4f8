#pragma once

// Qt's own dialogs (a file or print dialog) shown the way the kit shows its dialogs: laid inside a
// card with the dialog's title, over the dimmed page, sized to what the dialog asks within the
// window. A click outside or Escape cancels the dialog, as its "Annuler" does.

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace tavik {

// Once per application: every dialog of Qt the platform layer opens over a window goes through it
// (platform/os/toolkit_dialogs.h).
void installToolkitDialogFrame();

// The card that holds a dialog of Qt: its title over the dialog, on the kit's surface.
class ToolkitDialogCard : public QWidget {
    Q_OBJECT
  public:
    ToolkitDialogCard(QDialog* dialog, const QWidget* window);

    QDialog* dialog() const { return dialog_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Its least width and its most size, from the window's.
    void fitToWindow(const QWidget* window);

    // Gone with the card, or before it when the dialog deletes itself on closing.
    QPointer<QDialog> dialog_;
};

}  // namespace tavik
