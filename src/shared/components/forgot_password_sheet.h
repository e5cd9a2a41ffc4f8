#pragma once

// The sheet that asks for the address to which a temporary password is mailed, from the sign-in
// and from the account page. The opener resets the form first (ForgotPasswordFormNotifier::reset)
// and gives the action run once the sheet has closed itself on success.

#include "platform/state/state.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik {
class KitButton;
class KitTextField;

class ForgotPasswordSheet : public QWidget {
    Q_OBJECT
  public:
    ForgotPasswordSheet(Scope scope, std::function<void()> onSuccess, QWidget* parent = nullptr);

  private:
    void submit();

    Scope scope_;
    std::function<void()> onSuccess_;
    KitTextField* email_;
    KitButton* confirm_;
    QPushButton* cancel_;
};

}  // namespace tavik
