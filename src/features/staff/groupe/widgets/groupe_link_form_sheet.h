#pragma once

// The form that attaches a member to an establishment of the group, or (role only) changes the
// role of an existing attachment, and the small sheet of actions on an attachment. Neither sends
// anything: the access page does.
//
//   auto asking = showGroupeLinkFormSheet(this, membres, etablissements, {.membre = &m});
//   const std::optional<GroupeLinkFormResult> result = co_await asking;

#include "core/models/enums/user_role.h"
#include "features/staff/groupe/models/groupe_membres.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QLabel;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::groupe {

struct GroupeLinkFormResult {
    QString userId;
    QString restoId;
    UserRole role = UserRole::unknown;

    bool operator==(const GroupeLinkFormResult&) const = default;
};

struct GroupeLinkFormStart {
    std::optional<GroupeMembre> membre{};
    std::optional<GroupeEtablissementRef> etablissement{};
    std::optional<UserRole> role{};
    // Change the role of an existing attachment; the member and the establishment are frozen.
    bool roleSeul = false;
};

class GroupeLinkFormSheet : public KitCard {
    Q_OBJECT
  public:
    GroupeLinkFormSheet(QList<GroupeMembre> membres, QList<GroupeEtablissementRef> etablissements,
                        GroupeLinkFormStart start, QWidget* parent = nullptr);

    // The establishments offered for the chosen member.
    QList<GroupeEtablissementRef> etablissementsOfferts() const;
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void fillEtablissements();
    void refresh();
    bool etablissementValide() const;

    QList<GroupeMembre> membres_;
    QList<GroupeEtablissementRef> etablissements_;
    bool roleSeul_;
    std::optional<QString> membreId_;
    std::optional<QString> restoId_;
    std::optional<UserRole> role_;
    KitDropDown* membreBox_ = nullptr;
    KitDropDown* etablissementBox_ = nullptr;
    KitDropDown* roleBox_ = nullptr;
    QLabel* toutRattache_ = nullptr;
    TavikSheetFooter* footer_ = nullptr;
};

QCoro::Task<std::optional<GroupeLinkFormResult>> showGroupeLinkFormSheet(
    QWidget* context, QList<GroupeMembre> membres, QList<GroupeEtablissementRef> etablissements,
    GroupeLinkFormStart start);

// What the actions sheet of an attachment closes with.
enum class ActionLien { changerRole, detacher };

class ActionsLienSheet : public KitCard {
    Q_OBJECT
  public:
    ActionsLienSheet(const GroupeMembre& membre, const GroupeEtablissementRef& etablissement, UserRole role,
                     bool etablissementActif, QWidget* parent = nullptr);
};

QCoro::Task<std::optional<ActionLien>> showActionsLienSheet(QWidget* context, const GroupeMembre& membre,
                                                            const GroupeEtablissementRef& etablissement,
                                                            UserRole role, bool etablissementActif);

}  // namespace tavik::groupe
