#pragma once

// The bottom of the staff sidebar: who uses the application and the matching way out, by kind of
// session. Each footer has an expanded form (sidebar expanded or drawer) and a retracted one.

#include "core/auth/auth_state.h"
#include "platform/state/scope.h"

#include <QStringList>
#include <QWidget>

namespace tavik::shell {

// The 38 px rounded square with a person's initials on the accent gradient.
class SidebarAvatar : public QWidget {
    Q_OBJECT
  public:
    explicit SidebarAvatar(QString initials, QWidget* parent = nullptr);
    const QString& initials() const { return initials_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString initials_;
};

// A personal account: avatar, name and role opening the account page, then "Se déconnecter".
class StaffSidebarFooterUser : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarFooterUser(Scope scope, const UserModel& user, bool expanded, QWidget* parent = nullptr);

  private:
    void onProfileTap();
    void onLogout();

    Scope scope_;
};

// An operator signed in by PIN on a shared terminal: the terminal's band with its way out, and the
// operator, whose row opens the PIN sheet so that another employee can take over.
class StaffSidebarFooterDeviceOperator : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarFooterDeviceOperator(Scope scope, const UserModel& user, const DeviceModel& device,
                                     bool expanded, QWidget* parent = nullptr);

  private:
    void onUserPinTap();
    void onLogout();

    Scope scope_;
};

// A shared terminal waiting for an operator: "Se connecter" opens the PIN sheet, which only a PIN
// or leaving the terminal closes; the band's way out forgets the terminal.
class StaffSidebarFooterDevicePending : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarFooterDevicePending(Scope scope, const DeviceModel& device, bool expanded,
                                    QWidget* parent = nullptr);

  private:
    void onConnectTap();
    void onLogout();

    Scope scope_;
};

// No session, or one being restored: "Non connecté" on a warning box.
class StaffSidebarFooterUnauthenticated : public QWidget {
    Q_OBJECT
  public:
    explicit StaffSidebarFooterUnauthenticated(bool expanded, QWidget* parent = nullptr);
};

// Picks the footer of the authentication state and follows it.
class StaffSidebarFooter : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarFooter(Scope scope, bool expanded, QWidget* parent = nullptr);

    QWidget* current() const { return current_; }

  private:
    void showFor(const AuthState& state);

    Scope scope_;
    bool expanded_;
    QWidget* current_ = nullptr;
    // What the footer shows of the state: a token renewal changes nothing here.
    QStringList shownFor_;
};

}  // namespace tavik::shell
