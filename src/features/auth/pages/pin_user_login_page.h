#pragma once

// "/_pin": a shared terminal signed in without an operator waits here. The page shows nothing of
// its own: it opens the operator PIN sheet once; a PIN sign-in changes the session and the router
// leaves. The sheet lies over the whole window, not inside the page, so the page closes it as soon
// as the location is no longer "/_pin" (a retired page is only deleted later) and when it goes.

#include "platform/state/state.h"

#include <QPointer>
#include <QWidget>

namespace tavik::auth {

class PinUserLoginPage : public QWidget {
    Q_OBJECT
  public:
    explicit PinUserLoginPage(Scope scope, QWidget* parent = nullptr);
    ~PinUserLoginPage() override;

    bool sheetRequested() const { return sheetRequested_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void closeSheet();

    Scope scope_;
    QPointer<QWidget> sheet_;
    bool sheetRequested_ = false;
};

}  // namespace tavik::auth
