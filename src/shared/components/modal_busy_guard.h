#pragma once

// Keeps the modal that holds a form open while the form saves: a tap outside and Escape (the back
// action) are ignored while busy.

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavik {

class ModalBusyGuard : public QObject {
    Q_OBJECT
  public:
    // `form` is the modal's content (or inside it); the guard is its child.
    explicit ModalBusyGuard(QWidget* form);

    void setBusy(bool busy);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach();

    QWidget* form_;
    QPointer<QObject> overlay_;
    bool busy_ = false;
};

}  // namespace tavik
