/*
 * Holds the back-office menu as one static table, with stateless functions that read it.
 * visibleAdminEntries() walks the table from top to bottom and copies the rows the user may open,
 * so the table's order is also the order on screen. The caller passes the rights in as plain flags
 * and has to filter again when they change.
 */
#include "features/admin/shell/data/admin_entries.h"

#include "core/models/user_model.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

const QList<AdminEntryDef>& adminEntries() {
    using I = AdminEntryIcon;
    // Built on the first call, then shared by reference. No route here lies below another one, so
    // at most one entry can own a location; keep that true when adding a row.
    static const QList<AdminEntryDef> entries{
        {I::dashboard, u"Tableau de bord"_s, u"/admin/dashboard"_s, std::nullopt, true},
        {I::storefront, u"Restos clients"_s, u"/admin/restos"_s, std::nullopt, false},
        {I::addBusiness, u"Créer un resto"_s, u"/admin/creer-resto"_s, std::nullopt, false},
        {I::unreadMail, u"Prospects"_s, u"/admin/prospects"_s, std::nullopt, false},
        {I::group, u"Équipe Tavik"_s, u"/admin/equipe"_s, std::nullopt, true},
        {I::supportAgent, u"Chat support"_s, u"/admin/chat"_s, std::nullopt, false},
        {I::heartMonitor, u"Santé comptable"_s, u"/admin/sante-comptable"_s, std::nullopt, false},
        {I::inventoryBox, u"Banque de référence"_s, u"/admin/banque-reference"_s, std::nullopt, true},
        {I::info, u"Informations Tavik"_s, u"/admin/informations-tavik"_s, std::nullopt, false},
        {I::verifiedUser, u"Configuration attestation"_s, u"/admin/attestation-config"_s,
         PermissionCode::attestationsConfig, false},
        {I::factCheck, u"Paramètres fiscaux"_s, u"/admin/editeur/parametres-fiscaux"_s, std::nullopt, true},
        {I::localShipping, u"Fournisseurs Tavik"_s, u"/admin/editeur/fournisseurs"_s, std::nullopt, true},
        {I::longReceipt, u"Factures d\u2019achat"_s, u"/admin/editeur/achats"_s, std::nullopt, true},
        {I::assignmentReturn, u"Avoirs"_s, u"/admin/editeur/avoirs"_s, std::nullopt, true},
        {I::pointOfSale, u"Ventes hors Stripe"_s, u"/admin/editeur/ventes-manuelles"_s, std::nullopt, true},
        {I::accountBalance, u"TVA \u2014 CA3"_s, u"/admin/editeur/tva-ca3"_s, std::nullopt, true},
    };
    return entries;
}

QList<AdminEntryDef> visibleAdminEntries(bool isSuperAdmin, bool hasAttestationsConfig) {
    QList<AdminEntryDef> visible;
    for (const AdminEntryDef& entry : adminEntries()) {
        // Only attestationsConfig can be satisfied here. A row carrying another permission would
        // stay hidden from everyone, super-administrators included, until a case is added for it.
        if (entry.permission &&
            !(*entry.permission == PermissionCode::attestationsConfig && hasAttestationsConfig)) {
            continue;
        }
        // Tested after the permission, not instead of it: a row carrying both would need both.
        if (entry.superAdminOnly && !isSuperAdmin) {
            continue;
        }
        visible.append(entry);
    }
    return visible;
}

bool isAdminEntrySelected(const QString& route, const QString& location) {
    // The added slash stops the match at a segment boundary: "/admin/restos/42" belongs to
    // "/admin/restos", while "/admin/restos-x" does not.
    return location == route || location.startsWith(route + u'/');
}

QString adminDisplayName(const std::optional<UserModel>& user) {
    if (!user) {
        return u"Tavik"_s;
    }
    // Trimming only decides whether the e-mail is blank; it is returned as stored.
    if (user->email && !user->email->trimmed().isEmpty()) {
        return *user->email;
    }
    // Trimming the joined name removes the space left by a missing half: "" and "Durand" give
    // "Durand", and two empty names fall back to "Tavik".
    const QString name = QString(user->firstName + u' ' + user->lastName).trimmed();
    return name.isEmpty() ? u"Tavik"_s : name;
}

}  // namespace tavik::admin
