#pragma once

#include "features/admin/team/models/admin_team_records.h"
#include "features/admin/widgets/admin_panel_card.h"

#include <functional>

class QLineEdit;

namespace tavik {
class KitButton;
}

namespace tavik::admin {

class AdminStatusChip;

// A request waiting for its code: who, the attempts left, when the code was sent, the code field,
// "Confirmer" (once 6 digits are typed) and "Annuler la demande".
class AdminPendingRequestCard : public AdminPanelCard {
    Q_OBJECT
  public:
    AdminPendingRequestCard(const AdminAccountRequest& request, const QString& typedCode,
                            std::function<void(const QString&)> onConfirm, std::function<void()> onCancel,
                            std::function<void(const QString&)> onCodeEdited, QWidget* parent = nullptr);

    const QString& requestId() const { return id_; }
    QLineEdit* code() const { return code_; }
    KitButton* confirmButton() const { return confirm_; }
    KitButton* cancelButton() const { return cancel_; }
    AdminStatusChip* attemptsChip() const { return chip_; }
    void follow(bool busy, bool confirmingThis, bool cancellingThis);

  private:
    void refreshConfirm();

    QString id_;
    QLineEdit* code_;
    KitButton* confirm_;
    KitButton* cancel_;
    AdminStatusChip* chip_;
    bool busy_ = false;
};

// A member of the team: name and e-mail, its chips (CEO, Désactivé, 1re connexion en attente) and,
// for an ordinary member other than oneself, "Désactiver" or "Réactiver".
class AdminMemberTile : public QWidget {
    Q_OBJECT
  public:
    AdminMemberTile(const UserModel& member, bool canToggle, std::function<void()> onToggle,
                    QWidget* parent = nullptr);

    const QString& memberId() const { return id_; }
    // None when the member cannot be changed from here.
    KitButton* toggleButton() const { return toggle_; }
    void follow(bool busy, bool togglingThis);

  private:
    QString id_;
    KitButton* toggle_ = nullptr;
};

// "Camille Martin".
QString adminMemberName(const UserModel& member);

}  // namespace tavik::admin
