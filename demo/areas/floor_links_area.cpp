// Joined tables and statuses set by hand: a group of two to four tables of one floor created,
// grown, shrunk and separated (with the server's refusal codes), and a table marked occupied or to
// be cleared. Each change is pushed to the restaurant's sockets as a table event.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Keeps groups of joined tables without a record of their own: a group is the set of tables whose
// link_primary_table_id holds the same id, the primary included. The handlers make their checks
// before the first write, so a refused request changes nothing. After that the order matters: the
// tables are merged, relabelGroup brings the labels in line or dissolves a group of one, and only
// then are the event and the answer built, since both read the members back from the store. Manual
// statuses follow the same path of check, merge and push, without touching groups.
const QString kLinkTables = u"tables"_s;
const QString kLinkOrders = u"commandes"_s;

QString linkText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Returns the first open order in the store's order, without comparing dates. Callers use it
// mostly as a yes or no; groupAnswer also sends the id.
std::optional<QString> openOrderOf(DemoBackend& backend, const QString& tableId) {
    for (const QJsonObject& order : backend.store().where(kLinkOrders, u"id_table"_s, tableId)) {
        if (linkText(order, "statut_commande"_L1) == u"OUVERTE"_s) {
            return linkText(order, "id"_L1);
        }
    }
    return std::nullopt;
}

// Reads the store afresh, so the result reflects the merges made before the call. The primary
// comes first, which lets callers take first() as the table that stands for the group. An unknown
// or dissolved group gives an empty list.
QList<QJsonObject> linkMembers(DemoBackend& backend, const QString& restoId, const QString& primaryId) {
    QList<QJsonObject> members;
    for (const QJsonObject& t : backend.store().where(kLinkTables, u"link_primary_table_id"_s, primaryId)) {
        if (linkText(t, "id_resto"_L1) == restoId) {
            members.append(t);
        }
    }
    std::stable_sort(members.begin(), members.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const bool aFirst = linkText(a, "id"_L1) == primaryId;
        const bool bFirst = linkText(b, "id"_L1) == primaryId;
        return aFirst != bFirst ? aFirst : a.value("numero"_L1).toInt() < b.value("numero"_L1).toInt();
    });
    return members;
}

// "5-6": the numbers of the group's tables, ascending.
QString linkLabelOf(const QList<QJsonObject>& members) {
    QList<int> numbers;
    for (const QJsonObject& t : members) {
        numbers.append(t.value("numero"_L1).toInt());
    }
    // Sorted as numbers, not as text, so 10 and 9 give "9-10". The primary gets no special place
    // here, unlike in linkMembers: primary 6 with 5 and 7 still reads "5-6-7".
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (int n : numbers) {
        parts << QString::number(n);
    }
    return parts.join(u'-');
}

// Label, link time and end mode are taken from the primary's row alone, which works because the
// handlers write the same values to the whole group. Call it after relabelGroup, or the label is
// the one from before the change.
QJsonObject groupAnswer(DemoBackend& backend, const QString& restoId, const QString& primaryId) {
    const QList<QJsonObject> members = linkMembers(backend, restoId, primaryId);
    QJsonArray list;
    for (int i = 0; i < members.size(); ++i) {
        list.append(QJsonObject{{u"table_id"_s, members[i].value("id"_L1)},
                                {u"numero"_s, members[i].value("numero"_L1)},
                                {u"position"_s, i}});
    }
    const QJsonObject primary = members.isEmpty() ? QJsonObject() : members.first();
    // Only the primary's own order is reported as the group's. That is why linkTables, when the
    // caller names no valid primary, prefers the table that already has an open order.
    const std::optional<QString> order = openOrderOf(backend, primaryId);
    return QJsonObject{{u"primary_table_id"_s, primaryId},
                       {u"id_resto"_s, restoId},
                       {u"members"_s, list},
                       {u"label"_s, primary.value("link_label"_L1)},
                       {u"commande_id"_s, order ? QJsonValue(*order) : QJsonValue()},
                       {u"linked_at"_s, primary.value("linked_at"_L1)},
                       {u"linked_by_name"_s, QJsonValue()},
                       {u"end_mode"_s, primary.value("link_end_mode"_L1).toString(u"AUTO"_s)}};
}

// Writes the group's label on its tables (or, for a group of one, dissolves it).
void relabelGroup(DemoBackend& backend, const QString& restoId, const QString& primaryId) {
    const QList<QJsonObject> members = linkMembers(backend, restoId, primaryId);
    // One table is no group. When a pair loses a member, the table left behind still points to
    // itself as primary, and clearing its link fields here makes later lookups of the group come
    // back empty.
    if (members.size() < 2) {
        for (const QJsonObject& t : members) {
            backend.store().merge(kLinkTables, linkText(t, "id"_L1),
                                  {{u"link_primary_table_id"_s, QJsonValue()},
                                   {u"link_label"_s, QJsonValue()},
                                   {u"link_end_mode"_s, QJsonValue()}});
        }
        return;
    }
    // The label is rewritten on the whole group, not only on the table that joined or left: adding
    // 7 to "5-6" turns it into "5-6-7" on three rows.
    const QString label = linkLabelOf(members);
    for (const QJsonObject& t : members) {
        backend.store().merge(kLinkTables, linkText(t, "id"_L1), {{u"link_label"_s, label}});
    }
}

// The members are read at the time of the push, so call it after the change is stored. For a
// dissolved group the member list is empty, and the removed ids have to be passed in because the
// store no longer links them.
void pushLinkEvent(DemoBackend& backend, const QString& restoId, const QString& primaryId,
                   const QStringList& removed = {}) {
    QJsonArray ids;
    for (const QJsonObject& t : linkMembers(backend, restoId, primaryId)) {
        ids.append(t.value("id"_L1));
    }
    area::pushEvent(backend, restoId, u"table_link_changed"_s,
                    {{u"primary_table_id"_s, primaryId},
                     {u"member_table_ids"_s, ids},
                     {u"removed_table_ids"_s, QJsonArray::fromStringList(removed)}});
}

// The refusal of a table that cannot join a group, if any.
std::optional<local_http::HttpAnswer> refuseLinkCandidate(const QJsonObject& table,
                                                          const QJsonObject& reference) {
    if (!linkText(table, "link_primary_table_id"_L1).isEmpty()) {
        return reply::error(409, u"Table déjà rassemblée."_s, u"TABLE_ALREADY_LINKED"_s);
    }
    if (table.value("is_comptoir"_L1).toBool()) {
        return reply::error(409, u"Comptoir exclu."_s, u"LINK_COMPTOIR_FORBIDDEN"_s);
    }
    // Tested before the comparison of modes, since two tables that both use this mode would match
    // each other and pass.
    if (linkText(table, "payment_mode"_L1) == u"PAY_BEFORE_ORDER"_s) {
        return reply::error(409, u"Paiement avant commande."_s, u"LINK_PBO_NOT_SUPPORTED"_s);
    }
    if (linkText(table, "payment_mode"_L1) != linkText(reference, "payment_mode"_L1)) {
        return reply::error(409, u"Modes de paiement différents."_s, u"LINK_MODE_MISMATCH"_s);
    }
    if (table.value("etage"_L1).toInt() != reference.value("etage"_L1).toInt()) {
        return reply::error(409, u"Étages différents."_s, u"LINK_ETAGE_MISMATCH"_s);
    }
    // A table without the field counts as enabled, the same default as in liveTable.
    if (!table.value("ordering_enabled"_L1).toBool(true)) {
        return reply::error(409, u"Commande en ligne coupée."_s, u"LINK_TABLE_ORDERING_DISABLED"_s);
    }
    return std::nullopt;
}

// An unknown id and a table of another restaurant both come back empty, so callers answer them
// with the same 404.
std::optional<QJsonObject> restoTable(DemoBackend& backend, const DemoCall& call, const QString& id) {
    const std::optional<QJsonObject> row = backend.store().find(kLinkTables, id);
    if (!row || linkText(*row, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

local_http::HttpAnswer linkTables(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QStringList ids;
    // A repeated id is refused, not dropped, so the count below is one of distinct tables. If
    // table_ids is missing or not an array, the loop does not run and the size test refuses the
    // request.
    for (const QJsonValue& v : body.value("table_ids"_L1).toArray()) {
        if (!v.isString() || ids.contains(v.toString())) {
            return reply::error(422, u"Sélection incorrecte."_s, u"LINK_INVALID_SELECTION"_s);
        }
        ids.append(v.toString());
    }
    if (ids.size() < 2 || ids.size() > 4) {
        return reply::error(422, u"Sélection incorrecte."_s, u"LINK_INVALID_SELECTION"_s);
    }
    QList<QJsonObject> tables;
    for (const QString& id : ids) {
        // The tables are gathered in the order of the selection, so first() below is the first one
        // the client named.
        const std::optional<QJsonObject> row = restoTable(backend, call, id);
        if (!row) {
            return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
        }
        tables.append(*row);
    }
    // The candidates are tested and their open orders counted in one loop. A group may hold one
    // open order at most at its creation: with one the table is remembered as a possible primary,
    // with two the request is refused.
    QStringList occupied;
    for (const QJsonObject& t : tables) {
        if (auto refused = refuseLinkCandidate(t, tables.first())) {
            return *refused;
        }
        if (openOrderOf(backend, linkText(t, "id"_L1))) {
            occupied.append(linkText(t, "id"_L1));
        }
    }
    if (occupied.size() > 1) {
        return reply::error(409, u"Deux commandes ouvertes."_s, u"LINK_MULTIPLE_OPEN_COMMANDES"_s);
    }
    QString primary = body.value("primary_table_id"_L1).toString();
    // The client's choice counts only if it is among the selected tables. Otherwise the table with
    // the open order is taken, then the first one: for 5, 6 and 7 with an order on 6 the primary
    // is 6, without orders it is 5.
    if (!ids.contains(primary)) {
        primary = occupied.isEmpty() ? ids.first() : occupied.first();
    }
    // Whatever is not exactly MANUAL, a missing value included, becomes AUTO.
    const QString endMode = body.value("end_mode"_L1).toString() == u"MANUAL"_s ? u"MANUAL"_s : u"AUTO"_s;
    const QString now = area::isoTime(backend.now());
    // The primary is in this loop too and gets its own id as link_primary_table_id; linkMembers
    // finds it only through that. The time is taken once before the loop, so the tables share one
    // linked_at.
    for (const QString& id : ids) {
        backend.store().merge(
            kLinkTables, id,
            {{u"link_primary_table_id"_s, primary}, {u"link_end_mode"_s, endMode}, {u"linked_at"_s, now}});
    }
    relabelGroup(backend, call.who.restoId, primary);
    pushLinkEvent(backend, call.who.restoId, primary);
    return reply::json(groupAnswer(backend, call.who.restoId, primary));
}

local_http::HttpAnswer addLinkMember(DemoBackend& backend, const DemoCall& call) {
    const QString primary = call.arg(0);
    const QList<QJsonObject> members = linkMembers(backend, call.who.restoId, primary);
    // A real group has at least two tables. A lone table, or an id that is no primary, gives fewer
    // and answers 404.
    if (members.size() < 2) {
        return reply::error(404, u"Groupe introuvable."_s, u"TABLE_LINK_NOT_FOUND"_s);
    }
    const std::optional<QJsonObject> table =
        restoTable(backend, call, call.body().value("table_id"_L1).toString());
    if (!table) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    if (auto refused = refuseLinkCandidate(*table, members.first())) {
        return *refused;
    }
    // Four is the limit, so a group of three can still grow to four. The test comes after the
    // candidate's own refusals: a table already in a group is reported as such even when this
    // group is full.
    if (members.size() >= 4) {
        return reply::error(422, u"Sélection incorrecte."_s, u"LINK_INVALID_SELECTION"_s);
    }
    // A table with an open order cannot join later, even when the group has none. Creation is more
    // lenient and accepts one occupied table.
    if (openOrderOf(backend, linkText(*table, "id"_L1))) {
        return reply::error(409, u"Commande ouverte sur cette table."_s, u"LINK_NEW_MEMBER_HAS_COMMANDE"_s);
    }
    // End mode and link time are copied from the primary's row, so the newcomer carries the
    // group's values and not the time at which it joined.
    backend.store().merge(kLinkTables, linkText(*table, "id"_L1),
                          {{u"link_primary_table_id"_s, primary},
                           {u"link_end_mode"_s, members.first().value("link_end_mode"_L1)},
                           {u"linked_at"_s, members.first().value("linked_at"_L1)}});
    relabelGroup(backend, call.who.restoId, primary);
    pushLinkEvent(backend, call.who.restoId, primary);
    return reply::json(groupAnswer(backend, call.who.restoId, primary));
}

local_http::HttpAnswer removeLinkMember(DemoBackend& backend, const DemoCall& call) {
    const QString primary = call.arg(0);
    const QString tableId = call.arg(1);
    // The other members point to the primary's id, so it cannot leave on its own; unlinkGroup
    // separates the whole group instead.
    if (primary == tableId) {
        return reply::error(409, u"Table principale."_s, u"LINK_PRIMARY_CANNOT_LEAVE"_s);
    }
    const std::optional<QJsonObject> table = restoTable(backend, call, tableId);
    // The table must belong to this very group. One that is free or linked to another primary gets
    // the same 404 as an unknown one.
    if (!table || linkText(*table, "link_primary_table_id"_L1) != primary) {
        return reply::error(404, u"Table ou groupe introuvable."_s, u"TABLE_LINK_NOT_FOUND"_s);
    }
    backend.store().merge(kLinkTables, tableId,
                          {{u"link_primary_table_id"_s, QJsonValue()},
                           {u"link_label"_s, QJsonValue()},
                           {u"link_end_mode"_s, QJsonValue()}});
    // From "5-6-7" without 7, this leaves a group labelled "5-6". From "5-6" without 6, it also
    // frees 5, so the group ends.
    relabelGroup(backend, call.who.restoId, primary);
    pushLinkEvent(backend, call.who.restoId, primary, {tableId});
    // Empty means that the group has just been dissolved: there is nothing left to describe, so
    // the answer is 204 instead of a body.
    if (linkMembers(backend, call.who.restoId, primary).isEmpty()) {
        return reply::noContent();
    }
    return reply::json(groupAnswer(backend, call.who.restoId, primary));
}

local_http::HttpAnswer unlinkGroup(DemoBackend& backend, const DemoCall& call) {
    const QString primary = call.arg(0);
    const QList<QJsonObject> members = linkMembers(backend, call.who.restoId, primary);
    // Even a single table that still points to itself is accepted here, so such a remainder can be
    // cleared, whereas addLinkMember asks for two.
    if (members.isEmpty()) {
        return reply::error(404, u"Groupe introuvable."_s, u"TABLE_LINK_NOT_FOUND"_s);
    }
    QStringList removed;
    for (const QJsonObject& t : members) {
        // The ids are noted while the members are still known. After the merges linkMembers finds
        // none of them, and the event could not name them.
        removed << linkText(t, "id"_L1);
        backend.store().merge(kLinkTables, linkText(t, "id"_L1),
                              {{u"link_primary_table_id"_s, QJsonValue()},
                               {u"link_label"_s, QJsonValue()},
                               {u"link_end_mode"_s, QJsonValue()}});
    }
    pushLinkEvent(backend, call.who.restoId, primary, removed);
    return reply::noContent();
}

local_http::HttpAnswer patchManualStatus(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> table = restoTable(backend, call, body.value("table_id"_L1).toString());
    if (!table) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    const QJsonValue status = body.value("manual_status"_L1);
    // An explicit null clears the status. A missing key is undefined, not null, and a number reads
    // as empty text, so both are refused along with unknown words.
    if (!status.isNull() && status.toString() != u"OCCUPEE"_s && status.toString() != u"A_DEBARRASSER"_s) {
        return reply::invalid({{u"manual_status"_s, u"Statut inconnu."_s}});
    }
    const std::optional<QJsonObject> user = backend.store().find(u"users"_s, call.who.userId);
    const QJsonValue by = user ? user->value("first_name"_L1) : QJsonValue();
    const QString now = area::isoTime(backend.now());
    // Status, time and name are set or cleared together, so a cleared table keeps no trace of who
    // marked it. The event still carries the name of the person who cleared it.
    backend.store().merge(kLinkTables, linkText(*table, "id"_L1),
                          {{u"manual_status"_s, status},
                           {u"manual_status_at"_s, status.isNull() ? QJsonValue() : QJsonValue(now)},
                           {u"manual_status_by_name"_s, status.isNull() ? QJsonValue() : by}});
    area::pushEvent(backend, call.who.restoId, u"table_status_changed"_s,
                    {{u"table_id"_s, table->value("id"_L1)},
                     {u"manual_status"_s, status},
                     {u"manual_status_at"_s, status.isNull() ? QJsonValue() : QJsonValue(now)},
                     {u"manual_status_by_name"_s, by}});
    return reply::noContent();
}

}  // namespace

// As in the other areas, the captured pointer requires the backend to outlive its routes. These
// routes all change data and so ask for Access::Person. The {} parts are the primary's id first,
// then the member's, which is the order removeLinkMember reads them in.
void addFloorLinksArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", u"/table-links"_s, Access::Person,
                  [b](const DemoCall& call) { return linkTables(*b, call); });
    backend.route("POST", u"/table-links/{}/members"_s, Access::Person,
                  [b](const DemoCall& call) { return addLinkMember(*b, call); });
    backend.route("DELETE", u"/table-links/{}/members/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return removeLinkMember(*b, call); });
    backend.route("DELETE", u"/table-links/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return unlinkGroup(*b, call); });
    backend.route("PATCH", u"/tables/manual-status"_s, Access::Person,
                  [b](const DemoCall& call) { return patchManualStatus(*b, call); });
}

}  // namespace tavik::demo
