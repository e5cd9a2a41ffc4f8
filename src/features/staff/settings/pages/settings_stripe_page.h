#pragma once

// "/staff/parametres/stripe": where the establishment stands with its card-payment account —
// no account, sign-up to finish, verification under way or active — with the sign-up and the
// provider's dashboard opened in the browser, and, on an active account, the Tap to Pay switch.

#include "features/staff/settings/state/stripe_connect_controller.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

namespace tavik {
class AppException;
class KitButton;
class CenteredScrollColumn;
}  // namespace tavik

namespace tavik::settings {

enum class StripeVue { sansCompte, inscriptionEnCours, verification, actif };

// The view an account's flags call for, in that order of tests.
StripeVue stripeVueDe(const StripeConnectAccountStatus& status);

class SettingsStripePage : public QWidget {
    Q_OBJECT
  public:
    // The provider's Express dashboard login page.
    static constexpr char kStripeDashboardUrl[] = "https://connect.stripe.com/express_login";

    explicit SettingsStripePage(Scope scope, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    std::optional<StripeVue> vue() const { return vue_; }

  private:
    void showState();
    void showStatus(const StripeConnectAccountStatus& status);
    void connectStripe();
    void openDashboard();

    Scope scope_;
    bool busy_ = false;
    std::optional<StripeVue> vue_;
    std::optional<StripeConnectAccountStatus> shown_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* empty_;
    CenteredScrollColumn* scroll_;
    QWidget* content_ = nullptr;
    KitButton* primary_ = nullptr;
};

// The Tap to Pay card of an active account: the switch shows the server's value only.
class TapToPaySection : public QWidget {
    Q_OBJECT
  public:
    explicit TapToPaySection(Scope scope, QWidget* parent = nullptr);
    bool isBusy() const { return busy_; }

  private:
    void showState();
    void onToggle(bool enabled);

    Scope scope_;
    bool busy_ = false;
    QWidget* body_ = nullptr;
};

}  // namespace tavik::settings
