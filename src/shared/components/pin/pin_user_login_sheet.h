#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "core/auth/auth_state.h"
#include "core/models/user_model.h"
#include "platform/state/scope.h"
#include "shared/components/pin/pin_form_state.h"

class QLabel;
class QPushButton;

namespace tavik {

class NumericKeypad;
class PinDotsDisplay;
class Spinner;

// Who the sheet's header shows: the active operator, the previous one, or nobody.
struct PinSheetAuthSelection {
    std::optional<UserModel> user;
    bool isActiveOperator = false;
    // The terminal is locked: only a PIN (or leaving the terminal) goes past the sheet.
    bool isLocked = false;
    // The previous operator signed out, rather than their session ending.
    bool previousSignedOut = false;

    bool operator==(const PinSheetAuthSelection&) const = default;
};
PinSheetAuthSelection selectPinSheetAuth(const AuthState& state);

// True only when both states hold an operator and the operators differ: the terminal passed from
// one operator to another.
bool doitFermerApresNouveauCodePin(const AuthState& previous, const AuthState& next);

// The operator header's texts (the role is written by label(UserRole)).
QString pinOperatorInitials(const UserModel& user);  // "?" when both names are empty
QString pinOperatorName(const UserModel& user);      // name, else e-mail, else "Opérateur"

// The sheet in which an employee takes a shared terminal over with a 6-digit PIN: the current or
// previous operator, the dots, the keypad (and the keyboard's digits), "Annuler" when it may be
// left, "Quitter ce terminal" and the warning that actions will be recorded under the new name.
// It closes with true when the terminal passed to another operator and with false when the
// terminal was signed out or the user cancelled.
class PinUserLoginSheet : public QWidget {
    Q_OBJECT
  public:
    PinUserLoginSheet(Scope scope, bool isDismissible, QWidget* parent = nullptr);

    PinDotsDisplay* dots() const { return dots_; }
    NumericKeypad* keypad() const { return keypad_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showForm(const PinFormState& state);
    void onFormChanged(const std::optional<PinFormState>& previous, const PinFormState& next);
    void onAuthChanged(const std::optional<AuthState>& previous, const AuthState& next);
    void showHeader(const PinSheetAuthSelection& selection);
    void showHeaderMessage();
    void close(bool result);
    void askQuitDevice();

    Scope scope_;
    bool isDismissible_;
    PinSheetAuthSelection selection_;
    QWidget* header_;
    QLabel* avatar_;
    QLabel* name_;
    QLabel* role_;
    QLabel* headerMessage_;
    QLabel* offlineNotice_;
    QPushButton* logout_;
    QPushButton* hideBanner_;
    Spinner* spinner_;
    PinDotsDisplay* dots_;
    NumericKeypad* keypad_;
    QPushButton* cancel_;
    QPushButton* quit_;
    bool closing_ = false;
    bool sentHere_ = false;  // a login was sent from this sheet
};

// Opens the sheet over the window of `context` (whose provider scope it uses) and completes with
// what it closed with; closed from outside (a click outside when dismissible, or its opener) gives
// false. `opened`, when given, receives the sheet before the first wait so the opener can close it.
QCoro::Task<bool> openPinUserLoginSheet(QWidget* context, bool isDismissible = false,
                                        QPointer<QWidget>* opened = nullptr);

}  // namespace tavik
