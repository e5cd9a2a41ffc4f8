// The room: new tables and counters, each one read, changed, deleted and opened or cut for
// online ordering, their statistics, and the QR codes customers scan at them (generated in
// batches, assigned to a table, taken off it). The lists of tables are read by the till
// (pos_area).

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/qr_sheet_pdf.h"
#include "backend/demo_tokens.h"

#include <QJsonArray>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Codes and tables refer to each other through two fields: a code row holds current_table_id, a
// table row holds the flag qrCodeLinked. The code side is the source. The flag is recomputed from
// it by refreshTableQrFlag, so code that moves a code between tables must refresh each table it
// touched.
const QString kRoomTables = u"tables"_s;
const QString kQrCodes = u"qr_codes"_s;
// Both createTable and updateTable refuse a payment_mode outside this list, and a missing one too,
// since it reads as an empty string. tableStats compares against the same two spellings.
const QStringList kPaymentModes{u"PAY_AT_END"_s, u"PAY_BEFORE_ORDER"_s};

// A missing key, a null and a value that is not a string come back as an empty string. The callers
// rely on this: an empty current_table_id means that the code is on no table.
QString roomText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// A whole number at least `min`, or none for null; false when the value is anything else.
bool readWhole(const QJsonValue& value, qint64 min, std::optional<qint64>& out) {
    // Absent and null count as valid here, so a caller that requires the value must also test
    // `out`, as generateQrCodes does for its count.
    if (value.isNull() || value.isUndefined()) {
        out.reset();
        return true;
    }
    // JSON has one number type, so wholeness is tested by comparing with the floor: 4 and 4.0
    // pass, 4.5 fails, and with a minimum of 1 so does 0. A number sent as the string "4" is
    // refused. On failure `out` is left as it was.
    if (!value.isDouble() || value.toDouble() != std::floor(value.toDouble()) || value.toDouble() < min) {
        return false;
    }
    out = value.toInteger();
    return true;
}

// Writes an explicit JSON null for an empty optional, so the key is present in the row either way.
QJsonValue orNullValue(const std::optional<qint64>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Collects the field errors first, then settles the number, checks that it is free and inserts the
// row. Tables and counters are numbered separately: table 3 and counter 3 can exist side by side,
// because the number is kept in numero for one and in numero_comptoir for the other.
local_http::HttpAnswer createTable(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    if (auto refused = area::refuseOtherResto(call, roomText(body, "id_resto"_L1))) {
        return *refused;
    }
    // Anything but a JSON true, including a missing key, makes the new location a table.
    const bool comptoir = body.value("is_comptoir"_L1).toBool();
    std::optional<qint64> numero;
    std::optional<qint64> places;
    std::optional<qint64> etage;
    std::optional<qint64> numeroComptoir;
    QList<FieldError> errors;
    if (!readWhole(body.value("numero"_L1), 0, numero)) {
        errors.append({u"numero"_s, u"Le numéro doit être un entier positif."_s});
    }
    if (!readWhole(body.value("nb_places"_L1), 1, places)) {
        errors.append({u"nb_places"_s, u"Le nombre de places doit être d'au moins 1."_s});
    }
    if (!readWhole(body.value("etage"_L1), 0, etage)) {
        errors.append({u"etage"_s, u"L'étage doit être un entier positif ou nul."_s});
    }
    if (!readWhole(body.value("numero_comptoir"_L1), 0, numeroComptoir)) {
        errors.append({u"numero_comptoir"_s, u"Le numéro doit être un entier positif."_s});
    }
    // The mode is checked for a counter as well, although its row is stored with PAY_BEFORE_ORDER
    // whatever was sent.
    const QString paymentMode = roomText(body, "payment_mode"_L1);
    if (!kPaymentModes.contains(paymentMode)) {
        errors.append({u"payment_mode"_s, u"Mode de paiement inconnu."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // A counter may be sent with its number in either field. numero_comptoir wins when both are
    // given; numero itself is dropped, as a counter's row stores null there.
    if (comptoir && !numeroComptoir) {
        numeroComptoir = numero;
    }
    // Without a number the place takes the next free one of its kind.
    std::optional<qint64>& number = comptoir ? numeroComptoir : numero;
    // `number` is a reference to the optional of the right kind, so the value assigned below lands
    // in numero or numeroComptoir and is what the duplicate check and the insert read. After this
    // block that optional is never empty, which the dereferences further down depend on.
    if (!number) {
        // The next number is one above the highest, so gaps are not filled: tables 1, 2 and 7 give
        // 8, not 3. Rows with a null number read as 0 and do not raise the maximum, and the first
        // location of a kind gets 1.
        qint64 last = 0;
        for (const QJsonObject& other : backend.store().where(kRoomTables, u"id_resto"_s, call.who.restoId)) {
            if (other.value("is_comptoir"_L1).toBool() == comptoir) {
                last = std::max(last, other.value(comptoir ? "numero_comptoir"_L1 : "numero"_L1).toInteger());
            }
        }
        number = last + 1;
    }
    // A clash needs the same kind and the same number. Rows without a number are skipped;
    // otherwise their null would read as 0 and block a location numbered 0.
    for (const QJsonObject& other : backend.store().where(kRoomTables, u"id_resto"_s, call.who.restoId)) {
        const bool otherComptoir = other.value("is_comptoir"_L1).toBool();
        const QJsonValue taken = other.value(otherComptoir ? "numero_comptoir"_L1 : "numero"_L1);
        if (otherComptoir == comptoir && !taken.isNull() &&
            taken.toInteger() == (comptoir ? *numeroComptoir : *numero)) {
            return reply::error(409, u"Un emplacement porte déjà ce numéro."_s,
                                u"TABLE_NUMERO_ALREADY_EXISTS"_s);
        }
    }
    // Read once, so that created_at and updated_at of a new row are identical.
    const QString now = area::isoTime(backend.now());
    // The restaurant id comes from the signed-in caller, not from the body. The row also gets the
    // starting values that other handlers read: no code linked, ordering enabled without a block
    // reason, and floor 0 when none was sent. is_table_service defaults to true for a table and
    // false for a counter, but a boolean in the body overrides that.
    const QJsonObject table = backend.store().insert(
        kRoomTables,
        QJsonObject{
            {u"id"_s, DemoStore::newId(u"table"_s)},
            {u"id_resto"_s, call.who.restoId},
            {u"numero"_s, comptoir ? QJsonValue(QJsonValue::Null) : orNullValue(numero)},
            {u"nb_places"_s, orNullValue(places)},
            {u"xx"_s, QJsonValue::Null},
            {u"yy"_s, QJsonValue::Null},
            {u"rotation"_s, 0.0},
            {u"photo_url"_s, body.value("photo_url"_L1).isString() ? body.value("photo_url"_L1)
                                                                   : QJsonValue(QJsonValue::Null)},
            {u"etage"_s, etage.value_or(0)},
            {u"payment_mode"_s, comptoir ? u"PAY_BEFORE_ORDER"_s : paymentMode},
            {u"is_comptoir"_s, comptoir},
            {u"numero_comptoir"_s, comptoir ? orNullValue(numeroComptoir) : QJsonValue(QJsonValue::Null)},
            {u"is_table_service"_s, body.value("is_table_service"_L1).toBool(!comptoir)},
            {u"happyHour"_s, false},
            {u"qrCodeLinked"_s, false},
            {u"created_at"_s, now},
            {u"updated_at"_s, now},
            {u"link_primary_table_id"_s, QJsonValue::Null},
            {u"link_label"_s, QJsonValue::Null},
            {u"link_end_mode"_s, QJsonValue::Null},
            {u"map_scale"_s, 1.0},
            {u"ordering_enabled"_s, true},
            {u"ordering_block_reason"_s, QJsonValue::Null},
            {u"is_click_collect_comptoir"_s, false}});
    // Sent after the insert, since the event carries the id that the row was given.
    area::pushEvent(backend, call.who.restoId, u"floor_plan_changed"_s,
                    QJsonObject{{u"table_id"_s, table.value("id"_L1)}});
    return reply::json(table, 201);
}

// ---- QR codes ----

// The code with the number of the table it is on; a counter has no table number (its own
// number is a counter's), so a code on one names none.
QJsonObject qrRecord(const DemoStore& store, const QJsonObject& qr) {
    // The table number is looked up for each answer and added to a copy, never written to the
    // code's row. Renumbering a table therefore shows up on its codes without touching them. A
    // code on no table gets null.
    const auto table = store.find(kRoomTables, roomText(qr, "current_table_id"_L1));
    QJsonObject out = qr;
    out.insert(u"current_table_num"_s, table ? table->value("numero"_L1) : QJsonValue(QJsonValue::Null));
    return out;
}

// Pages through one restaurant's codes, filtered by state and by whether they are on a table. An
// empty filter lets every code through.
local_http::HttpAnswer listQrCodes(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QString state = call.query(u"state"_s);
    const QString assigned = call.query(u"assigned"_s);
    // Text that is not a number converts to 0, and a negative offset is raised to 0.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // No limit means 200. A given one is held between 1 and 500: "0" and unreadable text both
    // become 1, and "9999" becomes 500.
    const qsizetype limit =
        call.query(u"limit"_s).isEmpty() ? 200 : std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
    QJsonArray out;
    qsizetype skipped = 0;
    for (const QJsonObject& qr : backend.store().where(kQrCodes, u"id_resto"_s, call.arg(0))) {
        if (!state.isEmpty() && roomText(qr, "state"_L1) != state) {
            continue;
        }
        // Compares two booleans: whether the code is on a table, and whether "true" was asked for.
        // Any other non-empty value, such as "false", selects the codes without a table.
        if (!assigned.isEmpty() && qr.value("current_table_id"_L1).isString() != (assigned == u"true")) {
            continue;
        }
        // The offset counts matches, not stored rows, so this test has to stay below the filters.
        // With offset 2 the first two matches see 0 and 1 and are skipped; the third sees 2 and is
        // kept.
        if (skipped++ < offset) {
            continue;
        }
        if (out.size() >= limit) {
            break;
        }
        out.append(qrRecord(backend.store(), qr));
    }
    return reply::json(out);
}

// Counts the codes by state in one pass. A state that no code has is read from the hash as 0, so
// each counter appears in the answer. Codes in a state not listed below still count in the total.
local_http::HttpAnswer qrStats(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QHash<QString, qint64> byState;
    // A set, because several codes can be on one table: three codes on two tables give 2 distinct
    // tables.
    QSet<QString> tables;
    const QList<QJsonObject> codes = backend.store().where(kQrCodes, u"id_resto"_s, call.arg(0));
    for (const QJsonObject& qr : codes) {
        byState[roomText(qr, "state"_L1)] += 1;
        if (qr.value("current_table_id"_L1).isString()) {
            tables.insert(roomText(qr, "current_table_id"_L1));
        }
    }
    return reply::json(QJsonObject{{u"id_resto"_s, call.arg(0)},
                                   {u"total"_s, codes.size()},
                                   {u"nb_virgin"_s, byState.value(u"VIRGIN"_s)},
                                   {u"nb_assigned"_s, byState.value(u"ASSIGNED"_s)},
                                   {u"nb_lost"_s, byState.value(u"LOST"_s)},
                                   {u"nb_replaced"_s, byState.value(u"REPLACED"_s)},
                                   {u"nb_archived"_s, byState.value(u"ARCHIVED"_s)},
                                   {u"nb_temp_redirect"_s, byState.value(u"TEMP_REDIRECT"_s)},
                                   {u"nb_distinct_tables_with_qr"_s, tables.size()}});
}

// Creates a batch of codes with consecutive labels, each with its own token, in state VIRGIN and
// on no table. The whole request is validated before the first insert.
local_http::HttpAnswer generateQrCodes(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    if (auto refused = area::refuseOtherResto(call, roomText(body, "id_resto"_L1))) {
        return *refused;
    }
    std::optional<qint64> count;
    std::optional<qint64> start;
    QList<FieldError> errors;
    // readWhole accepts a missing count, hence the extra test for an empty optional. The order
    // matters: the comparison with 200 dereferences the optional and must come last.
    if (!readWhole(body.value("count"_L1), 1, count) || !count || *count > 200) {
        errors.append({u"count"_s, u"Le nombre de QR codes doit être compris entre 1 et 200."_s});
    }
    if (!readWhole(body.value("label_start"_L1), 0, start)) {
        errors.append({u"label_start"_s, u"Le premier numéro doit être un entier positif."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Trimmed before the emptiness test, so a prefix made of spaces gives plain numbers as labels.
    const QString prefix = roomText(body, "label_prefix"_L1).trimmed();
    // Without a start, numbering follows on from the number of codes the restaurant has: with 12
    // codes the first label is 13. The size is read before the loop, because the inserts below
    // make it grow.
    const qint64 first =
        start.value_or(backend.store().where(kQrCodes, u"id_resto"_s, call.who.restoId).size() + 1);
    QJsonArray created;
    for (qint64 i = 0; i < *count; ++i) {
        // With the prefix "Salle", a first number of 13 and a count of 3, the labels are "Salle
        // 13", "Salle 14" and "Salle 15".
        const QString label =
            prefix.isEmpty() ? QString::number(first + i) : u"%1 %2"_s.arg(prefix).arg(first + i);
        created.append(qrRecord(
            backend.store(),
            backend.store().insert(kQrCodes, QJsonObject{{u"id"_s, DemoStore::newId(u"qr"_s)},
                                                         {u"token"_s, DemoTokens::opaque()},
                                                         {u"state"_s, u"VIRGIN"_s},
                                                         {u"id_resto"_s, call.who.restoId},
                                                         {u"label"_s, label},
                                                         {u"current_table_id"_s, QJsonValue::Null}})));
    }
    return reply::json(created, 201);
}

// Marks whether the table has a code on it and tells the room's screens.
void refreshTableQrFlag(DemoBackend& backend, const QString& restoId, const QString& tableId) {
    // Looks the answer up in the codes instead of taking it from the caller, so it must run after
    // the codes have been changed. A table that loses one of its two codes rightly keeps the flag.
    // The event goes out even when the flag did not change.
    const bool linked = backend.store().firstWhere(kQrCodes, u"current_table_id"_s, tableId).has_value();
    backend.store().merge(kRoomTables, tableId, QJsonObject{{u"qrCodeLinked"_s, linked}});
    area::pushEvent(backend, restoId, u"table_status_changed"_s, QJsonObject{{u"table_id"_s, tableId}});
}

// The codes of the request, all of the caller's restaurant; none when one is unknown.
std::optional<QList<QJsonObject>> requestedQrCodes(DemoBackend& backend, const DemoCall& call) {
    // Two outcomes need telling apart: no value when an id is unknown or belongs to another
    // restaurant, and an empty list when qr_ids is missing or empty. Both callers refuse both. The
    // rows returned are copies taken before any change, which lets the callers still read the
    // former table afterwards.
    QList<QJsonObject> codes;
    for (const QJsonValue& id : call.body().value("qr_ids"_L1).toArray()) {
        const auto qr = backend.store().find(kQrCodes, id.toString());
        if (!qr || roomText(*qr, "id_resto"_L1) != call.who.restoId) {
            return std::nullopt;
        }
        codes.append(*qr);
    }
    return codes;
}

// Puts one or more codes on one table. It works in two passes, checking every code before changing
// the first, so that a refusal for the last code leaves the earlier ones where they were.
local_http::HttpAnswer assignQrCodes(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QString tableId = roomText(call.body(), "table_id"_L1);
    const auto table = backend.store().find(kRoomTables, tableId);
    if (!table || roomText(*table, "id_resto"_L1) != call.who.restoId) {
        return reply::notFound(u"Table introuvable."_s);
    }
    const auto codes = requestedQrCodes(backend, call);
    if (!codes || codes->isEmpty()) {
        return reply::invalid({{u"qr_ids"_s, u"Choisissez au moins un QR code de l'établissement."_s}});
    }
    const bool reassign = call.body().value("allow_reassign"_L1).toBool();
    for (const QJsonObject& qr : *codes) {
        const QString current = roomText(qr, "current_table_id"_L1);
        // A code already on the target table is no conflict and goes through without
        // allow_reassign; only a move from a different table needs that consent.
        if (!current.isEmpty() && current != tableId && !reassign) {
            return reply::error(
                409, u"Le QR code « %1 » est déjà posé sur une autre table."_s.arg(roomText(qr, "label"_L1)),
                u"QR_ALREADY_ASSIGNED"_s);
        }
        if (roomText(qr, "state"_L1) == u"ARCHIVED" || roomText(qr, "state"_L1) == u"LOST") {
            return reply::error(409,
                                u"Le QR code « %1 » n'est plus utilisable."_s.arg(roomText(qr, "label"_L1)),
                                u"QR_NOT_ASSIGNABLE"_s);
        }
    }
    // Both ends of a move need their flag refreshed: the target gains a code, the former table may
    // have lost its last one. Moving two codes from T1 to T2 collects T2, T1, T1, which becomes
    // T2, T1 once duplicates are removed, so each table gets one event.
    QStringList touched{tableId};
    for (const QJsonObject& qr : *codes) {
        if (!roomText(qr, "current_table_id"_L1).isEmpty()) {
            touched.append(roomText(qr, "current_table_id"_L1));
        }
        backend.store().merge(kQrCodes, roomText(qr, "id"_L1),
                              QJsonObject{{u"current_table_id"_s, tableId}, {u"state"_s, u"ASSIGNED"_s}});
    }
    touched.removeDuplicates();
    // Runs after the last merge; refreshing inside the loop above would judge a table while some
    // of its codes had yet to be moved.
    for (const QString& id : touched) {
        refreshTableQrFlag(backend, call.who.restoId, id);
    }
    return reply::json(QJsonObject{{u"assigned"_s, codes->size()}});
}

// Takes codes off whatever table they are on and returns them to VIRGIN, the state that
// replaceQrCode requires of a new code. Codes that were on no table are accepted and counted, but
// add no table to refresh.
local_http::HttpAnswer unassignQrCodes(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const auto codes = requestedQrCodes(backend, call);
    if (!codes || codes->isEmpty()) {
        return reply::invalid({{u"qr_ids"_s, u"Choisissez au moins un QR code de l'établissement."_s}});
    }
    QStringList touched;
    for (const QJsonObject& qr : *codes) {
        if (!roomText(qr, "current_table_id"_L1).isEmpty()) {
            touched.append(roomText(qr, "current_table_id"_L1));
        }
        backend.store().merge(
            kQrCodes, roomText(qr, "id"_L1),
            QJsonObject{{u"current_table_id"_s, QJsonValue::Null}, {u"state"_s, u"VIRGIN"_s}});
    }
    touched.removeDuplicates();
    // The tables were collected from the copies read before the merges, since the stored rows no
    // longer name them.
    for (const QString& id : touched) {
        refreshTableQrFlag(backend, call.who.restoId, id);
    }
    return reply::json(QJsonObject{{u"unassigned"_s, codes->size()}});
}

// One code of the caller's restaurant by id, or none.
std::optional<QJsonObject> ownQrCode(DemoBackend& backend, const DemoCall& call, const QString& id) {
    // A code of another restaurant gives the same result as an unknown id, so callers answer 404
    // in both cases. scanAndAssignQrCode, which finds codes by token, does tell the two apart.
    const auto qr = backend.store().find(kQrCodes, id);
    if (!qr || roomText(*qr, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return qr;
}

// The states in which a code can still be used. The list names what is allowed, so ARCHIVED, LOST,
// REPLACED and any state added later are refused until they are entered here.
bool qrAlive(const QJsonObject& qr) {
    const QString state = roomText(qr, "state"_L1);
    return state == u"VIRGIN" || state == u"ASSIGNED" || state == u"TEMP_REDIRECT";
}

local_http::HttpAnswer qrNotFound() {
    return reply::error(404, u"QR code introuvable."_s, u"QR_NOT_FOUND"_s);
}

// Archiving, loss and a new token: the code leaves its table for the first two.
local_http::HttpAnswer qrLifecycle(DemoBackend& backend, const DemoCall& call, const QString& action) {
    // The action is one of the three words that addRoomArea registers: archive, lost or
    // rotate-token.
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const auto qr = ownQrCode(backend, call, call.arg(0));
    if (!qr) {
        return qrNotFound();
    }
    // Archiving is exempt from the state check, so a lost or replaced code can still be archived,
    // and archiving twice succeeds. Losing a code or changing its token requires one that is still
    // in use.
    if (action != u"archive" && !qrAlive(*qr)) {
        return reply::error(409, u"Ce QR code n'est plus utilisable."_s, u"QR_STATE_BLOCKED"_s);
    }
    // Kept before the merge below clears the field, because the table's flag has to be refreshed
    // afterwards.
    const QString table = roomText(*qr, "current_table_id"_L1);
    // Only the token changes here: the code keeps its id, state and table, so no flag needs
    // refreshing. A label printed with the previous token is no longer found by qrByScannedText.
    if (action == u"rotate-token") {
        const QString token = DemoTokens::opaque();
        backend.store().merge(kQrCodes, call.arg(0), QJsonObject{{u"token"_s, token}});
        return reply::json(QJsonObject{{u"id"_s, call.arg(0)}, {u"new_token"_s, token}});
    }
    // rotate-token has already returned, so whatever is not archive is a loss.
    backend.store().merge(kQrCodes, call.arg(0),
                          QJsonObject{{u"state"_s, action == u"archive" ? u"ARCHIVED"_s : u"LOST"_s},
                                      {u"current_table_id"_s, QJsonValue::Null}});
    if (!table.isEmpty()) {
        refreshTableQrFlag(backend, call.who.restoId, table);
    }
    // Read again from the store, because `qr` still holds the row as it was before the change.
    return reply::json(qrRecord(backend.store(), *backend.store().find(kQrCodes, call.arg(0))));
}

// Hands the table of one code over to an unused one. The old code ends as REPLACED and on no
// table; the new one takes over its table, if there was one.
local_http::HttpAnswer replaceQrCode(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const auto old = ownQrCode(backend, call, roomText(call.body(), "old_qr_id"_L1));
    const auto fresh = ownQrCode(backend, call, roomText(call.body(), "new_qr_id"_L1));
    if (!old || !fresh) {
        return qrNotFound();
    }
    // The new code must be VIRGIN and also on no table. Since it leaves no table behind, the old
    // code's table is the only one to refresh.
    if (roomText(*fresh, "state"_L1) != u"VIRGIN" || !roomText(*fresh, "current_table_id"_L1).isEmpty()) {
        return reply::error(409, u"Ce QR code neuf est déjà utilisé."_s, u"QR_NOT_VIRGIN"_s);
    }
    if (!qrAlive(*old)) {
        return reply::error(409, u"Ce QR code n'est plus utilisable."_s, u"QR_STATE_BLOCKED"_s);
    }
    // Kept as a JSON value, not as text, so that the null of a code on no table is passed on
    // unchanged. In that case the new code stays VIRGIN and no table is refreshed.
    const QJsonValue table = old->value("current_table_id"_L1);
    backend.store().merge(
        kQrCodes, roomText(*old, "id"_L1),
        QJsonObject{{u"state"_s, u"REPLACED"_s}, {u"current_table_id"_s, QJsonValue::Null}});
    backend.store().merge(kQrCodes, roomText(*fresh, "id"_L1),
                          QJsonObject{{u"state"_s, table.isString() ? u"ASSIGNED"_s : u"VIRGIN"_s},
                                      {u"current_table_id"_s, table}});
    if (table.isString()) {
        refreshTableQrFlag(backend, call.who.restoId, table.toString());
    }
    return reply::json(
        QJsonObject{{u"replaced"_s, roomText(*old, "id"_L1)}, {u"by"_s, roomText(*fresh, "id"_L1)}});
}

// A scanned label: its token alone or the address that ends with it.
std::optional<QJsonObject> qrByScannedText(DemoBackend& backend, const QString& text) {
    // The whole text is tried first, then its last non-empty part between slashes. "menu/t/abc/"
    // gives "abc" despite the trailing slash; for a bare token both tries are the same. The search
    // covers the codes of all restaurants, so the caller must check whose code it found.
    const QString trimmed = text.trimmed();
    const QString last = trimmed.section(u'/', -1, -1, QString::SectionSkipEmpty);
    for (const QString& token : {trimmed, last}) {
        if (auto qr = backend.store().firstWhere(kQrCodes, u"token"_s, token)) {
            return qr;
        }
    }
    return std::nullopt;
}

// Assigns a single code found by its scanned text. The checks run from the table to the code, its
// restaurant, its state and its present place, and nothing is written until they have passed.
local_http::HttpAnswer scanAndAssignQrCode(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QString tableId = roomText(body, "table_id"_L1);
    const auto table = backend.store().find(kRoomTables, tableId);
    if (!table || roomText(*table, "id_resto"_L1) != call.who.restoId) {
        return reply::error(404, u"Table introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    const auto qr = qrByScannedText(backend, roomText(body, "token"_L1));
    if (!qr) {
        return qrNotFound();
    }
    // Needed because the token search is not limited to the caller's restaurant.
    if (roomText(*qr, "id_resto"_L1) != call.who.restoId) {
        return reply::error(403, u"Ce QR code appartient à un autre établissement."_s,
                            u"QR_BELONGS_TO_OTHER_RESTO"_s);
    }
    if (!qrAlive(*qr)) {
        return reply::error(409, u"Ce QR code n'est plus utilisable."_s, u"QR_STATE_BLOCKED"_s);
    }
    const QString current = roomText(*qr, "current_table_id"_L1);
    if (!current.isEmpty() && current != tableId && !body.value("allow_reassign"_L1).toBool()) {
        // The conflict names the table that holds the code, so the answer is built by hand with a
        // nested detail object instead of through reply::error. The number is null when the code
        // is on a counter.
        const QJsonObject shown = qrRecord(backend.store(), *qr);
        return reply::json(
            QJsonObject{
                {u"detail"_s, QJsonObject{{u"code"_s, u"QR_ALREADY_ASSIGNED"_s},
                                          {u"message"_s, u"Ce QR code est déjà posé sur une autre table."_s},
                                          {u"current_table_num"_s, shown.value("current_table_num"_L1)}}}},
            409);
    }
    backend.store().merge(kQrCodes, roomText(*qr, "id"_L1),
                          QJsonObject{{u"current_table_id"_s, tableId}, {u"state"_s, u"ASSIGNED"_s}});
    // The target is refreshed in each case, the former table only if it is a different one;
    // otherwise the same table would get two events.
    refreshTableQrFlag(backend, call.who.restoId, tableId);
    if (!current.isEmpty() && current != tableId) {
        refreshTableQrFlag(backend, call.who.restoId, current);
    }
    return reply::json(qrRecord(backend.store(), *backend.store().find(kQrCodes, roomText(*qr, "id"_L1))));
}

// The printed sheet, drawn here as the server would lay it out: a grid of cards, each with the QR
// symbol of the table's link, the label and the table.
local_http::HttpAnswer printQrCodes(DemoBackend& backend, const DemoCall& call) {
    // Reads the codes and changes nothing, which fits its route being open to Access::Signed with
    // no manager check. One id that is unknown or from another restaurant refuses the whole sheet,
    // and the cards are passed on in the order of the ids.
    const QJsonObject body = call.body();
    QList<QJsonObject> codes;
    for (const QJsonValue& id : body.value("qr_ids"_L1).toArray()) {
        const auto qr = ownQrCode(backend, call, id.toString());
        if (!qr) {
            return qrNotFound();
        }
        codes.append(qrRecord(backend.store(), *qr));
    }
    if (codes.isEmpty()) {
        return reply::error(422, u"Choisissez au moins un QR code."_s, u"VALIDATION_ERROR"_s);
    }
    const QString preset = roomText(body, "preset"_L1);
    // An explicit value beats the preset, separately for columns and rows: "compacte" gives 3 by
    // 7, other presets 2 by 3, and "compacte" with cols 4 gives 4 by 7. Zero, negative and
    // non-numeric values become 1, so the grid never has an empty dimension.
    const int cols = body.contains("cols"_L1) ? std::max(1, body.value("cols"_L1).toInt())
                     : preset == u"compacte"  ? 3
                                              : 2;
    const int rows = body.contains("rows"_L1) ? std::max(1, body.value("rows"_L1).toInt())
                     : preset == u"compacte"  ? 7
                                              : 3;
    const QByteArray pdf = area::drawQrSheetPdf(
        backend.origin(), codes, cols, rows, body.value("show_label"_L1).toBool(true),
        body.value("show_table_info"_L1).toBool(true), body.value("marketing_texts"_L1).toBool(false));
    // The bytes travel inside a JSON answer, hence the base64 text. It is pure ASCII, so the
    // Latin-1 conversion loses nothing.
    return reply::json(QJsonObject{{u"filename"_s, codes.size() == 1 ? u"qr-code.pdf"_s : u"qr-codes.pdf"_s},
                                   {u"pdf_base64"_s, QString::fromLatin1(pdf.toBase64())}});
}

// ---- The establishment's own set-up of its locations ----

// The caller's location of that id, or none.
std::optional<QJsonObject> ownTable(DemoBackend& backend, const DemoCall& call, const QString& id) {
    // As with ownQrCode, a location of another restaurant and an unknown id give the same empty
    // result.
    const auto table = backend.store().find(kRoomTables, id);
    if (!table || roomText(*table, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return table;
}

local_http::HttpAnswer tableById(DemoBackend& backend, const DemoCall& call) {
    const auto table = ownTable(backend, call, call.arg(0));
    return table ? reply::json(*table)
                 : reply::error(404, u"Emplacement introuvable."_s, u"TABLE_NOT_FOUND"_s);
}

// Sums up the restaurant's locations in one pass. Figures such as "without QR" are derived from
// the total instead of being counted, so each such pair adds up to it.
local_http::HttpAnswer tableStats(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    qint64 tables = 0, comptoirs = 0, atEnd = 0, before = 0, served = 0, withQr = 0, places = 0, placed = 0;
    // A QMap iterates by ascending key, so the floors come out in order without sorting.
    QMap<qint64, qint64> byFloor;
    const QList<QJsonObject> rows = backend.store().where(kRoomTables, u"id_resto"_s, call.arg(0));
    for (const QJsonObject& table : rows) {
        (table.value("is_comptoir"_L1).toBool() ? comptoirs : tables) += 1;
        atEnd += roomText(table, "payment_mode"_L1) == u"PAY_AT_END" ? 1 : 0;
        before += roomText(table, "payment_mode"_L1) == u"PAY_BEFORE_ORDER" ? 1 : 0;
        served += table.value("is_table_service"_L1).toBool() ? 1 : 0;
        // Uses the flag stored on the table, not the codes themselves, so this figure is right
        // only as long as refreshTableQrFlag is called after each change.
        withQr += table.value("qrCodeLinked"_L1).toBool() ? 1 : 0;
        // A null number of places reads as 0 and leaves the sum unchanged.
        places += table.value("nb_places"_L1).toInteger();
        // Both values must be numbers. createTable stores null in both, so a new location starts
        // out as unplaced.
        placed += table.value("xx"_L1).isDouble() && table.value("yy"_L1).isDouble() ? 1 : 0;
        byFloor[table.value("etage"_L1).toInteger()] += 1;
    }
    QJsonArray floors;
    for (auto it = byFloor.cbegin(); it != byFloor.cend(); ++it) {
        floors.append(QJsonObject{{u"etage"_s, it.key()}, {u"nb_tables"_s, it.value()}});
    }
    const qint64 total = rows.size();
    return reply::json(QJsonObject{{u"id_resto"_s, call.arg(0)},
                                   {u"total_emplacements"_s, total},
                                   {u"nb_tables"_s, tables},
                                   {u"nb_comptoirs"_s, comptoirs},
                                   {u"nb_par_etage"_s, floors},
                                   {u"nb_pay_at_end"_s, atEnd},
                                   {u"nb_pay_before_order"_s, before},
                                   {u"nb_with_table_service_true"_s, served},
                                   {u"nb_with_table_service_false"_s, total - served},
                                   {u"nb_with_qr_linked"_s, withQr},
                                   {u"nb_without_qr"_s, total - withQr},
                                   {u"total_places"_s, places},
                                   {u"nb_placed"_s, placed},
                                   {u"nb_unplaced"_s, total - placed}});
}

// Replaces the editable fields as a whole: an omitted number or number of places is stored as
// null, and an omitted floor as 0. A client must therefore send the values it wants to keep.
local_http::HttpAnswer updateTable(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const auto table = ownTable(backend, call, call.arg(0));
    if (!table) {
        return reply::error(404, u"Emplacement introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    const QJsonObject body = call.body();
    std::optional<qint64> numero;
    std::optional<qint64> places;
    std::optional<qint64> etage;
    QList<FieldError> errors;
    if (!readWhole(body.value("numero"_L1), 0, numero)) {
        errors.append({u"numero"_s, u"Le numéro doit être un entier positif."_s});
    }
    if (!readWhole(body.value("nb_places"_L1), 1, places)) {
        errors.append({u"nb_places"_s, u"Le nombre de places doit être d'au moins 1."_s});
    }
    if (!readWhole(body.value("etage"_L1), 0, etage)) {
        errors.append({u"etage"_s, u"L'étage doit être un entier positif ou nul."_s});
    }
    if (!kPaymentModes.contains(roomText(body, "payment_mode"_L1))) {
        errors.append({u"payment_mode"_s, u"Mode de paiement inconnu."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The kind is taken from the stored row and cannot be changed by the request. The body carries
    // the number in numero for counters too; it is written to the field that fits the kind.
    const bool comptoir = table->value("is_comptoir"_L1).toBool();
    for (const QJsonObject& other : backend.store().where(kRoomTables, u"id_resto"_s, call.who.restoId)) {
        const QJsonValue taken = other.value(comptoir ? "numero_comptoir"_L1 : "numero"_L1);
        // The location's own row is skipped, or saving it with its number unchanged would be a
        // conflict. Clearing the number never conflicts, so several locations may have none.
        if (numero && roomText(other, "id"_L1) != call.arg(0) &&
            other.value("is_comptoir"_L1).toBool() == comptoir && !taken.isNull() &&
            taken.toInteger() == *numero) {
            return reply::error(409, u"Un emplacement porte déjà ce numéro."_s,
                                u"TABLE_NUMERO_ALREADY_EXISTS"_s);
        }
    }
    // For a counter two fields are fixed whatever the body says: payment before the order and no
    // table service. The flag for linked codes and the ordering switch are not among the fields
    // written here; they have their own handlers.
    QJsonObject fields{
        {u"nb_places"_s, orNullValue(places)},
        {u"etage"_s, etage.value_or(0)},
        {u"payment_mode"_s, comptoir ? u"PAY_BEFORE_ORDER"_s : roomText(body, "payment_mode"_L1)},
        {u"is_table_service"_s, comptoir ? false : body.value("is_table_service"_L1).toBool()},
        {u"photo_url"_s,
         body.value("photo_url"_L1).isString() ? body.value("photo_url"_L1) : QJsonValue(QJsonValue::Null)},
        {u"updated_at"_s, area::isoTime(backend.now())}};
    fields.insert(comptoir ? u"numero_comptoir"_s : u"numero"_s, orNullValue(numero));
    backend.store().merge(kRoomTables, call.arg(0), fields);
    area::pushEvent(backend, call.who.restoId, u"floor_plan_changed"_s,
                    QJsonObject{{u"table_id"_s, call.arg(0)}});
    return reply::json(*backend.store().find(kRoomTables, call.arg(0)));
}

// Removes a location only if no order refers to it, and frees its codes first. Refusals leave both
// the location and its codes untouched.
local_http::HttpAnswer deleteTable(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const auto table = ownTable(backend, call, call.arg(0));
    if (!table) {
        return reply::error(404, u"Emplacement introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    // Its sales stay in the history: a location that took orders is kept.
    const QList<QJsonObject> orders = backend.store().where(u"commandes"_s, u"id_table"_s, call.arg(0));
    // The open orders are searched in full before the history is considered, so the more specific
    // refusal wins: with two closed orders and one open, the answer is TABLE_HAS_ACTIVE_ORDER.
    for (const QJsonObject& order : orders) {
        if (roomText(order, "statut_commande"_L1) == u"OUVERTE") {
            return reply::error(409, u"Une commande est en cours sur cet emplacement."_s,
                                u"TABLE_HAS_ACTIVE_ORDER"_s);
        }
    }
    if (!orders.isEmpty()) {
        return reply::error(409, QString(), u"TABLE_HAS_HISTORY"_s);
    }
    // The codes return to VIRGIN so that they can be put on another table; otherwise they would
    // keep the id of a row that is gone. The table's flag is not refreshed, as the row itself is
    // removed next.
    for (const QJsonObject& qr : backend.store().where(kQrCodes, u"current_table_id"_s, call.arg(0))) {
        backend.store().merge(
            kQrCodes, roomText(qr, "id"_L1),
            QJsonObject{{u"current_table_id"_s, QJsonValue::Null}, {u"state"_s, u"VIRGIN"_s}});
    }
    backend.store().remove(kRoomTables, call.arg(0));
    area::pushEvent(backend, call.who.restoId, u"floor_plan_changed"_s,
                    QJsonObject{{u"table_id"_s, call.arg(0)}});
    return reply::noContent();
}

// Opens or cuts online ordering at the locations named, all of the caller's restaurant.
local_http::HttpAnswer setTablesOrdering(DemoBackend& backend, const DemoCall& call, bool bulk) {
    // Asks for the products.manage right, unlike the other changes in this area, which go through
    // refuseUnlessManager.
    if (auto refused = area::refuseWithout(backend, call, u"products.manage"_s)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    // The type is checked strictly because toBool() turns a missing key or a string into false,
    // which would cut ordering by accident.
    if (!body.value("ordering_enabled"_L1).isBool()) {
        return reply::invalid({{u"ordering_enabled"_s, u"Valeur attendue : vrai ou faux."_s}});
    }
    QStringList ids;
    if (bulk) {
        for (const QJsonValue& id : body.value("table_ids"_L1).toArray()) {
            ids.append(id.toString());
        }
    } else {
        ids.append(roomText(body, "table_id"_L1));
    }
    // Every id is checked before the first write, so one unknown location in a bulk request leaves
    // the others unchanged. An empty bulk list changes nothing and still succeeds.
    for (const QString& id : ids) {
        if (!ownTable(backend, call, id)) {
            return reply::error(404, u"Emplacement introuvable."_s, u"TABLE_NOT_FOUND"_s);
        }
    }
    const bool enabled = body.value("ordering_enabled"_L1).toBool();
    for (const QString& id : ids) {
        // The reason follows the switch: MANUAL when ordering is cut, null when it is opened, so
        // no old reason stays on an open location.
        backend.store().merge(kRoomTables, id,
                              QJsonObject{{u"ordering_enabled"_s, enabled},
                                          {u"ordering_block_reason"_s, enabled ? QJsonValue(QJsonValue::Null)
                                                                               : QJsonValue(u"MANUAL"_s)}});
        area::pushEvent(backend, call.who.restoId, u"table_status_changed"_s,
                        QJsonObject{{u"table_id"_s, id}});
    }
    return reply::noContent();
}

// The table is checked first, which tells an unknown location (404) from one that has no codes (an
// empty list).
local_http::HttpAnswer qrCodesOfTable(DemoBackend& backend, const DemoCall& call) {
    if (!ownTable(backend, call, call.arg(0))) {
        return reply::error(404, u"Emplacement introuvable."_s, u"TABLE_NOT_FOUND"_s);
    }
    QJsonArray out;
    for (const QJsonObject& qr : backend.store().where(kQrCodes, u"current_table_id"_s, call.arg(0))) {
        out.append(qrRecord(backend.store(), qr));
    }
    return reply::json(out);
}

}  // namespace

void addRoomArea(DemoBackend& backend) {
    // The handlers run after this function has returned, so each captures this pointer. The
    // backend must stay at the same address for as long as its routes can be called.
    DemoBackend* b = &backend;
    // Routes that change data are registered with Access::Person; the reads and the PDF print use
    // Access::Signed. The handlers add their own checks of rights and restaurant on top. The {} in
    // a path is what they read as call.arg(0).
    backend.route("POST", u"/tables"_s, Access::Person,
                  [b](const DemoCall& call) { return createTable(*b, call); });
    backend.route("GET", u"/qr-codes/by-resto/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return listQrCodes(*b, call); });
    backend.route("GET", u"/qr-codes/stats/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return qrStats(*b, call); });
    backend.route("POST", u"/qr-codes/generate"_s, Access::Person,
                  [b](const DemoCall& call) { return generateQrCodes(*b, call); });
    backend.route("POST", u"/qr-codes/assign"_s, Access::Person,
                  [b](const DemoCall& call) { return assignQrCodes(*b, call); });
    backend.route("POST", u"/qr-codes/unassign"_s, Access::Person,
                  [b](const DemoCall& call) { return unassignQrCodes(*b, call); });
    backend.route("GET", u"/qr-codes/by-table/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return qrCodesOfTable(*b, call); });
    // One handler serves the three actions. The word is captured by value, since the loop variable
    // is gone by the time a request arrives, and the same word forms the end of the path.
    for (const QString& action : {u"archive"_s, u"lost"_s, u"rotate-token"_s}) {
        backend.route("POST", u"/qr-codes/{}/"_s + action, Access::Person,
                      [b, action](const DemoCall& call) { return qrLifecycle(*b, call, action); });
    }
    backend.route("POST", u"/qr-codes/replace"_s, Access::Person,
                  [b](const DemoCall& call) { return replaceQrCode(*b, call); });
    backend.route("POST", u"/qr-codes/scan-and-assign"_s, Access::Person,
                  [b](const DemoCall& call) { return scanAndAssignQrCode(*b, call); });
    backend.route("POST", u"/qr-codes/print/pdf"_s, Access::Signed,
                  [b](const DemoCall& call) { return printQrCodes(*b, call); });

    // The establishment's set-up of its locations (the lists are the till's, in pos_area).
    backend.route("GET", u"/tables/stats/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return tableStats(*b, call); });
    // The single and bulk routes share a handler; the last argument decides whether it reads
    // table_id or the table_ids array.
    backend.route("PATCH", u"/tables/ordering-enabled"_s, Access::Person,
                  [b](const DemoCall& call) { return setTablesOrdering(*b, call, false); });
    backend.route("PATCH", u"/tables/bulk-ordering-enabled"_s, Access::Person,
                  [b](const DemoCall& call) { return setTablesOrdering(*b, call, true); });
    backend.route("GET", u"/tables/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return tableById(*b, call); });
    backend.route("PUT", u"/tables/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateTable(*b, call); });
    backend.route("DELETE", u"/tables/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteTable(*b, call); });
}

}  // namespace tavik::demo
