#pragma once

// "/auth/nouveau-mot-de-passe": a personal account that must change its temporary password stays
// here (the router keeps it) until the change went through and the reloaded profile no longer
// asks for it.

#include "platform/state/state.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tavik {
class KitButton;
class KitTextField;
}  // namespace tavik

namespace tavik::auth {

class ForceChangePasswordPage : public QWidget {
    Q_OBJECT
  public:
    explicit ForceChangePasswordPage(Scope scope, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void submit();

    Scope scope_;
    bool started_ = false;
    QLabel* explanation_;
    KitTextField* current_;
    KitTextField* next_;
    KitTextField* confirm_;
    QLabel* globalError_;
    KitButton* validate_;
    QPushButton* logout_;
};

}  // namespace tavik::auth
