#pragma once

// "/staff/parametres/mon-compte": the signed-in user's profile (first name, last name, e-mail),
// password and PIN. An operator signed in by PIN on a shared terminal edits the profile only.

#include "platform/state/state.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitButton;
class DirtyBar;
class KitTextField;
}  // namespace tavik

namespace tavik::settings {

// "CM" for Camille Moreau; "?" without names.
QString accountInitials(const QString& firstName, const QString& lastName);

class MonComptePage : public QWidget {
    Q_OBJECT
  public:
    explicit MonComptePage(Scope scope, QWidget* parent = nullptr);

    bool isProfileDirty() const { return dirty_; }
    DirtyBar* dirtyBar() const { return bar_; }

  private:
    enum Field {
        prenom,
        nom,
        email,
        passwordActuel,
        passwordNouveau,
        passwordConfirm,
        pinActuel,
        pinNouveau,
        pinConfirm,
        // Shown while the e-mail differs from the account's: its change asks the password.
        emailPassword
    };

    void showUser();
    void build();
    void seed();
    void recomputeDirty();
    // Whether the e-mail typed is another than the account's.
    bool emailChanged() const;
    void refreshErrors();
    void saveProfile();
    void cancelProfile();
    void savePassword();
    void savePin();
    void forgotPassword();
    KitTextField* field(Field index) const { return fields_[index]; }

    Scope scope_;
    bool seeded_ = false;
    bool dirty_ = false;
    bool operator_ = false;
    std::array<QString, 3> baseline_{};
    std::array<KitTextField*, 10> fields_{};
    QStackedWidget* stack_;
    QWidget* unavailable_;
    QWidget* content_ = nullptr;
    QLabel* initials_ = nullptr;
    QLabel* fullName_ = nullptr;
    QLabel* roleLine_ = nullptr;
    QLabel* roleValue_ = nullptr;
    QLabel* phoneValue_ = nullptr;
    QLabel* phoneNote_ = nullptr;
    QLabel* profileError_ = nullptr;
    QLabel* passwordError_ = nullptr;
    QLabel* pinError_ = nullptr;
    QWidget* passwordForm_ = nullptr;
    QWidget* passwordLock_ = nullptr;
    QWidget* pinForm_ = nullptr;
    QWidget* pinLock_ = nullptr;
    KitButton* passwordButton_ = nullptr;
    KitButton* pinButton_ = nullptr;
    DirtyBar* bar_ = nullptr;
};

}  // namespace tavik::settings
