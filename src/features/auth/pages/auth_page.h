#pragma once

// "/auth": the staff login page. Two ways in, a personal account (e-mail and password) or a shared
// terminal (terminal code and secret); the mode chosen last is remembered on the device. The page
// never navigates: a successful sign-in changes the authentication state and the router leaves.
//
//   new AuthPage(scope)

#include "features/auth/state/login_form_notifier.h"
#include "features/auth/state/login_mode_notifier.h"
#include "platform/state/state.h"

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitButton;
class KitTextField;
class TavikLogo;
}  // namespace tavik

namespace tavik::auth {

class AuthBackdrop;
class DemoStartMarker;
class ModeSelectorButton;

class AuthPage : public QWidget {
    Q_OBJECT
  public:
    explicit AuthPage(Scope scope, QWidget* parent = nullptr);
    ~AuthPage() override;

    LoginMode shownMode() const { return mode_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showMode(LoginMode mode);
    void showForm(const LoginFormState& state);
    void showGlobalErrorIfNeeded(const std::optional<QString>& error);
    void showDemoStart();
    void applyWidth();
    void submit();
    void openModeSelector();
    void openForgotPassword();
    void start();

    Scope scope_;
    LoginMode mode_ = LoginMode::personal;
    bool started_ = false;
    bool mobile_ = false;
    std::optional<QString> lastGlobalError_;

    AuthBackdrop* backdrop_;
    QScrollArea* scroll_;
    QWidget* content_;
    TavikLogo* logo_;
    QFrame* card_;
    ModeSelectorButton* modeButton_;
    KitTextField* email_;
    KitTextField* password_;
    KitTextField* code_;
    KitTextField* secret_;
    KitButton* submit_;
    QPushButton* forgot_;
    DemoStartMarker* demoStart_;
};

}  // namespace tavik::auth
