// The restaurants: one by its id, the establishments of the signed-in person (with the group they
// form) and the switch between them; the group's dashboard of the day, its members and their
// links to the group's establishments.

#include "areas/area_support.h"
#include "areas/dashboard_days.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <variant>

namespace tavik::demo {

namespace {

// Answers the establishment and group requests from rows held in the backend's store, and writes
// changed user rows back to it. A user row carries the whole state: "id_resto" and "role" describe
// the current establishment, "_home_resto" and "_linked_restos" say where the person works, and
// "_link_roles" keeps the roles for the other places. The small readers at the top interpret those
// fields, and the handlers go through them. Group requests first resolve the caller to a group or
// a ready refusal, and link changes add further checks on top. Handlers that change a user edit a
// copy, which counts only once it is given to replace().
const QString kRestos = QStringLiteral("restos");

// The establishments a user works in: the one of the account plus the "links" of its row.
QStringList restoIdsOf(const QJsonObject& user) {
    // The first id is the home: "_home_resto" when the row has one, otherwise "id_resto". Before
    // any switch the two are the same place, so "_home_resto" may be absent. With "id_resto" r1
    // and links [r2, r1] the result is [r1, r2].
    QStringList ids{user.value(QStringLiteral("_home_resto"))
                        .toString(user.value(QStringLiteral("id_resto")).toString())};
    for (const QJsonValue& link : user.value(QStringLiteral("_linked_restos")).toArray()) {
        // A link may repeat the home or another link; each id must come out once, as the callers
        // build one answer entry per id.
        if (!ids.contains(link.toString())) {
            ids.append(link.toString());
        }
    }
    return ids;
}

// The user's role in one of its establishments: the role of the account in the current one, the
// row's "_link_roles" in the others.
QJsonValue roleIn(const QJsonObject& user, const QString& restoId) {
    // The current establishment must be tested first: "_link_roles" can still hold an older entry
    // for it, left there by a switch, and "role" is the one that counts.
    if (restoId == user.value(QStringLiteral("id_resto")).toString()) {
        return user.value(QStringLiteral("role"));
    }
    const QJsonValue linked = user.value(QStringLiteral("_link_roles")).toObject().value(restoId);
    // A link without a recorded role falls back to the role of the current establishment.
    return linked.isString() ? linked : user.value(QStringLiteral("role"));
}

// The group holding one of the user's establishments in which the user has a group role.
QJsonValue groupeOf(DemoBackend& backend, const QJsonObject& user, const QStringList& restoIds) {
    const QString userId = user.value(QStringLiteral("id")).toString();
    // Groups are tried in row order and the first match wins, so a user with a role in two groups
    // sees only the earlier one.
    for (const QJsonObject& groupe : backend.store().rows(QStringLiteral("groupes"))) {
        const QJsonArray restos = groupe.value(QStringLiteral("restos")).toArray();
        const QJsonValue role = groupe.value(QStringLiteral("_roles")).toObject().value(userId);
        const bool holdsOne = std::any_of(restos.begin(), restos.end(), [&](const QJsonValue& id) {
            return restoIds.contains(id.toString());
        });
        // Both conditions are needed: a role in "_roles" gives nothing once the user works in none
        // of the group's establishments, and working in one gives nothing without a role.
        if (holdsOne && role.isString()) {
            // Only these four fields leave the stored row, so "_roles" stays out of the answers.
            // The count is the length of the stored list, including ids that have no establishment
            // row.
            return QJsonObject{{QStringLiteral("id"), groupe.value(QStringLiteral("id"))},
                               {QStringLiteral("nom"), groupe.value(QStringLiteral("nom"))},
                               {QStringLiteral("mon_role_groupe"), role},
                               {QStringLiteral("nb_etablissements"), restos.size()}};
        }
    }
    // Null doubles as the "groupe" value for someone without a group and as the sign that
    // groupeCaller tests with isObject().
    return QJsonValue::Null;
}

local_http::HttpAnswer mesEtablissements(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    const QString current = user.value(QStringLiteral("id_resto")).toString();
    const QStringList ids = restoIdsOf(user);
    QJsonArray etablissements;
    for (const QString& id : ids) {
        const std::optional<QJsonObject> resto = backend.store().find(kRestos, id);
        // An id without a stored establishment is left out of the list instead of being shown
        // without a name.
        if (!resto) {
            continue;
        }
        etablissements.append(QJsonObject{{QStringLiteral("resto_id"), id},
                                          {QStringLiteral("nom"), resto->value(QStringLiteral("nom"))},
                                          {QStringLiteral("role"), roleIn(user, id)},
                                          {QStringLiteral("is_active"), id == current},
                                          {QStringLiteral("ville"), resto->value(QStringLiteral("ville"))}});
    }
    return reply::json(QJsonObject{{QStringLiteral("etablissements"), etablissements},
                                   {QStringLiteral("groupe"), groupeOf(backend, user, ids)}});
}

local_http::HttpAnswer switchEtablissement(DemoBackend& backend, const DemoCall& call) {
    const QString target = call.body().value(QStringLiteral("resto_id")).toString();
    if (target.isEmpty()) {
        return reply::invalid({{QStringLiteral("resto_id"), QStringLiteral("Ce champ est requis.")}});
    }
    // This is a working copy; the store sees nothing until replace() at the end, so a refusal on
    // the way leaves the row as it was.
    QJsonObject user = *backend.store().find(QStringLiteral("users"), call.who.userId);
    if (user.value(QStringLiteral("is_tavik_staff")).toBool()) {
        return reply::error(403, QStringLiteral("Les comptes Tavik passent par l'espace d'administration."),
                            QStringLiteral("SWITCH_STAFF_INTERDIT"));
    }
    // The target must be one of the user's own establishments and also have a row in the store;
    // both failures give the same answer.
    if (!restoIdsOf(user).contains(target) || !backend.store().find(kRestos, target)) {
        return reply::error(403, QStringLiteral("Vous n'êtes pas rattaché à cet établissement."),
                            QStringLiteral("SWITCH_SANS_LIEN"));
    }
    // The home is recorded on the first switch only, and before "id_resto" changes. Without it,
    // restoIdsOf would take the new current establishment as home and the original one would drop
    // out of the list. Later switches leave it alone.
    if (!user.contains(QStringLiteral("_home_resto"))) {
        user.insert(QStringLiteral("_home_resto"), user.value(QStringLiteral("id_resto")));
    }
    // The role follows the establishment: the one left keeps the role held there.
    const QString previous = user.value(QStringLiteral("id_resto")).toString();
    // Read before "role" and "id_resto" are overwritten, because roleIn depends on both. Take r1
    // as current with PATRON and "_link_roles" {r2: SERVEUR}. Switching to r2 reads SERVEUR,
    // stores r1: PATRON among the link roles, then sets "role" to SERVEUR and "id_resto" to r2.
    // Switching back finds PATRON again.
    const QJsonValue targetRole = roleIn(user, target);
    QJsonObject linkRoles = user.value(QStringLiteral("_link_roles")).toObject();
    // When the target is already the current establishment, this stores the current role under its
    // own id and the role and establishment stay unchanged.
    linkRoles.insert(previous, user.value(QStringLiteral("role")));
    user.insert(QStringLiteral("_link_roles"), linkRoles);
    user.insert(QStringLiteral("role"), targetRole);
    user.insert(QStringLiteral("id_resto"), target);
    backend.store().replace(QStringLiteral("users"), user);
    return reply::json(QJsonObject{{QStringLiteral("user"), user},
                                   {QStringLiteral("resto_id"), target},
                                   {QStringLiteral("role"), user.value(QStringLiteral("role"))}});
}

// ---- The group ----

const QString kGroupeUsers = QStringLiteral("users");

// The caller's group and role in it, or the refusal to send.
struct GroupeCaller {
    QJsonObject groupe;  // the stored group
    QJsonObject info;    // as "groupe" of the answers
    QString role;
};

std::variant<GroupeCaller, local_http::HttpAnswer> groupeCaller(DemoBackend& backend, const DemoCall& call) {
    // Each step that fails returns its own 403 answer, so callers only have to pass the second
    // alternative of the variant on.
    const std::optional<QJsonObject> user = backend.store().find(kGroupeUsers, call.who.userId);
    if (!user) {
        return reply::error(403, QStringLiteral("Groupe introuvable."), QStringLiteral("GROUPE_NOT_FOUND"));
    }
    // Staff accounts are turned away before the group lookup, even if "_roles" were to name them.
    if (user->value(QStringLiteral("is_tavik_staff")).toBool()) {
        return reply::error(403, QStringLiteral("Lecture seule."),
                            QStringLiteral("GROUPE_LECTURE_SEULE_STAFF"));
    }
    const QJsonValue info = groupeOf(backend, *user, restoIdsOf(*user));
    if (!info.isObject()) {
        return reply::error(403, QStringLiteral("Rôle de groupe requis."),
                            QStringLiteral("GROUPE_ROLE_REQUIRED"));
    }
    // groupeOf returns only the public summary, so the full row is fetched again by id: the
    // handlers need its "restos" and "_roles".
    const QString id = info.toObject().value(QStringLiteral("id")).toString();
    return GroupeCaller{*backend.store().find(QStringLiteral("groupes"), id), info.toObject(),
                        info.toObject().value(QStringLiteral("mon_role_groupe")).toString()};
}

QStringList groupeRestoIds(const QJsonObject& groupe) {
    QStringList ids;
    // Order and duplicates are kept as stored; the dashboard lists the establishments in this
    // order.
    for (const QJsonValue& id : groupe.value(QStringLiteral("restos")).toArray()) {
        ids.append(id.toString());
    }
    return ids;
}

double groupeCents(double amount) {
    // Rounds an amount to two decimals, halves away from zero: 100 / 3 gives 33.33.
    return std::round(amount * 100) / 100;
}

QJsonValue groupeDelta(double ca, double caJ7) {
    // Change in percent with one decimal, or JSON null when the reference amount is 0 and no ratio
    // exists. For 1000 against 900 the ratio 0.1111 becomes 111.1, is rounded to 111 and gives
    // 11.1.
    return caJ7 == 0 ? QJsonValue() : QJsonValue(std::round((ca - caJ7) / caJ7 * 1000) / 10);
}

bool groupeCaisseOuverte(DemoBackend& backend, const QString& restoId) {
    const QList<QJsonObject>& sessions = backend.store().rows(QStringLiteral("sessions_caisse"));
    // One open session is enough, whatever day it belongs to; an establishment without sessions
    // counts as closed.
    return std::any_of(sessions.begin(), sessions.end(), [&](const QJsonObject& session) {
        return session.value(QStringLiteral("id_resto")).toString() == restoId &&
               session.value(QStringLiteral("statut")).toString() == u"OUVERTE";
    });
}

local_http::HttpAnswer groupeDashboard(DemoBackend& backend, const DemoCall& call) {
    auto caller = groupeCaller(backend, call);
    // The variant holds either the caller or an answer that is ready to send; std::get below is
    // valid only because this branch has returned in the second case.
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&caller)) {
        return *refused;
    }
    const GroupeCaller& who = std::get<GroupeCaller>(caller);
    // A missing, empty or malformed date parses to an invalid QDate and is refused here, so the
    // day arithmetic below works on a real date.
    const QDate jour = QDate::fromString(call.query(QStringLiteral("jour_commercial")), Qt::ISODate);
    if (!jour.isValid()) {
        return reply::invalid({{QStringLiteral("jour_commercial"), QStringLiteral("Date invalide.")}});
    }
    // Read once and passed to every dashboardDay call, so that all establishments and all compared
    // days are worked out against the same today.
    const QDate today = dashboardToday(backend);
    QJsonArray etablissements;
    double caTotal = 0;
    double caTotalJ7 = 0;
    double ticketsTotal = 0;
    for (const QString& restoId : groupeRestoIds(who.groupe)) {
        const std::optional<QJsonObject> resto = backend.store().find(kRestos, restoId);
        const std::optional<QJsonObject> profile =
            backend.store().find(QStringLiteral("dashboard_profiles"), restoId);
        // A missing establishment is skipped altogether, while a missing profile only yields
        // default figures and the establishment is still listed.
        if (!resto) {
            continue;
        }
        const DashDay day = profile ? dashboardDay(backend, *profile, jour, today) : DashDay{};
        // The comparison day is the same weekday one week earlier, which matches "date_j7" in the
        // answer.
        const DashDay dayJ7 = profile ? dashboardDay(backend, *profile, jour.addDays(-7), today) : DashDay{};
        const bool sansCaisse = resto->value(QStringLiteral("_sans_caisse")).toBool();
        // An establishment flagged as having no till has no closing either, so the first flag
        // implies the second. The reverse does not hold: "_sans_ticket_z" alone still leaves
        // "caisse_ouverte" filled in.
        const bool sansZ = sansCaisse || resto->value(QStringLiteral("_sans_ticket_z")).toBool();
        const DashDay veille = profile ? dashboardDay(backend, *profile, jour.addDays(-1), today) : DashDay{};
        // The sums use the unrounded daily amounts; rounding happens only when the totals are
        // written.
        caTotal += day.ca;
        caTotalJ7 += dayJ7.ca;
        ticketsTotal += day.tickets;
        // Null in the last two fields means "does not apply here", which differs from false.
        // "z_cloture_veille" is derived from the day before having tickets, not from a closing
        // record, and "caisse_ouverte" reflects the sessions now stored, whatever day was asked
        // for. The average basket is 0 on a day without tickets, which avoids a division by zero.
        etablissements.append(QJsonObject{
            {QStringLiteral("resto_id"), restoId},
            {QStringLiteral("nom"), resto->value(QStringLiteral("nom"))},
            {QStringLiteral("ca_ttc_jour"), day.ca},
            {QStringLiteral("nb_tickets"), day.tickets},
            {QStringLiteral("panier_moyen"), day.tickets > 0 ? groupeCents(day.ca / day.tickets) : 0.0},
            {QStringLiteral("delta_pct_j7"), groupeDelta(day.ca, dayJ7.ca)},
            {QStringLiteral("z_cloture_veille"), sansZ ? QJsonValue() : QJsonValue(veille.tickets > 0)},
            {QStringLiteral("caisse_ouverte"),
             sansCaisse ? QJsonValue() : QJsonValue(groupeCaisseOuverte(backend, restoId))},
        });
    }
    // Counts the establishments actually listed, so skipped ones do not lower the averages. It can
    // be smaller than the count given in "groupe". The tests on nb below cover an empty list.
    const double nb = etablissements.size();
    // The average basket is total amount over total tickets, not the mean of the baskets. With
    // 1000 for 20 tickets and 300 for 30, it is 1300 / 50 = 26, where the mean of 50 and 10 would
    // give 30. It therefore equals the basket in "totaux". Tickets per establishment keep one
    // decimal: 50 over 3 gives 16.7.
    const QJsonObject moyenne{
        {QStringLiteral("nb_etablissements"), etablissements.size()},
        {QStringLiteral("ca_ttc_jour"), nb > 0 ? groupeCents(caTotal / nb) : 0.0},
        {QStringLiteral("nb_tickets"), nb > 0 ? std::round(ticketsTotal / nb * 10) / 10 : 0.0},
        {QStringLiteral("panier_moyen"), ticketsTotal > 0 ? groupeCents(caTotal / ticketsTotal) : 0.0},
    };
    return reply::json(QJsonObject{
        {QStringLiteral("groupe"), who.info},
        {QStringLiteral("date"), jour.toString(Qt::ISODate)},
        {QStringLiteral("date_j7"), jour.addDays(-7).toString(Qt::ISODate)},
        {QStringLiteral("etablissements"), etablissements},
        {QStringLiteral("totaux"),
         QJsonObject{
             {QStringLiteral("ca_ttc_jour"), groupeCents(caTotal)},
             {QStringLiteral("nb_tickets"), ticketsTotal},
             {QStringLiteral("panier_moyen"), ticketsTotal > 0 ? groupeCents(caTotal / ticketsTotal) : 0.0},
             {QStringLiteral("delta_pct_j7"), groupeDelta(caTotal, caTotalJ7)}}},
        {QStringLiteral("moyenne_parc"), moyenne},
    });
}

// The members of a group: people (not the publisher's team) working in one of its establishments.
QList<QJsonObject> groupeMembers(DemoBackend& backend, const QJsonObject& groupe) {
    const QStringList restos = groupeRestoIds(groupe);
    QList<QJsonObject> members;
    // A role in the group is not required: working in one establishment is enough, whether it is
    // the home or a link. Each user row is appended at most once, however many of the group's
    // establishments it holds.
    for (const QJsonObject& user : backend.store().rows(kGroupeUsers)) {
        if (user.value(QStringLiteral("is_tavik_staff")).toBool()) {
            continue;
        }
        const QStringList ids = restoIdsOf(user);
        if (std::any_of(ids.begin(), ids.end(), [&](const QString& id) { return restos.contains(id); })) {
            members.append(user);
        }
    }
    return members;
}

local_http::HttpAnswer groupeMembres(DemoBackend& backend, const DemoCall& call) {
    auto caller = groupeCaller(backend, call);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&caller)) {
        return *refused;
    }
    const GroupeCaller& who = std::get<GroupeCaller>(caller);
    const QStringList restos = groupeRestoIds(who.groupe);
    // Read from the stored group, since the summary in who.info carries only the caller's own
    // role.
    const QJsonObject roles = who.groupe.value(QStringLiteral("_roles")).toObject();
    QJsonArray membres;
    for (const QJsonObject& user : groupeMembers(backend, who.groupe)) {
        QJsonArray links;
        for (const QString& id : restoIdsOf(user)) {
            // Links outside the group are not shown. "id_resto_actif" is not filtered this way, so
            // it can name an establishment that is absent from "links".
            if (!restos.contains(id)) {
                continue;
            }
            // Here an id without a stored establishment stays in the list with a null name, unlike
            // in mesEtablissements.
            const std::optional<QJsonObject> resto = backend.store().find(kRestos, id);
            links.append(QJsonObject{
                {QStringLiteral("resto_id"), id},
                {QStringLiteral("resto_nom"), resto ? resto->value(QStringLiteral("nom")) : QJsonValue()},
                {QStringLiteral("role"), roleIn(user, id)}});
        }
        const QString userId = user.value(QStringLiteral("id")).toString();
        // "role_actif" is the role in the current establishment, whereas each link has its own
        // from roleIn. "role_groupe" is an explicit null for members without one: a missing key
        // reads as Undefined, and Qt would then leave the field out of the object.
        membres.append(QJsonObject{
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("first_name"), user.value(QStringLiteral("first_name"))},
            {QStringLiteral("last_name"), user.value(QStringLiteral("last_name"))},
            {QStringLiteral("email"), user.value(QStringLiteral("email"))},
            {QStringLiteral("is_active"), user.value(QStringLiteral("is_active"))},
            {QStringLiteral("role_actif"), user.value(QStringLiteral("role"))},
            {QStringLiteral("id_resto_actif"), user.value(QStringLiteral("id_resto"))},
            {QStringLiteral("role_groupe"),
             roles.value(userId).isString() ? roles.value(userId) : QJsonValue()},
            {QStringLiteral("links"), links},
        });
    }
    return reply::json(
        QJsonObject{{QStringLiteral("groupe"), who.info}, {QStringLiteral("membres"), membres}});
}

// What a change of link needs: the owner's rights, a member of the group and, for a role, an
// assignable one.
struct GroupeLinkTarget {
    QJsonObject user;
    QStringList restos;
};

std::variant<GroupeLinkTarget, local_http::HttpAnswer> groupeLinkTarget(DemoBackend& backend,
                                                                        const DemoCall& call,
                                                                        const QString& restoId) {
    // The checks run from the caller to the target: a group role, then PROPRIETAIRE, then the
    // establishment, then the person. The first failure decides the answer. The new role is not
    // looked at here; create and update pass it to refuseLinkRole afterwards.
    auto caller = groupeCaller(backend, call);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&caller)) {
        return *refused;
    }
    const GroupeCaller& who = std::get<GroupeCaller>(caller);
    if (who.role != u"PROPRIETAIRE") {
        return reply::error(403, QStringLiteral("Rôle insuffisant."),
                            QStringLiteral("GROUPE_ROLE_INSUFFISANT"));
    }
    const QStringList restos = groupeRestoIds(who.groupe);
    // The id may come from the request body or from the path. A missing or non-string value reads
    // as an empty string and goes through this same membership test.
    if (!restos.contains(restoId)) {
        return reply::error(403, QStringLiteral("Établissement hors groupe."),
                            QStringLiteral("RESTO_HORS_GROUPE"));
    }
    const QString userId = call.arg(0);
    // Searching the members rather than all users keeps staff accounts and people outside the
    // group from being changed through these routes.
    for (const QJsonObject& member : groupeMembers(backend, who.groupe)) {
        if (member.value(QStringLiteral("id")).toString() == userId) {
            // The member is a copy of the row, so the caller has to write it back after changing
            // it.
            return GroupeLinkTarget{member, restos};
        }
    }
    return reply::error(403, QStringLiteral("Personne hors groupe."), QStringLiteral("USER_HORS_GROUPE"));
}

std::optional<local_http::HttpAnswer> refuseLinkRole(const QJsonValue& role) {
    static const QStringList assignable{QStringLiteral("PATRON"),   QStringLiteral("MANAGER"),
                                        QStringLiteral("SERVEUR"),  QStringLiteral("BARMAN"),
                                        QStringLiteral("CAISSIER"), QStringLiteral("CUISINIER"),
                                        QStringLiteral("AUTRE")};
    // ADMIN is absent from the list, so the next test would refuse it too; testing it first gives
    // it its own error code.
    if (role.toString() == u"ADMIN") {
        return reply::error(422, QStringLiteral("Rôle interdit."),
                            QStringLiteral("LINK_ROLE_ADMIN_INTERDIT"));
    }
    // The comparison is case-sensitive, and a missing or non-string role reads as an empty string,
    // which is not in the list. A role that passes is thus a string, as roleIn expects of
    // "_link_roles" entries.
    if (!assignable.contains(role.toString())) {
        return reply::invalid({{QStringLiteral("role"), QStringLiteral("Rôle inconnu.")}});
    }
    // An empty optional means that the role is accepted.
    return std::nullopt;
}

local_http::HttpAnswer createGroupeLink(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = body.value(QStringLiteral("resto_id")).toString();
    auto target = groupeLinkTarget(backend, call, restoId);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&target)) {
        return *refused;
    }
    // The role is checked before the existing link, so a bad role on an already linked
    // establishment is reported as a role error, not as the 409.
    if (auto refused = refuseLinkRole(body.value(QStringLiteral("role")))) {
        return *refused;
    }
    QJsonObject user = std::get<GroupeLinkTarget>(target).user;
    // restoIdsOf includes the home, so this also refuses a link to the establishment the person
    // started from.
    if (restoIdsOf(user).contains(restoId)) {
        return reply::error(409, QStringLiteral("Déjà rattaché."), QStringLiteral("LINK_DEJA_EXISTANT"));
    }
    // value() returns copies, so the array and the object must be inserted back into the row. Both
    // parts are needed: without the id in "_linked_restos" the link does not exist for restoIdsOf,
    // and without the entry in "_link_roles" roleIn would answer with the role of the current
    // establishment.
    QJsonArray linked = user.value(QStringLiteral("_linked_restos")).toArray();
    linked.append(restoId);
    user.insert(QStringLiteral("_linked_restos"), linked);
    QJsonObject roles = user.value(QStringLiteral("_link_roles")).toObject();
    roles.insert(restoId, body.value(QStringLiteral("role")));
    user.insert(QStringLiteral("_link_roles"), roles);
    backend.store().replace(kGroupeUsers, user);
    return reply::json(
        QJsonObject{{QStringLiteral("resto_id"), restoId}, {QStringLiteral("role"), roles.value(restoId)}},
        201);
}

local_http::HttpAnswer updateGroupeLink(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(1);
    auto target = groupeLinkTarget(backend, call, restoId);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&target)) {
        return *refused;
    }
    const QJsonValue role = call.body().value(QStringLiteral("role"));
    if (auto refused = refuseLinkRole(role)) {
        return *refused;
    }
    QJsonObject user = std::get<GroupeLinkTarget>(target).user;
    if (!restoIdsOf(user).contains(restoId)) {
        return reply::error(404, QStringLiteral("Rattachement introuvable."),
                            QStringLiteral("LINK_NOT_FOUND"));
    }
    // The role of the current establishment lives in "role" and that of the others in
    // "_link_roles"; writing to the wrong place would have no effect on roleIn. An older
    // "_link_roles" entry for the current establishment can stay, since the next switch overwrites
    // it with "role".
    if (user.value(QStringLiteral("id_resto")).toString() == restoId) {
        user.insert(QStringLiteral("role"), role);
    } else {
        QJsonObject roles = user.value(QStringLiteral("_link_roles")).toObject();
        roles.insert(restoId, role);
        user.insert(QStringLiteral("_link_roles"), roles);
    }
    backend.store().replace(kGroupeUsers, user);
    return reply::json(QJsonObject{{QStringLiteral("resto_id"), restoId}, {QStringLiteral("role"), role}});
}

local_http::HttpAnswer deleteGroupeLink(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(1);
    auto target = groupeLinkTarget(backend, call, restoId);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&target)) {
        return *refused;
    }
    QJsonObject user = std::get<GroupeLinkTarget>(target).user;
    if (!restoIdsOf(user).contains(restoId)) {
        return reply::error(404, QStringLiteral("Rattachement introuvable."),
                            QStringLiteral("LINK_NOT_FOUND"));
    }
    const QString current = user.value(QStringLiteral("id_resto")).toString();
    // The establishment in use cannot be detached: "id_resto" would go on pointing to a place the
    // person no longer belongs to. They have to switch to another one first.
    if (current == restoId) {
        return reply::error(409, QStringLiteral("Établissement actif."),
                            QStringLiteral("LINK_ACTIF_NON_SUPPRIMABLE"));
    }
    // The home establishment given up: the current one becomes home.
    const QString home = user.value(QStringLiteral("_home_resto")).toString(current);
    // Removing the id from the links would not be enough for a home, as restoIdsOf always starts
    // with it. When the row has no "_home_resto", home equals current, which was just found to
    // differ from restoId, so this branch is not taken.
    if (home == restoId) {
        user.insert(QStringLiteral("_home_resto"), current);
    }
    QJsonArray linked;
    for (const QJsonValue& id : user.value(QStringLiteral("_linked_restos")).toArray()) {
        // Besides the removed link, the current establishment leaves the links when it has just
        // become home, so that it is not held twice. With home r1, current r2 and links [r2, r3],
        // giving up r1 leaves home r2 and links [r3].
        if (id.toString() != restoId && !(home == restoId && id.toString() == current)) {
            linked.append(id);
        }
    }
    user.insert(QStringLiteral("_linked_restos"), linked);
    QJsonObject roles = user.value(QStringLiteral("_link_roles")).toObject();
    // The role goes with the link; removing a key that is not there does nothing, which covers
    // links that never had a recorded role.
    roles.remove(restoId);
    user.insert(QStringLiteral("_link_roles"), roles);
    backend.store().replace(kGroupeUsers, user);
    return reply::noContent();
}

}  // namespace

void addRestosArea(DemoBackend& backend) {
    // The handlers capture this pointer, so the backend must stay alive at the same address for as
    // long as they can be called.
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/restos/{}"), Access::Signed, [b](const DemoCall& call) {
        // Checked before the lookup, so a refused caller gets the same refusal whether or not the
        // id exists.
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const std::optional<QJsonObject> resto = b->store().find(kRestos, call.arg(0));
        return resto ? reply::json(*resto) : reply::notFound(QStringLiteral("Établissement introuvable."));
    });
    backend.route("GET", QStringLiteral("/me/etablissements"), Access::Person,
                  [b](const DemoCall& call) { return mesEtablissements(*b, call); });
    backend.route("POST", QStringLiteral("/me/switch-etablissement"), Access::Person,
                  [b](const DemoCall& call) { return switchEtablissement(*b, call); });
    backend.route("GET", QStringLiteral("/groupe/dashboard"), Access::Person,
                  [b](const DemoCall& call) { return groupeDashboard(*b, call); });
    backend.route("GET", QStringLiteral("/groupe/membres"), Access::Person,
                  [b](const DemoCall& call) { return groupeMembres(*b, call); });
    backend.route("POST", QStringLiteral("/groupe/membres/{}/links"), Access::Person,
                  [b](const DemoCall& call) { return createGroupeLink(*b, call); });
    // The order of the placeholders matters: the handlers read arg(0) as the person and arg(1) as
    // the establishment. The POST route has only the first and takes the establishment from the
    // body.
    backend.route("PATCH", QStringLiteral("/groupe/membres/{}/links/{}"), Access::Person,
                  [b](const DemoCall& call) { return updateGroupeLink(*b, call); });
    backend.route("DELETE", QStringLiteral("/groupe/membres/{}/links/{}"), Access::Person,
                  [b](const DemoCall& call) { return deleteGroupeLink(*b, call); });
}

}  // namespace tavik::demo
