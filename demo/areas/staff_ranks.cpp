/*
 * Holds the rank and role checks on staff accounts, together with the role table they read. The
 * refusal functions return a ready error answer, or nullopt when they have no objection, so the
 * call goes on only with an empty result. Each looks the caller up again in the users collection,
 * so rank and rights come from the stored row. One collection holds both the default role rows and
 * each restaurant's own, told apart by `id_resto`, and seeding copies the first into the second.
 */
#include "areas/staff_ranks.h"

#include "areas/area_support.h"
#include "backend/demo_reply.h"

#include <QJsonArray>

namespace tavik::demo::area {

namespace {

const QString kRoleRights = QStringLiteral("role_permissions");
const QString kUsers = QStringLiteral("users");

// The defaults of the role table, which name no restaurant.
QList<QJsonObject> defaultRows(const DemoStore& store) {
    QList<QJsonObject> out;
    for (const QJsonObject& row : store.rows(kRoleRights)) {
        // A missing, null or non-string `id_resto` also reads as an empty string, so such a row
        // counts as a default.
        if (row.value(QStringLiteral("id_resto")).toString().isEmpty()) {
            out.append(row);
        }
    }
    return out;
}

}  // namespace

// The match is exact and case-sensitive. An unknown or empty role gets 1, still above the 0 that
// the checks below give a caller with no stored row.
int rankOf(const QString& role) {
    if (role == u"ADMIN") {
        return 4;
    }
    if (role == u"PATRON") {
        return 3;
    }
    return role == u"MANAGER" ? 2 : 1;
}

QString roleRightsId(const QString& restoId, const QString& role) {
    return QStringLiteral("role-") + role.toLower() + u'@' + restoId;
}

std::optional<QJsonObject> roleRights(const DemoStore& store, const QString& restoId, const QString& role) {
    // A restaurant's own row replaces the default as a whole; the two are never merged.
    if (std::optional<QJsonObject> own = store.find(kRoleRights, roleRightsId(restoId, role))) {
        return own;
    }
    for (const QJsonObject& row : defaultRows(store)) {
        if (row.value(QStringLiteral("role")).toString() == role) {
            return row;
        }
    }
    return std::nullopt;
}

QStringList rolesOf(const DemoStore& store, const QString& restoId) {
    QStringList roles{QStringLiteral("PATRON")};
    for (const QJsonObject& row : defaultRows(store)) {
        const QString role = row.value(QStringLiteral("role")).toString();
        if (roleRights(store, restoId, role)) {
            roles.append(role);
        }
    }
    return roles;
}

void seedRoleTables(DemoStore& store) {
    // The defaults are gathered before the loop inserts into the same collection, so no insert
    // happens while that collection is being walked.
    const QList<QJsonObject> defaults = defaultRows(store);
    for (const QJsonObject& resto : store.rows(QStringLiteral("restos"))) {
        const QString restoId = resto.value(QStringLiteral("id")).toString();
        for (QJsonObject row : defaults) {
            const QString id = roleRightsId(restoId, row.value(QStringLiteral("role")).toString());
            // A row already there is kept, so a second run overwrites no restaurant's rights.
            if (store.find(kRoleRights, id)) {
                continue;
            }
            row.insert(QStringLiteral("id"), id);
            row.insert(QStringLiteral("id_resto"), restoId);
            store.insert(kRoleRights, row);
        }
    }
}

bool isPublishersPerson(const QJsonObject& account) {
    // Rests on the stored flag, not on the ADMIN role; an account without the flag reads as false.
    return account.value(QStringLiteral("is_tavik_staff")).toBool();
}

std::optional<QJsonObject> personNamed(DemoBackend& backend, const DemoCall& call, const PersonRule& rule) {
    QString id;
    switch (rule.named) {
        case PersonRule::Named::Nobody:
            return std::nullopt;
        case PersonRule::Named::InPath:
            id = call.arg(0);
            break;
        case PersonRule::Named::InBody:
            id = call.body().value(rule.key).toString();
            break;
        case PersonRule::Named::InQuery:
            id = call.query(rule.key);
            break;
    }
    // An absent or non-string body value ends up here as an empty id, which names nobody and is
    // not looked up.
    return id.isEmpty() ? std::nullopt : backend.store().find(kUsers, id);
}

std::optional<local_http::HttpAnswer> refusedUnseenPerson(DemoBackend& backend, const DemoCall& call,
                                                          const PersonRule& rule) {
    const std::optional<QJsonObject> account = personNamed(backend, call, rule);
    const std::optional<QJsonObject> caller = backend.store().find(kUsers, call.who.userId);
    // A caller with no stored row counts as an outsider and gets the 404 too.
    if (account && isPublishersPerson(*account) && !(caller && isPublishersPerson(*caller))) {
        return reply::error(404, QStringLiteral("Employé introuvable."), QStringLiteral("USER_NOT_FOUND"));
    }
    return std::nullopt;
}

std::optional<local_http::HttpAnswer> refusedOnPerson(DemoBackend& backend, const DemoCall& call,
                                                      const PersonRule& rule) {
    const std::optional<QJsonObject> account = personNamed(backend, call, rule);
    if (!account) {
        return std::nullopt;
    }
    // Comes before the rank check, so an outsider gets a 404 and not a 403 that would reveal the
    // account exists.
    if (auto unseen = refusedUnseenPerson(backend, call, rule)) {
        return unseen;
    }
    const std::optional<QJsonObject> caller = backend.store().find(kUsers, call.who.userId);
    const int own = caller ? rankOf(caller->value(QStringLiteral("role")).toString()) : 0;
    // Equal ranks are refused: a MANAGER (2) cannot change another MANAGER or their own account
    // through such a rule, but can change a rank 1 account. Without `changes`, rank plays no part.
    if (rule.changes && own <= rankOf(account->value(QStringLiteral("role")).toString())) {
        return reply::error(
            403, QStringLiteral("Vous ne pouvez agir que sur les comptes d'un rang inférieur au vôtre."),
            QStringLiteral("RANK_FORBIDDEN"));
    }
    return std::nullopt;
}

std::optional<local_http::HttpAnswer> refuseGrantBeyondOwn(DemoBackend& backend, const DemoCall& call,
                                                           const QString& permissionCode) {
    const std::optional<QJsonObject> caller = backend.store().find(kUsers, call.who.userId);
    if (!caller || !userMay(backend.store(), *caller, permissionCode)) {
        return reply::error(403,
                            QStringLiteral("Vous ne pouvez accorder qu'une permission que vous détenez."),
                            QStringLiteral("PERMISSION_NOT_HELD"));
    }
    return std::nullopt;
}

std::optional<local_http::HttpAnswer> refuseRoleGiven(DemoBackend& backend, const DemoCall& call,
                                                      const QString& role) {
    if (role == u"ADMIN") {
        return reply::error(403, QStringLiteral("Le rôle ADMIN est réservé à l'équipe de l'éditeur."),
                            QStringLiteral("ROLE_FORBIDDEN"));
    }
    // Must precede the rank check: `rankOf` gives an unknown role 1, which a MANAGER (2) would
    // otherwise be allowed to give.
    if (!rolesOf(backend.store(), call.who.restoId).contains(role)) {
        return reply::invalid({{QStringLiteral("role"), QStringLiteral("Rôle inconnu.")}});
    }
    const std::optional<QJsonObject> caller = backend.store().find(kUsers, call.who.userId);
    const int own = caller ? rankOf(caller->value(QStringLiteral("role")).toString()) : 0;
    // A PATRON (3) can give MANAGER (2) but not PATRON; a caller of rank 1, or one not found (0),
    // can give no role.
    if (rankOf(role) >= own) {
        return reply::error(403, QStringLiteral("Vous ne pouvez attribuer qu'un rôle inférieur au vôtre."),
                            QStringLiteral("ROLE_FORBIDDEN"));
    }
    return std::nullopt;
}

}  // namespace tavik::demo::area
