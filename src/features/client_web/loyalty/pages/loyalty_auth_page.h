#pragma once

// The loyalty account's sign-in ("/client/fidelite/connexion"): one card with four views, sign
// in, create an account, its "check your mail" confirmation, and the password-reset request. The
// e-mail stays filled when switching views. Signed in, the guest goes back to the customer page
// that sent them (only a "/client/..." location) or to the account page.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tavik {
class AppLocalizations;
class KitButton;
class KitTextField;
class TavikPrimaryButton;
}  // namespace tavik

namespace tavik::client_web {

class LoyaltyConsentTile;

class LoyaltyAuthPage : public QWidget {
    Q_OBJECT
  public:
    enum class View { login, registerForm, registerDone, forgot };

    LoyaltyAuthPage(Scope scope, QString redirect, QWidget* parent = nullptr);

    View view() const { return view_; }
    bool isBusy() const { return busy_; }
    const QMap<QString, QString>& errors() const { return errors_; }
    KitTextField* emailField() const { return email_; }
    KitTextField* passwordField() const { return password_; }
    KitTextField* confirmationField() const { return confirm_; }
    LoyaltyConsentTile* consentTile() const { return consent_; }

    void switchView(View view);
    QCoro::Task<> submitLogin();
    QCoro::Task<> submitRegister();
    QCoro::Task<> submitForgot();
    void openPrivacy();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void build();
    void setBusy(bool busy);
    // False while a submission runs; otherwise the field being edited lets go of the focus.
    bool startSubmit();
    // Logs the exception being handled, then, while the page lives, frees the form and says it
    // failed.
    static void reportUnexpectedFailure(const QPointer<LoyaltyAuthPage>& self, const QString& where,
                                        const AppLocalizations& l10n);
    void setErrors(QMap<QString, QString> errors);
    void clearErrorsOnEdit();
    void refresh();

    Scope scope_;
    QString redirect_;
    View view_ = View::login;
    bool busy_ = false;
    bool forgotSent_ = false;
    QMap<QString, QString> errors_;
    QWidget* toggle_;
    KitButton* loginTab_;
    KitButton* registerTab_;
    // One field per input, shown by the views that ask for it: the e-mail typed in one view stays.
    KitTextField* email_;
    KitTextField* password_;
    KitTextField* confirm_;
    KitTextField* firstName_;
    KitTextField* lastName_;
    LoyaltyConsentTile* consent_;
    LoyaltyConsentTile* marketing_;
    QPushButton* privacyLink_;
    TavikPrimaryButton* submit_;
    QPushButton* forgotLink_;
    QPushButton* backToLogin_;
    QWidget* forgotHead_;
    QWidget* forgotSentBox_;
    QWidget* done_;
    QLabel* doneBody_;
    QPushButton* doneButton_;
};

}  // namespace tavik::client_web
