// Permissions: the catalogue of codes, each role's defaults, each user's overrides, and what the
// signed-in person may do.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/staff_ranks.h"

#include <QJsonArray>

namespace tavik::demo {

namespace {

// Three store collections decide a right: the modules list the codes that exist, the role rows
// hold what a restaurant grants each role, and an override row settles one code for one user. The
// answers are worked out from them at each call, so a change made through a PUT or the DELETE
// shows in the next read.
const QString kModules = QStringLiteral("permission_modules");
const QString kRoleDefaults = QStringLiteral("role_permissions");
const QString kOverrides = QStringLiteral("permission_overrides");

// Flattens the modules into one list in catalogue order. myPermissions and roles list their
// entries in this order, and refuseUnknownCode checks against the same list, so a code added to a
// module becomes both visible and settable.
QStringList allCodes(const DemoStore& store) {
    QStringList codes;
    for (const QJsonObject& module : store.rows(kModules)) {
        for (const QJsonValue& item : module.value(QStringLiteral("permissions")).toArray()) {
            codes.append(item.toObject().value(QStringLiteral("code")).toString());
        }
    }
    return codes;
}

// Copies only these five fields, so whatever else the users row holds stays out of the answers
// built from it.
QJsonObject userInfo(const QJsonObject& user) {
    return QJsonObject{{QStringLiteral("id"), user.value(QStringLiteral("id"))},
                       {QStringLiteral("first_name"), user.value(QStringLiteral("first_name"))},
                       {QStringLiteral("last_name"), user.value(QStringLiteral("last_name"))},
                       {QStringLiteral("role"), user.value(QStringLiteral("role"))},
                       {QStringLiteral("id_resto"), user.value(QStringLiteral("id_resto"))}};
}

// Resolves each catalogue code for the signed-in person: PATRON and ADMIN get everything, while
// for the others an override wins over the role's default. The "source" field tells the client
// which of these decided.
local_http::HttpAnswer myPermissions(DemoBackend& backend, const DemoCall& call) {
    const DemoStore& store = backend.store();
    const QJsonObject user = *store.find(QStringLiteral("users"), call.who.userId);
    const QString role = user.value(QStringLiteral("role")).toString();
    const std::optional<QJsonObject> defaults =
        area::roleRights(store, user.value(QStringLiteral("id_resto")).toString(), role);
    // A role without a rights row gives an empty list, so each code then reads as refused by the
    // role unless an override allows it.
    const QJsonArray roleCodes =
        defaults ? defaults->value(QStringLiteral("permissions")).toArray() : QJsonArray();
    QJsonArray items;
    for (const QString& code : allCodes(store)) {
        QJsonObject item{{QStringLiteral("permission_code"), code}};
        if (role == u"PATRON" || role == u"ADMIN") {
            item.insert(QStringLiteral("allowed"), true);
            item.insert(QStringLiteral("source"),
                        role == u"PATRON" ? QStringLiteral("SYSTEM_PATRON") : QStringLiteral("SYSTEM_ADMIN"));
            // Null, not false: for these two roles neither the role table nor the overrides are
            // consulted, and false would read as a refusal.
            item.insert(QStringLiteral("role_allowed"), QJsonValue::Null);
            item.insert(QStringLiteral("user_override_allowed"), QJsonValue::Null);
        } else {
            const bool roleAllowed = roleCodes.contains(code);
            // Three states are needed here: no override, an override that allows and one that
            // refuses. A plain bool would confuse "no override" with "refused" and hide the role's
            // default.
            std::optional<bool> override;
            for (const QJsonObject& over :
                 store.where(kOverrides, QStringLiteral("id_user"), call.who.userId)) {
                if (over.value(QStringLiteral("permission_code")).toString() == code) {
                    override = over.value(QStringLiteral("allowed")).toBool();
                }
            }
            // Example: the role grants the code and the user's override says false. The item then
            // has allowed false, source USER_OVERRIDE, role_allowed true and user_override_allowed
            // false, so the client can show both levels.
            item.insert(QStringLiteral("allowed"), override.value_or(roleAllowed));
            item.insert(QStringLiteral("source"),
                        override ? QStringLiteral("USER_OVERRIDE") : QStringLiteral("ROLE_DEFAULT"));
            item.insert(QStringLiteral("role_allowed"), roleAllowed);
            item.insert(QStringLiteral("user_override_allowed"),
                        override ? QJsonValue(*override) : QJsonValue::Null);
        }
        items.append(item);
    }
    return reply::json(
        QJsonObject{{QStringLiteral("user"), userInfo(user)}, {QStringLiteral("permissions"), items}});
}

// Gives one entry per catalogue code, refused ones included, instead of the granted codes alone.
// With codes a, b, c and only b granted, the entries read false, true, false; a granted code that
// the catalogue lacks is not listed.
QJsonArray entriesOf(const QStringList& codes, const QJsonArray& granted) {
    QJsonArray entries;
    for (const QString& code : codes) {
        entries.append(QJsonObject{{QStringLiteral("permission_code"), code},
                                   {QStringLiteral("allowed"), granted.contains(code)}});
    }
    return entries;
}

// The caller's restaurant's role table.
local_http::HttpAnswer roles(DemoBackend& backend, const DemoCall& call) {
    QJsonArray groups;
    const QStringList codes = allCodes(backend.store());
    for (const QString& role : area::rolesOf(backend.store(), call.who.restoId)) {
        const std::optional<QJsonObject> rights = area::roleRights(backend.store(), call.who.restoId, role);
        if (!rights) {
            continue;  // PATRON holds every right
        }
        const QJsonObject& defaults = *rights;
        groups.append(
            QJsonObject{{QStringLiteral("role"), defaults.value(QStringLiteral("role"))},
                        {QStringLiteral("permissions"),
                         entriesOf(codes, defaults.value(QStringLiteral("permissions")).toArray())}});
    }
    return reply::json(groups);
}

// Lists only the team members who have at least one override, with the stored rows as they are and
// no role default mixed in. A user whose last override is deleted disappears from this answer.
local_http::HttpAnswer usersOverrides(DemoBackend& backend, const DemoCall& call) {
    QJsonArray groups;
    for (const QJsonObject& user : area::restaurantTeam(backend.store(), call.who.restoId)) {
        QJsonArray entries;
        for (const QJsonObject& over :
             backend.store().where(kOverrides, QStringLiteral("id_user"), user.value(QStringLiteral("id")))) {
            entries.append(QJsonObject{
                {QStringLiteral("permission_code"), over.value(QStringLiteral("permission_code"))},
                {QStringLiteral("allowed"), over.value(QStringLiteral("allowed"))}});
        }
        if (!entries.isEmpty()) {
            QJsonObject info = userInfo(user);
            // userInfo is shared with myPermissions, whose answer keeps id_resto; here it is taken
            // out of the local copy only.
            info.remove(QStringLiteral("id_resto"));
            groups.append(
                QJsonObject{{QStringLiteral("user"), info}, {QStringLiteral("permissions"), entries}});
        }
    }
    return reply::json(groups);
}

// Returns the ready refusal, or nothing when the code exists, so that callers can test and return
// it in one step. Both setters call it before they write, which keeps codes outside the catalogue
// from being stored.
std::optional<local_http::HttpAnswer> refuseUnknownCode(const DemoStore& store, const QString& code) {
    if (!allCodes(store).contains(code)) {
        return reply::invalid({{QStringLiteral("permission_code"), QStringLiteral("Permission inconnue.")}});
    }
    return std::nullopt;
}

// Grants or withdraws one code in a role's defaults. All checks come before the first write, so a
// refused call leaves the table as it was.
local_http::HttpAnswer setRoleDefault(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString role = body.value(QStringLiteral("role")).toString();
    const QString code = body.value(QStringLiteral("permission_code")).toString();
    if (auto refused = refuseUnknownCode(backend.store(), code)) {
        return *refused;
    }
    // toBool reads a missing value or the text "true" as false, which would withdraw the right
    // without a word; hence the check on the type first.
    if (!body.value(QStringLiteral("allowed")).isBool()) {
        return reply::invalid({{QStringLiteral("allowed"), QStringLiteral("Valeur vrai ou faux attendue.")}});
    }
    // The caller's restaurant's row only, and a role below the caller's own.
    std::optional<QJsonObject> defaults = area::roleRights(backend.store(), call.who.restoId, role);
    if (!defaults) {
        return reply::invalid({{QStringLiteral("role"), QStringLiteral("Rôle inconnu.")}});
    }
    if (auto refused = area::refuseRoleGiven(backend, call, role)) {
        return *refused;
    }
    // Only a grant is compared with the caller's own rights. Withdrawing a code skips this check,
    // as it gives nobody more than before.
    if (body.value(QStringLiteral("allowed")).toBool()) {
        if (auto refused = area::refuseGrantBeyondOwn(backend, call, code)) {
            return *refused;
        }
    }
    // The code is first left out whatever the request says, then appended if allowed, so it can't
    // be listed twice and repeating a call changes nothing more. From [a, b], allowing a gives [b,
    // a] and refusing a gives [b].
    QJsonArray granted = defaults->value(QStringLiteral("permissions")).toArray();
    QJsonArray next;
    for (const QJsonValue& value : granted) {
        if (value.toString() != code) {
            next.append(value);
        }
    }
    if (body.value(QStringLiteral("allowed")).toBool()) {
        next.append(code);
    }
    defaults->insert(QStringLiteral("permissions"), next);
    // The id is derived from restaurant and role, and both keys are set again on the copy before
    // it is written, so the row stored is the one of the caller's restaurant. The insert runs only
    // when replace reports that it did not take place.
    defaults->insert(QStringLiteral("id"), area::roleRightsId(call.who.restoId, role));
    defaults->insert(QStringLiteral("id_resto"), call.who.restoId);
    if (!backend.store().replace(kRoleDefaults, *defaults)) {
        backend.store().insert(kRoleDefaults, *defaults);
    }
    return reply::noContent();
}

// Writes one user's exception to the role's default. It wins in myPermissions until the DELETE
// route removes it, even if the role's default changes in between.
local_http::HttpAnswer setUserOverride(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString userId = body.value(QStringLiteral("id_user")).toString();
    const QString code = body.value(QStringLiteral("permission_code")).toString();
    if (auto refused = refuseUnknownCode(backend.store(), code)) {
        return *refused;
    }
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), userId);
    // A user of another restaurant gets the same answer as an unknown id, so the call doesn't
    // reveal that the account exists.
    if (!user || user->value(QStringLiteral("id_resto")).toString() != call.who.restoId) {
        return reply::notFound(QStringLiteral("Utilisateur introuvable."));
    }
    if (body.value(QStringLiteral("allowed")).toBool()) {
        if (auto refused = area::refuseGrantBeyondOwn(backend, call, code)) {
            return *refused;
        }
    }
    // The id joins user and code, for example "u1/permissions.manage", which leaves one override
    // per pair. The DELETE handler builds the same id, so the two formats must change together.
    const QString id = userId + u'/' + code;
    // The old row goes first so that the new value takes its place. The result is ignored because
    // a first override has nothing to remove.
    backend.store().remove(kOverrides, id);
    backend.store().insert(
        kOverrides, QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("id_user"), userId},
                                {QStringLiteral("permission_code"), code},
                                {QStringLiteral("allowed"), body.value(QStringLiteral("allowed")).toBool()}});
    return reply::noContent();
}

}  // namespace

void addPermissionsArea(DemoBackend& backend) {
    // The handlers keep this pointer and run long after this function returns, so the backend must
    // outlive its routes and stay at the same address.
    DemoBackend* b = &backend;
    // Each restaurant keeps its own role table, from the defaults at first.
    area::seedRoleTables(backend.store());
    const QString manage = QStringLiteral("permissions.manage");
    backend.route("GET", QStringLiteral("/permissions/me"), Access::Person,
                  [b](const DemoCall& call) { return myPermissions(*b, call); });
    backend.route("GET", QStringLiteral("/permissions/catalog"), Access::Person, [b](const DemoCall&) {
        QJsonArray modules;
        for (const QJsonObject& module : b->store().rows(kModules)) {
            QJsonObject shown = module;
            // Works on a copy: the store's module keeps its id, and only the answer goes without
            // it.
            shown.remove(QStringLiteral("id"));
            modules.append(shown);
        }
        return reply::json(QJsonObject{{QStringLiteral("modules"), modules}});
    });
    backend.route("GET", QStringLiteral("/permissions/roles"), Access::Person,
                  [b](const DemoCall& call) { return roles(*b, call); });
    backend.route("GET", QStringLiteral("/permissions/users-overrides"), Access::Person,
                  [b](const DemoCall& call) { return usersOverrides(*b, call); });
    backend.route("PUT", QStringLiteral("/permissions/roles"), Access::Person,
                  [b, manage](const DemoCall& call) {
                      // The right is checked before the handler reads the body, so a caller
                      // without it learns nothing about which codes or roles are valid. The other
                      // two writing routes begin the same way.
                      if (auto refused = area::refuseWithout(*b, call, manage)) {
                          return *refused;
                      }
                      return setRoleDefault(*b, call);
                  });
    backend.route("PUT", QStringLiteral("/permissions/users"), Access::Person,
                  [b, manage](const DemoCall& call) {
                      if (auto refused = area::refuseWithout(*b, call, manage)) {
                          return *refused;
                      }
                      return setUserOverride(*b, call);
                  });
    // Removes an override so that the role's default applies again. This differs from storing
    // false, which would keep refusing the code even when the role grants it.
    backend.route(
        "DELETE", QStringLiteral("/permissions/users"), Access::Person, [b, manage](const DemoCall& call) {
            if (auto refused = area::refuseWithout(*b, call, manage)) {
                return *refused;
            }
            // The override row carries no restaurant, so the user is looked up to make sure that
            // it belongs to the caller's.
            const std::optional<QJsonObject> user =
                b->store().find(QStringLiteral("users"), call.query(QStringLiteral("id_user")));
            if (!user || user->value(QStringLiteral("id_resto")).toString() != call.who.restoId) {
                return reply::notFound(QStringLiteral("Utilisateur introuvable."));
            }
            const QString id =
                call.query(QStringLiteral("id_user")) + u'/' + call.query(QStringLiteral("permission_code"));
            // Taking a refusal away gives the role's right back.
            if (const auto over = b->store().find(kOverrides, id);
                over && !over->value(QStringLiteral("allowed")).toBool()) {
                if (auto refused = area::refuseGrantBeyondOwn(
                        *b, call, over->value(QStringLiteral("permission_code")).toString())) {
                    return *refused;
                }
            }
            // remove reports false when there was no such row, so a second identical DELETE gets
            // this 404.
            if (!b->store().remove(kOverrides, id)) {
                return reply::notFound(QStringLiteral("Aucune exception pour cette permission."));
            }
            return reply::noContent();
        });
}

}  // namespace tavik::demo
