#pragma once

// The back office's side menu: its sixteen entries in menu order, which of them a user sees, and
// which one owns the location shown.

#include "core/permissions/permission_code.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {
struct UserModel;
}

namespace tavik::admin {

// What an entry's icon means; the widgets pick the drawing.
enum class AdminEntryIcon {
    dashboard,
    storefront,
    addBusiness,
    unreadMail,
    group,
    supportAgent,
    heartMonitor,
    inventoryBox,
    info,
    verifiedUser,
    factCheck,
    localShipping,
    longReceipt,
    assignmentReturn,
    pointOfSale,
    accountBalance,
};

struct AdminEntryDef {
    AdminEntryIcon icon{};
    QString label{};
    QString route{};
    std::optional<PermissionCode> permission{};
    bool superAdminOnly = false;

    bool operator==(const AdminEntryDef&) const = default;
};

// The sixteen entries, in menu order.
const QList<AdminEntryDef>& adminEntries();

// The entries the user may open: an entry with a permission needs it granted, a super-administrator
// entry needs the flag. The others always show; nothing shows disabled.
QList<AdminEntryDef> visibleAdminEntries(bool isSuperAdmin, bool hasAttestationsConfig);

// Selected when the location is the entry's route or lies below it ("/admin/restos/42").
bool isAdminEntrySelected(const QString& route, const QString& location);

// The e-mail unless blank, else first and last names, else "Tavik".
QString adminDisplayName(const std::optional<UserModel>& user);

}  // namespace tavik::admin
