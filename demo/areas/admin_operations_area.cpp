// The publisher's operations: creating a client restaurant with its owner, the platform's health,
// the prospects of the public site, the accounting outbox of every restaurant, the publisher's own
// team, and the publisher information's edits. Only the publisher's team is served; the team
// page only to its super-administrator.

#include "areas/archive_chain.h"
#include "areas/area_support.h"
#include "areas/compta_en_suspens.h"
#include "areas/demo_areas.h"
#include "areas/nightly_jobs.h"
#include "backend/demo_secrets.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

// Runs the publisher's operations on the demo store: opening a restaurant with its owner's
// account, the health snapshot, the leads, the accounting outbox, the publisher's team and its
// public information. Each handler checks its input first, writes after, and answers with what it
// stored. The access check is not in the handlers but in two wrappers, opsPublisherOnly and
// opsSuperAdminOnly, applied where the routes are registered. Rows read from the store are copies,
// so a change counts only once it is put back with replace(). A new team member takes two steps: a
// request that holds a code, then its confirmation, which creates the account.
const QString kOpsUsers = u"users"_s;
// A restaurant has one row here for the publisher's list and one in restos for its own running,
// both under the same id.
const QString kOpsAdminRestos = u"admin_restos"_s;
const QString kOpsRestos = u"restos"_s;
const QString kOpsLeads = u"admin_leads"_s;
const QString kOpsOutbox = u"admin_outbox"_s;
// Requests are kept after they are confirmed or cancelled; their status tells which ones are still
// open.
const QString kOpsTeamRequests = u"admin_team_requests"_s;

// Returns the refusal, or nothing when the caller may go on. The publisher check runs first, so an
// outsider gets that refusal and only a member of the team can get SUPER_ADMIN_REQUIRED.
std::optional<local_http::HttpAnswer> opsRefuseUnlessSuperAdmin(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseUnlessPublisher(backend, call)) {
        return refused;
    }
    // The right is read from the stored user at each call, so a change of the flag takes effect at
    // the next request. A caller whose row is gone is refused too.
    const std::optional<QJsonObject> user = backend.store().find(kOpsUsers, call.who.userId);
    if (!user || !user->value(u"is_super_admin"_s).toBool()) {
        return reply::error(403, u"Action réservée au CEO Tavik."_s, u"SUPER_ADMIN_REQUIRED"_s);
    }
    return std::nullopt;
}

// A key that is missing or does not hold a text gives an empty text, so callers need a single test
// for "not filled in".
QString opsTrimmedOf(const QJsonObject& object, const QString& key) {
    return object.value(key).toString().trimmed();
}

// Looks through all users, those switched off and the publisher's team included, since one address
// stands for one account. Case is ignored; blanks are not, so the caller passes the address
// trimmed.
bool opsEmailTaken(DemoBackend& backend, const QString& email) {
    for (const QJsonObject& user : backend.store().rows(kOpsUsers)) {
        if (user.value(u"email"_s).toString().compare(email, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A temporary password as the server generates it: letters, digits and a sign.
QString opsTemporaryPassword() {
    // Leaves out I, O, l, 0 and 1, which are easily taken for one another when a password is read
    // out or copied by hand.
    static const QString letters = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789"_s;
    QString password;
    for (int i = 0; i < 12; ++i) {
        // The upper bound of the draw is excluded, so the index always falls within the set.
        password.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
    }
    // The fixed ending makes sure that there is a digit and a sign whatever was drawn; the
    // password has 14 characters in all.
    return password + u"!7"_s;
}

// Creates three rows: the restaurant, its entry in the publisher's list and the owner's account.
// Every check comes before the first insert, because nothing here undoes a row once it is stored.
local_http::HttpAnswer opsCreateResto(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QJsonObject resto = body.value(u"resto"_s).toObject();
    const QJsonObject patron = body.value(u"patron"_s).toObject();
    QList<FieldError> errors;
    area::requireText(resto, u"nom"_s, errors);
    area::requireText(resto, u"adresse"_s, errors);
    // The owner's fields are reported under "patron." and their name, as in "patron.email", so the
    // form can tell them from the restaurant's own fields.
    for (const QString& key : {u"first_name"_s, u"last_name"_s, u"email"_s}) {
        if (opsTrimmedOf(patron, key).isEmpty()) {
            errors.append({u"patron."_s + key, u"Champ requis."_s});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const QString email = opsTrimmedOf(patron, u"email"_s);
    if (opsEmailTaken(backend, email)) {
        return reply::error(409, u"Un compte utilise déjà cet email."_s, u"USER_EMAIL_ALREADY_EXISTS"_s);
    }
    // The SIRET may be left out, and restaurants without one do not clash with each other. One
    // that is given must match no other in the publisher's list.
    const QString siret = opsTrimmedOf(resto, u"siret"_s);
    for (const QJsonObject& existing : backend.store().rows(kOpsAdminRestos)) {
        if (!siret.isEmpty() && existing.value(u"siret"_s).toString() == siret) {
            return reply::error(409, u"SIRET déjà utilisé."_s, u"RESTO_SIRET_ALREADY_EXISTS"_s);
        }
    }
    // A group exists only through the restaurants that carry its id. An id that is given must
    // therefore be found on one of them, and the group's name is taken from there.
    QString groupe = opsTrimmedOf(body, u"id_groupe"_s);
    QString groupeNom;
    if (!groupe.isEmpty()) {
        const std::optional<QJsonObject> member =
            backend.store().firstWhere(kOpsAdminRestos, u"id_groupe"_s, groupe);
        if (!member) {
            return reply::error(404, u"Groupe introuvable."_s, u"GROUPE_NOT_FOUND"_s);
        }
        groupeNom = member->value(u"groupe_nom"_s).toString();
    }
    const QString now = area::isoTime(backend.now());
    const QJsonValue none;
    // Turns an optional field left blank into null, so that the row does not hold an empty text
    // where there is no value.
    const auto text = [&resto](const QString& key) -> QJsonValue {
        const QString value = opsTrimmedOf(resto, key);
        return value.isEmpty() ? QJsonValue() : QJsonValue(value);
    };
    // The restaurant begins active but closed, with online ordering off and no payment account.
    QJsonObject restoRow{{u"nom"_s, opsTrimmedOf(resto, u"nom"_s)},
                         {u"adresse"_s, opsTrimmedOf(resto, u"adresse"_s)},
                         {u"ville"_s, text(u"ville"_s)},
                         {u"is_open"_s, false},
                         {u"is_active"_s, true},
                         {u"telephone"_s, text(u"telephone"_s)},
                         {u"email"_s, text(u"email"_s)},
                         {u"siret"_s, text(u"siret"_s)},
                         {u"siren"_s, text(u"siren"_s)},
                         {u"online_ordering_enabled"_s, false},
                         {u"online_ordering_disabled_reason"_s, none},
                         {u"stripe_connected_account_id"_s, none},
                         {u"stripe_details_submitted"_s, false},
                         {u"stripe_charges_enabled"_s, false},
                         {u"stripe_payouts_enabled"_s, false},
                         {u"stripe_default_currency"_s, none},
                         {u"stripe_onboarding_completed_at"_s, none},
                         {u"created_at"_s, now},
                         {u"updated_at"_s, now},
                         {u"client_cancel_requires_validation"_s, false},
                         {u"is_estimation_for_client_enabled"_s, false},
                         {u"is_notify_client_by_sms_enabled"_s, false},
                         {u"auto_desactivate_stock_if_epuise"_s, false}};
    // The row that comes back carries the id given by the store, which the group, the publisher's
    // entry and the owner's account all need. This insert therefore has to come first.
    restoRow = backend.store().insert(kOpsRestos, restoRow);
    const QString restoId = restoRow.value(u"id"_s).toString();
    // Without a group the restaurant founds its own, named after itself. It could not be done
    // earlier, as the group's id is built from the restaurant's.
    if (groupe.isEmpty()) {
        groupe = u"groupe-"_s + restoId;
        groupeNom = opsTrimmedOf(resto, u"nom"_s);
    }
    const QString patronName =
        opsTrimmedOf(patron, u"first_name"_s) + u' ' + opsTrimmedOf(patron, u"last_name"_s);
    // The id is set here and not left to the store: the back office uses it to find the
    // restaurant's own rows. The zero activity is a starting value, replaced at each read by
    // computed figures, and the null verification date stays until a first run by hand.
    backend.store().insert(
        kOpsAdminRestos, QJsonObject{{u"id"_s, restoId},
                                     {u"nom"_s, restoRow.value(u"nom"_s)},
                                     {u"siret"_s, restoRow.value(u"siret"_s)},
                                     {u"id_groupe"_s, groupe},
                                     {u"groupe_nom"_s, groupeNom},
                                     {u"patron"_s, QJsonObject{{u"nom"_s, patronName}, {u"email"_s, email}}},
                                     {u"activite"_s, QJsonObject{{u"ca_30j_eur"_s, 0},
                                                                 {u"tickets_30j"_s, 0},
                                                                 {u"derniere_connexion_at"_s, none},
                                                                 {u"devices"_s, QJsonArray{}}}},
                                     {u"conformite"_s, QJsonObject{{u"chaine_integre"_s, none},
                                                                   {u"dernier_bloc_sha"_s, none},
                                                                   {u"derniere_archive_at"_s, none},
                                                                   {u"derniere_verif_at"_s, none}}},
                                     {u"created_at"_s, now}});
    // Kept in clear just long enough to be put in the answer; the account's row gets the sealed
    // form. It cannot be read back from the row later, so the answer is where the publisher gets
    // it.
    const QString password = opsTemporaryPassword();
    // id_resto ties the owner to the new restaurant, and the two publisher flags are false, so the
    // account opens none of the publisher's pages and its sign-ins count in the restaurant's
    // activity.
    const QJsonObject user = backend.store().insert(
        kOpsUsers, QJsonObject{{u"first_name"_s, opsTrimmedOf(patron, u"first_name"_s)},
                               {u"last_name"_s, opsTrimmedOf(patron, u"last_name"_s)},
                               {u"role"_s, u"PATRON"_s},
                               {u"is_active"_s, true},
                               {u"is_tavik_staff"_s, false},
                               {u"is_super_admin"_s, false},
                               {u"must_change_password"_s, false},
                               {u"allowed_channels"_s, QJsonArray{u"SERVICE"_s, u"BAR"_s, u"CUISINE"_s}},
                               {u"email"_s, email},
                               {u"id_resto"_s, restoId},
                               {u"phone"_s, none},
                               {u"hire_date"_s, none},
                               {u"notes"_s, none},
                               {u"created_at"_s, now},
                               {u"updated_at"_s, now},
                               {u"_password"_s, backend.sealSecret(password)}});
    return reply::json(QJsonObject{{u"resto_id"_s, restoId},
                                   {u"patron_id"_s, user.value(u"id"_s)},
                                   {u"patron_email"_s, email},
                                   {u"patron_temporary_password"_s, password}},
                       201);
}

// Builds the page in three steps: the dates of the jobs, the count of intact chains, then the
// status of the nightly check, which depends on that count.
local_http::HttpAnswer opsHealth(DemoBackend& backend) {
    // Without a seeded snapshot it starts from an empty object: the list of jobs is then empty,
    // but the counts and the time are still given.
    QJsonObject snapshot = backend.store().find(u"admin_health"_s, u"snapshot"_s).value_or(QJsonObject{});
    snapshot.remove(u"id"_s);
    // The jobs' runs count from the demo's start: the last ones before it, the next ones after.
    // A job runs again at the interval between those two: once its next run has come, the run
    // after is the next one, so that a next run is never in the past.
    QJsonArray crons;
    for (const QJsonValue& value : snapshot.value(u"crons"_s).toArray()) {
        QJsonObject cron = value.toObject();
        // Worked out while the job still has its seeded offsets in minutes; they are taken out
        // just after, as the page shows dates in their place.
        const nightly_jobs::Runs runs = nightly_jobs::runsOf(backend, cron);
        cron.remove(u"last_run_minutes_before_start"_s);
        cron.remove(u"next_run_minutes_after_start"_s);
        // A run that has no date becomes null, so both keys are present in each job.
        const auto iso = [](const std::optional<QDateTime>& at) {
            return at ? QJsonValue(area::isoTime(*at)) : QJsonValue(QJsonValue::Null);
        };
        cron.insert(u"last_run_at"_s, iso(runs.last));
        cron.insert(u"next_run_at"_s, iso(runs.next));
        crons.append(cron);
    }

    // The chains checked: each restaurant's sealed archives as they stand, else what its conformity
    // record says (a restaurant with neither has nothing to break).
    int intact = 0;
    int total = 0;
    for (const QJsonObject& resto : backend.store().rows(kOpsAdminRestos)) {
        ++total;
        // An unknown state counts as intact, so a restaurant with nothing to check does not turn
        // the nightly check to FAILED.
        intact +=
            archive_chain::etat(backend, resto.value(u"id"_s).toString()).integre.value_or(true) ? 1 : 0;
    }
    // The nightly chain check says what it found.
    for (qsizetype i = 0; i < crons.size(); ++i) {
        // The element is read as a copy and so has to be put back once changed. This second pass
        // is needed because the counts were not known when the jobs were listed.
        QJsonObject cron = crons[i].toObject();
        if (cron.value(u"name"_s).toString() == u"Vérification des chaînes") {
            // A single broken chain is enough: 11 intact out of 12 gives FAILED. The seeded status
            // of this job is always overwritten, while the other jobs keep theirs.
            cron.insert(u"status"_s, intact == total ? u"OK"_s : u"FAILED"_s);
            crons[i] = cron;
        }
    }
    // Has to come after the status is set: the object takes the array as it is now, and later
    // changes to it would not show.
    snapshot.insert(u"crons"_s, crons);
    snapshot.insert(u"snapshot_at"_s, area::isoTime(backend.now()));
    snapshot.insert(u"chaines_integres"_s, intact);
    snapshot.insert(u"chaines_total"_s, total);
    return reply::json(snapshot);
}

local_http::HttpAnswer opsLeadsPage(DemoBackend& backend, const DemoCall& call) {
    const QString statut = call.query(u"statut"_s);
    const QString from = call.query(u"date_from"_s);
    const QString to = call.query(u"date_to"_s);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    // A missing limit parses as 0 and is raised to 1; above 100 it is cut to 100.
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 100);
    QList<QJsonObject> matching;
    for (const QJsonObject& lead : backend.store().rows(kOpsLeads)) {
        // The first ten characters of an ISO date are its day. Days written so sort as text in the
        // order of time, so the bounds can be compared without parsing.
        const QString day = lead.value(u"created_at"_s).toString().left(10);
        // Each filter applies only when it is given, and both bounds are included: with the same
        // day as start and end, the leads of that day are listed.
        if ((!statut.isEmpty() && lead.value(u"status"_s).toString() != statut) ||
            (!from.isEmpty() && day < from) || (!to.isEmpty() && day > to)) {
            continue;
        }
        matching.append(lead);
    }
    // Newest first. The sort is stable, so leads of the same instant keep the store's order and do
    // not move from one page to the next.
    std::stable_sort(matching.begin(), matching.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"created_at"_s).toString() > b.value(u"created_at"_s).toString();
    });
    QJsonArray items;
    for (int i = offset; i < matching.size() && i < offset + limit; ++i) {
        items.append(matching.at(i));
    }
    // The total counts the leads that pass the filters, not those of the page, so the number of
    // pages can be worked out.
    return reply::json(QJsonObject{{u"items"_s, items}, {u"total_count"_s, int(matching.size())}});
}

local_http::HttpAnswer opsSetLeadStatus(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> lead = backend.store().find(kOpsLeads, call.arg(0));
    if (!lead) {
        return reply::error(404, u"Demande introuvable."_s, u"LEAD_NOT_FOUND"_s);
    }
    const QString status = call.body().value(u"status"_s).toString();
    // Only these two values are taken, in this exact case; a missing status reads as empty and is
    // refused as well.
    if (status != u"NEW" && status != u"HANDLED") {
        return reply::invalid({{u"status"_s, u"Statut inconnu."_s}});
    }
    const std::optional<QJsonObject> user = backend.store().find(kOpsUsers, call.who.userId);
    const bool handled = status == u"HANDLED";
    lead->insert(u"status"_s, status);
    // Date and name go with the status: HANDLED sets both, and going back to NEW clears both, so
    // that a reopened lead does not show who once handled it.
    lead->insert(u"handled_at"_s, handled ? QJsonValue(area::isoTime(backend.now())) : QJsonValue());
    // The name is stored as a text and not as a link to the user, so it stays as it was if the
    // account changes. It is null when the caller's row is not found.
    lead->insert(u"handled_by_name"_s, handled && user
                                           ? QJsonValue(user->value(u"first_name"_s).toString() + u' ' +
                                                        user->value(u"last_name"_s).toString())
                                           : QJsonValue());
    backend.store().replace(kOpsLeads, *lead);
    return reply::json(*lead);
}

QJsonObject opsOutboxStats(DemoBackend& backend) {
    // Each entry adds to one counter at most, and the total is the sum of the four, so an entry in
    // any other status is in none of the figures.
    int pending = 0, inProgress = 0, done = 0, failed = 0;
    for (const QJsonObject& e : backend.store().rows(kOpsOutbox)) {
        const QString status = e.value(u"status"_s).toString();
        pending += status == u"PENDING" ? 1 : 0;
        inProgress += status == u"IN_PROGRESS" ? 1 : 0;
        done += status == u"DONE" ? 1 : 0;
        failed += status == u"FAILED" ? 1 : 0;
    }
    return {{u"pending"_s, pending},
            {u"in_progress"_s, inProgress},
            {u"done"_s, done},
            {u"failed"_s, failed},
            {u"total"_s, pending + inProgress + done + failed}};
}

// A posting as the publisher reads it: named after its restaurant (the answer leaves out the
// seed's own keys, as every answer does).
QJsonObject opsOutboxOut(DemoBackend& backend, QJsonObject entry) {
    // The entry is a copy, so the name is added to the answer only. When the restaurant is not
    // found the entry goes out without it and is not dropped.
    if (const auto resto = backend.store().find(kOpsRestos, entry.value(u"id_resto"_s).toString())) {
        entry.insert(u"resto_nom"_s, resto->value(u"nom"_s));
    }
    return entry;
}

// Unlike the leads, the answer is a plain list without a total; the counts come from the stats
// route.
local_http::HttpAnswer opsOutboxPage(DemoBackend& backend, const DemoCall& call) {
    const QString status = call.query(u"status"_s);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 100);
    QList<QJsonObject> matching;
    for (const QJsonObject& e : backend.store().rows(kOpsOutbox)) {
        if (status.isEmpty() || e.value(u"status"_s).toString() == status) {
            matching.append(e);
        }
    }
    // Oldest first, the same order in which opsProcessBatch() takes them, so the PENDING list
    // shows what the next batch will try.
    std::stable_sort(matching.begin(), matching.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"created_at"_s).toString() < b.value(u"created_at"_s).toString();
    });
    QJsonArray items;
    for (int i = offset; i < matching.size() && i < offset + limit; ++i) {
        items.append(opsOutboxOut(backend, matching.at(i)));
    }
    return reply::json(items);
}

local_http::HttpAnswer opsProcessBatch(DemoBackend& backend, const DemoCall& call) {
    // The size of one batch, from 1 to 100; a missing or unreadable size gives 1.
    const int size = std::clamp(call.query(u"batch_size"_s).toInt(), 1, 100);
    // Only PENDING entries are taken. A FAILED one is not tried again by a batch and needs the
    // retry route.
    QList<QJsonObject> waiting = backend.store().where(kOpsOutbox, u"status"_s, u"PENDING"_s);
    std::stable_sort(waiting.begin(), waiting.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"created_at"_s).toString() < b.value(u"created_at"_s).toString();
    });
    int processed = 0, succeeded = 0, failed = 0;
    // Runs over a copy of the waiting entries, so the attempts can change the store without
    // disturbing the loop. With 7 waiting and a size of 5, the 5 oldest are tried; a size above
    // the count takes them all.
    for (const QJsonObject& entry : waiting.mid(0, size)) {
        ++processed;
        // The outcome is read from the entry that the attempt gives back. Anything but DONE counts
        // as failed, so processed is always the sum of the other two.
        const bool done = compta_en_suspens::tenter(backend, entry).value(u"status"_s).toString() == u"DONE";
        succeeded += done ? 1 : 0;
        failed += done ? 0 : 1;
    }
    return reply::json(
        QJsonObject{{u"processed"_s, processed}, {u"succeeded"_s, succeeded}, {u"failed"_s, failed}});
}

// Members who are switched off stay in the list, as that is where they can be switched on again.
// Of the requests only the open ones are shown.
QJsonObject opsTeamList(DemoBackend& backend) {
    QJsonArray members;
    for (const QJsonObject& user : backend.store().rows(kOpsUsers)) {
        if (user.value(u"is_tavik_staff"_s).toBool()) {
            members.append(user);
        }
    }
    QJsonArray pending;
    for (const QJsonObject& request : backend.store().where(kOpsTeamRequests, u"status"_s, u"PENDING"_s)) {
        pending.append(request);
    }
    return {{u"members"_s, members}, {u"pending_requests"_s, pending}};
}

QString opsConfirmationCode() {
    // The upper bound is excluded, so the code runs from 100000 to 999999: always six digits, with
    // no leading zero to lose.
    return QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
}

// First step of adding a member: it stores a request and a code, but no account.
// opsConfirmTeamRequest() creates the account once the code is given back.
local_http::HttpAnswer opsCreateTeamRequest(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    for (const QString& key : {u"email"_s, u"first_name"_s, u"last_name"_s}) {
        area::requireText(body, key, errors);
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const QString email = opsTrimmedOf(body, u"email"_s);
    if (opsEmailTaken(backend, email)) {
        return reply::error(409, u"Email déjà utilisé."_s, u"ADMIN_TEAM_EMAIL_ALREADY_USED"_s);
    }
    // Only open requests block an address. After a cancelled one a new request can be made, and a
    // confirmed one is already caught by the check on users.
    for (const QJsonObject& r : backend.store().where(kOpsTeamRequests, u"status"_s, u"PENDING"_s)) {
        if (r.value(u"email"_s).toString().compare(email, Qt::CaseInsensitive) == 0) {
            return reply::error(409, u"Demande déjà en attente."_s, u"ADMIN_TEAM_REQUEST_ALREADY_PENDING"_s);
        }
    }
    const QString now = area::isoTime(backend.now());
    const QString code = opsConfirmationCode();
    const QJsonObject request = backend.store().insert(
        kOpsTeamRequests, QJsonObject{{u"email"_s, email},
                                      {u"first_name"_s, opsTrimmedOf(body, u"first_name"_s)},
                                      {u"last_name"_s, opsTrimmedOf(body, u"last_name"_s)},
                                      {u"phone"_s, body.value(u"phone"_s)},
                                      {u"notes"_s, body.value(u"notes"_s)},
                                      {u"requested_by_user_id"_s, call.who.userId},
                                      {u"confirmation_sent_at"_s, now},
                                      {u"attempts_count"_s, 0},
                                      {u"status"_s, u"PENDING"_s},
                                      {u"created_user_id"_s, QJsonValue()},
                                      {u"created_at"_s, now},
                                      {u"updated_at"_s, now},
                                      {u"_code"_s, code}});
    // The demo sends no e-mail: the code the CEO would receive is written to the log.
    qInfo().noquote() << "Tavik team request" << request.value(u"id"_s).toString() << "for" << email
                      << "- confirmation code:" << code;
    return reply::json(request, 201);
}

// Second step: compares the code and, when it is right, creates the account and closes the
// request. The request is a local copy, so each way out that changes it saves it before answering.
local_http::HttpAnswer opsConfirmTeamRequest(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> request = backend.store().find(kOpsTeamRequests, call.arg(0));
    if (!request) {
        return reply::error(404, u"Demande introuvable."_s, u"ADMIN_TEAM_REQUEST_NOT_FOUND"_s);
    }
    // A request serves once: when it is confirmed or cancelled, even the right code gets 409.
    if (request->value(u"status"_s).toString() != u"PENDING") {
        return reply::error(409, u"Demande plus en attente."_s, u"ADMIN_TEAM_REQUEST_NOT_PENDING"_s);
    }
    const QString now = area::isoTime(backend.now());
    // Both sides are compared as texts. A code sent as a JSON number reads as empty and counts as
    // a wrong attempt.
    if (call.body().value(u"code"_s).toString() != request->value(u"_code"_s).toString()) {
        const int attempts = request->value(u"attempts_count"_s).toInt() + 1;
        request->insert(u"attempts_count"_s, attempts);
        request->insert(u"updated_at"_s, now);
        // The fifth wrong code cancels the request: with four already counted, the next one makes
        // 5 and closes it. Earlier ones only raise the count.
        if (attempts >= 5) {
            request->insert(u"status"_s, u"CANCELLED"_s);
            backend.store().replace(kOpsTeamRequests, *request);
            return reply::error(400, u"Tentatives épuisées."_s, u"ADMIN_TEAM_REQUEST_CANCELLED"_s);
        }
        backend.store().replace(kOpsTeamRequests, *request);
        return reply::error(400, u"Code incorrect."_s, u"ADMIN_TEAM_CODE_INVALID"_s);
    }
    // A member of the publisher's team belongs to no restaurant, hence the null id_resto. He is
    // never created as super-administrator, and he is marked to change his password.
    const QJsonObject user = backend.store().insert(
        kOpsUsers, QJsonObject{{u"first_name"_s, request->value(u"first_name"_s)},
                               {u"last_name"_s, request->value(u"last_name"_s)},
                               {u"role"_s, u"MANAGER"_s},
                               {u"is_active"_s, true},
                               {u"is_tavik_staff"_s, true},
                               {u"is_super_admin"_s, false},
                               {u"must_change_password"_s, true},
                               {u"allowed_channels"_s, QJsonArray{u"SERVICE"_s}},
                               {u"email"_s, request->value(u"email"_s)},
                               {u"id_resto"_s, QJsonValue()},
                               {u"phone"_s, request->value(u"phone"_s)},
                               {u"hire_date"_s, QJsonValue()},
                               {u"notes"_s, QJsonValue()},
                               {u"created_at"_s, now},
                               {u"updated_at"_s, now},
                               {u"_password"_s, backend.sealSecret(opsTemporaryPassword())}});
    request->insert(u"status"_s, u"CONFIRMED"_s);
    // Links the closed request to the account it gave, which is why the user is stored before the
    // request.
    request->insert(u"created_user_id"_s, user.value(u"id"_s));
    request->insert(u"updated_at"_s, now);
    backend.store().replace(kOpsTeamRequests, *request);
    return reply::json(QJsonObject{{u"request"_s, *request}, {u"user"_s, user}});
}

local_http::HttpAnswer opsSetMemberActive(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> user = backend.store().find(kOpsUsers, call.arg(0));
    if (!user) {
        return reply::error(404, u"Utilisateur introuvable."_s, u"ADMIN_TEAM_USER_NOT_FOUND"_s);
    }
    // The order of the refusals decides which one is seen: the super-administrator who aims at his
    // own account gets CANNOT_MODIFY_SELF, not the refusal for a super-administrator.
    if (user->value(u"id"_s).toString() == call.who.userId) {
        return reply::error(400, u"Votre propre compte."_s, u"ADMIN_TEAM_CANNOT_MODIFY_SELF"_s);
    }
    // Restaurant accounts share the same collection, so this check keeps the route from switching
    // off a client's user.
    if (!user->value(u"is_tavik_staff"_s).toBool()) {
        return reply::error(400, u"Pas un employé Tavik."_s, u"ADMIN_TEAM_TARGET_NOT_STAFF"_s);
    }
    if (user->value(u"is_super_admin"_s).toBool()) {
        return reply::error(400, u"Compte CEO."_s, u"ADMIN_TEAM_TARGET_SUPER_ADMIN"_s);
    }
    // Only a JSON true switches the member on; any other value, or none, reads as false and
    // switches him off.
    user->insert(u"is_active"_s, call.body().value(u"is_active"_s).toBool());
    user->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kOpsUsers, *user);
    return reply::json(*user);
}

local_http::HttpAnswer opsSaveTavikInfos(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QJsonObject editeur = body.value(u"editeur"_s).toObject();
    // The SIREN is written in groups of three ("912 845 337"): its spaces are not characters of it.
    QString siren = editeur.value(u"siren"_s).toString();
    // Only this copy loses its blanks, for the length check: "912 845 337" has 11 characters and
    // counts as 9. What is stored is the text as typed.
    siren.remove(u' ');
    if (siren.size() > 9) {
        return reply::invalid({{u"editeur.siren"_s, u"9 caractères maximum."_s}});
    }
    QList<FieldError> errors;
    const QJsonArray changelog = body.value(u"changelog"_s).toArray();
    for (int i = 0; i < changelog.size(); ++i) {
        if (changelog.at(i).toObject().value(u"version"_s).toString().trimmed().isEmpty()) {
            // The error names the entry by its place from 0, so a third entry without a version is
            // reported as "changelog.2.version".
            errors.append({u"changelog.%1.version"_s.arg(i), u"Version requise."_s});
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The record is built anew from the two parts of the body and replaces the old one whole: a
    // part that is left out is stored empty, not kept from before.
    QJsonObject infos{{u"id"_s, u"tavik"_s}, {u"editeur"_s, editeur}, {u"changelog"_s, changelog}};
    if (!backend.store().replace(u"tavik_infos"_s, infos)) {
        backend.store().insert(u"tavik_infos"_s, infos);
    }
    // The id serves only to find the single row again, so it is taken out of the answer once the
    // row is stored.
    infos.remove(u"id"_s);
    return reply::json(infos);
}

// Puts the publisher check in front of a handler, which then runs only for callers who passed and
// need not check again. Taken as a template, it accepts plain functions and lambdas alike, and
// keeps its own copy of them.
template <typename F>
DemoHandler opsPublisherOnly(DemoBackend* b, F handler) {
    return [b, handler](const DemoCall& call) {
        if (auto refused = area::refuseUnlessPublisher(*b, call)) {
            return *refused;
        }
        return handler(*b, call);
    };
}

// The same wrapping with the stricter check, which already includes the one for the publisher's
// team; the two are not to be stacked.
template <typename F>
DemoHandler opsSuperAdminOnly(DemoBackend* b, F handler) {
    return [b, handler](const DemoCall& call) {
        if (auto refused = opsRefuseUnlessSuperAdmin(*b, call)) {
            return *refused;
        }
        return handler(*b, call);
    };
}

}  // namespace

// Each route is registered through one of the two wrappers, and this is where its access is
// decided: a handler registered without one would serve any signed-in person. The backend has to
// outlive the routes, as they keep a pointer to it.
void addAdminOperationsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", u"/admin/restos"_s, Access::Person, opsPublisherOnly(b, opsCreateResto));
    // The lambda only drops the call, which opsHealth() does not take, to fit the form that the
    // wrapper expects.
    backend.route("GET", u"/admin/health"_s, Access::Person,
                  opsSuperAdminOnly(b, [](DemoBackend& d, const DemoCall&) { return opsHealth(d); }));
    backend.route("GET", u"/admin/leads"_s, Access::Person, opsPublisherOnly(b, opsLeadsPage));
    backend.route("PATCH", u"/admin/leads/{}"_s, Access::Person, opsPublisherOnly(b, opsSetLeadStatus));
    // Any member of the team can mark a lead, but only the super-administrator can delete one.
    // Deleting it a second time finds nothing and gets 404.
    backend.route("DELETE", u"/admin/leads/{}"_s, Access::Person,
                  opsSuperAdminOnly(b, [](DemoBackend& d, const DemoCall& call) {
                      return d.store().remove(kOpsLeads, call.arg(0))
                                 ? reply::json(QJsonObject{}, 200)
                                 : reply::error(404, u"Demande introuvable."_s, u"LEAD_NOT_FOUND"_s);
                  }));
    backend.route("GET", u"/admin/outbox/"_s, Access::Person, opsPublisherOnly(b, opsOutboxPage));
    backend.route(
        "GET", u"/admin/outbox/stats"_s, Access::Person,
        opsPublisherOnly(b, [](DemoBackend& d, const DemoCall&) { return reply::json(opsOutboxStats(d)); }));
    backend.route("POST", u"/admin/outbox/process-batch"_s, Access::Person,
                  opsPublisherOnly(b, opsProcessBatch));
    // Tries one entry whatever its status, which is how a FAILED one gets another chance. The
    // answer is the entry after the attempt, so a new failure shows in its status and not as an
    // HTTP error.
    backend.route("POST", u"/admin/outbox/{}/retry"_s, Access::Person,
                  opsPublisherOnly(b, [](DemoBackend& d, const DemoCall& call) {
                      const std::optional<QJsonObject> entry = d.store().find(kOpsOutbox, call.arg(0));
                      if (!entry) {
                          return reply::error(404, u"Écriture introuvable."_s, u"OUTBOX_ENTRY_NOT_FOUND"_s);
                      }
                      return reply::json(opsOutboxOut(d, compta_en_suspens::tenter(d, *entry)));
                  }));
    backend.route(
        "GET", u"/admin/team"_s, Access::Person,
        opsSuperAdminOnly(b, [](DemoBackend& d, const DemoCall&) { return reply::json(opsTeamList(d)); }));
    backend.route("POST", u"/admin/team/requests"_s, Access::Person,
                  opsSuperAdminOnly(b, opsCreateTeamRequest));
    backend.route("POST", u"/admin/team/requests/{}/confirm"_s, Access::Person,
                  opsSuperAdminOnly(b, opsConfirmTeamRequest));
    // The request is marked and not removed. From then on opsConfirmTeamRequest() refuses its
    // code, and its address is free for a new request.
    backend.route("POST", u"/admin/team/requests/{}/cancel"_s, Access::Person,
                  opsSuperAdminOnly(b, [](DemoBackend& d, const DemoCall& call) {
                      std::optional<QJsonObject> request = d.store().find(kOpsTeamRequests, call.arg(0));
                      if (!request) {
                          return reply::error(404, u"Demande introuvable."_s,
                                              u"ADMIN_TEAM_REQUEST_NOT_FOUND"_s);
                      }
                      request->insert(u"status"_s, u"CANCELLED"_s);
                      request->insert(u"updated_at"_s, area::isoTime(d.now()));
                      d.store().replace(kOpsTeamRequests, *request);
                      return reply::json(*request);
                  }));
    backend.route("PATCH", u"/admin/team/{}/active"_s, Access::Person,
                  opsSuperAdminOnly(b, opsSetMemberActive));
    backend.route("PATCH", u"/tavik-infos"_s, Access::Person, opsPublisherOnly(b, opsSaveTavikInfos));
}

}  // namespace tavik::demo
