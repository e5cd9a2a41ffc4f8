#pragma once

// "/_pin": a shared terminal signed in without an operator waits here. The page shows nothing of
// its own: it opens the operator PIN sheet once; a PIN sign-in changes the session and the router
// leaves, taking the page and its sheet away.

#include "platform/state/state.h"

#include <QWidget>

namespace tavik::auth {

class PinUserLoginPage : public QWidget {
    Q_OBJECT
  public:
    explicit PinUserLoginPage(Scope scope, QWidget* parent = nullptr);

    bool sheetRequested() const { return sheetRequested_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Scope scope_;
    bool sheetRequested_ = false;
};

}  // namespace tavik::auth
