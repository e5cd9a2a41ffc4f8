// The demo back-end killed in the middle of a service day (SIGKILL) and started again on the
// same database: what it answered is there, nothing is there by halves, the numbering goes on
// and the tokens the till and the back office hold still work.

#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "backend/demo_store.h"
#include "e2e/demo_http.h"
#include "e2e/demo_process.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Ids of the seed's rows: the restaurant, its counter register and the table that stands for the
// counter. The requests send them and the readers below pick their rows by them.
const QString kRestartResto = u"resto-bistrot-halles"_s;
const QString kRestartRegister = u"device-caisse-comptoir"_s;
const QString kRestartCounter = u"comptoir-halles-bar"_s;

// A body that is not a JSON object gives an empty one, so its fields read as empty text or 0 and
// the checks on them decide.
QJsonObject restartObject(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// A new key at each call, so that no two sales are taken for one; a sale sent again has to reuse
// the key it had.
QString restartKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The counter register as the till drives it, over HTTP.
struct Till {
    DemoHttp http;
    // Both tokens are kept, not just the last: after the restart the till asks who its operator is
    // with the device's, then goes on selling with the operator's.
    QString deviceToken;
    QString operatorToken;

    explicit Till(const QUrl& base) : http(base) {}

    // Leaves the operator's token on the client. The assertions return from this method alone, so
    // the caller has to check for a fatal failure, or it would go on without tokens.
    void signIn() {
        http.setToken({});
        const auto [deviceStatus, device] = http.post(
            u"/auth/device/login"_s,
            QJsonObject{{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
        ASSERT_EQ(deviceStatus, 200) << device.toStdString();
        deviceToken = restartObject(device).value("access_token"_L1).toString();
        http.setToken(deviceToken);
        const auto [pinStatus, pin] =
            http.post(u"/auth/device/pin-login"_s, QJsonObject{{u"pin_code"_s, u"432100"_s}});
        ASSERT_EQ(pinStatus, 200) << pin.toStdString();
        operatorToken = restartObject(pin).value("access_token"_L1).toString();
        http.setToken(operatorToken);
    }

    // Empty when the answer is not 200, so the session's id then reads as empty text.
    QJsonObject openSession() {
        const auto [status, body] =
            http.get(u"/caisse/sessions/open/by-device"_s,
                     {{u"id_resto"_s, kRestartResto}, {u"id_device"_s, kRestartRegister}});
        return status == 200 ? restartObject(body) : QJsonObject{};
    }

    // The Z of the open session; its id.
    QString closeSession() {
        // The count sent is the balance the back-end itself expects, read just before, so the
        // drawer closes with what it should hold whatever was sold or refunded in cash meanwhile.
        const QJsonObject session = openSession();
        const auto [status, body] =
            http.post(u"/caisse/sessions/%1/fermer"_s.arg(session.value("id"_L1).toString()),
                      QJsonObject{{u"comptage_fermeture"_s, session.value("solde_theorique"_L1).toDouble()}});
        EXPECT_EQ(status, 200) << body.toStdString();
        return restartObject(body).value("ticket_z"_L1).toObject().value("id"_L1).toString();
    }

    // The float and the opening count are the same amount, so the session starts without a
    // difference. Returns the new session's id.
    QString startSession(double fond) {
        const auto [status, body] =
            http.post(u"/caisse/sessions/ouvrir"_s, QJsonObject{{u"id_resto"_s, kRestartResto},
                                                                {u"id_device"_s, kRestartRegister},
                                                                {u"fond_ouverture"_s, fond},
                                                                {u"comptage_ouverture"_s, fond}});
        EXPECT_EQ(status, 201) << body.toStdString();
        return restartObject(body).value("id"_L1).toString();
    }

    // A coffee sold at the counter and paid; the payment's id.
    QString sell(const QString& means) {
        // Three requests in a row: the first creates the order and its lines, the second opens a
        // payment session on exactly those lines, the third pays that session. The ids come from
        // the answers, so a step that fails leaves the next ones with empty ids and each reports
        // its own status.
        const auto [draftStatus, draft] =
            http.post(u"/contenir/items/encaisser"_s,
                      QJsonObject{{u"id_table"_s, kRestartCounter},
                                  {u"atomic"_s, true},
                                  {u"intent"_s, u"ENCASH"_s},
                                  {u"items"_s, QJsonArray{QJsonObject{{u"id_produit"_s, u"prod-cafe"_s},
                                                                      {u"qty"_s, 1},
                                                                      {u"remarques"_s, QString()},
                                                                      {u"is_menu"_s, false},
                                                                      {u"kind"_s, u"simple"_s}}}}});
        EXPECT_EQ(draftStatus, 201) << draft.toStdString();
        const QString order = restartObject(draft).value("commande_id"_L1).toString();
        const auto [sessionStatus, session] =
            http.post(u"/payment-sessions/"_s,
                      QJsonObject{{u"id_table"_s, kRestartCounter},
                                  {u"id_commande"_s, order},
                                  {u"line_ids"_s, restartObject(draft).value("created_contenir_ids"_L1)},
                                  {u"payment_method"_s, means},
                                  {u"started_from_device_id"_s, kRestartRegister},
                                  {u"origin"_s, u"ETABLISSEMENT"_s},
                                  {u"lock_duration_seconds"_s, 300}});
        EXPECT_EQ(sessionStatus, 201) << session.toStdString();
        // The key is new at each sale, so two coffees paid by the same means stay two payments.
        const auto [payStatus, paid] = http.post(
            u"/paiements/"_s, QJsonObject{{u"payment_session_id"_s, restartObject(session).value("id"_L1)},
                                          {u"id_commande"_s, order},
                                          {u"id_table"_s, kRestartCounter},
                                          {u"id_resto"_s, kRestartResto},
                                          {u"id_device"_s, kRestartRegister},
                                          {u"type_paiement"_s, means},
                                          {u"from_comptoir"_s, true},
                                          {u"pourboire_montant"_s, 0.0},
                                          {u"idempotency_key"_s, restartKey()}});
        EXPECT_EQ(payStatus, 201) << paid.toStdString();
        return restartObject(paid).value("id_paiement"_L1).toString();
    }

    // The whole sale in one request: no order or payment session comes before it. The capture time
    // is read at each call, so a second call with the same key builds a different body; a test
    // that sends a sale again must keep the object.
    static QJsonObject offlineSale(const QString& key) {
        return QJsonObject{
            {u"idempotency_key"_s, key},
            {u"kind"_s, u"NEW_SALE"_s},
            {u"id_resto"_s, kRestartResto},
            {u"type_paiement"_s, u"ESPECES"_s},
            {u"captured_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {u"pourboire_montant"_s, 0.0},
            {u"id_device"_s, kRestartRegister},
            {u"id_table"_s, kRestartCounter},
            {u"items"_s, QJsonArray{QJsonObject{
                             {u"kind"_s, u"simple"_s}, {u"id_produit"_s, u"prod-kir"_s}, {u"qty"_s, 1}}}}};
    }

    // The refund's number.
    QString refund(const QString& paiementId, double amount) {
        // The ticket is named from the payment: "ticket-" and the id sell() returned. The money
        // goes back in cash whatever the sale was paid with.
        const auto [status, body] = http.post(
            u"/remboursements/"_s, QJsonObject{{u"id_ticket_addition"_s, QString(u"ticket-"_s + paiementId)},
                                               {u"montant_rembourse"_s, amount},
                                               {u"ticket_ligne_id"_s, QString()},
                                               {u"moyen_remboursement"_s, u"ESPECES"_s},
                                               {u"motif"_s, u"Café renversé"_s},
                                               {u"id_device"_s, kRestartRegister}});
        EXPECT_EQ(status, 201) << body.toStdString();
        return restartObject(body).value("numero_remboursement"_L1).toString();
    }
};

// What the database file holds, read while no back-end runs on it.
struct Kept {
    QSet<QString> payments;
    QSet<QString> offlineKeys;
    QSet<QString> refunds;
    QSet<QString> zTickets;
    // A list and not a set, so that a number given twice stays twice and can be found by comparing
    // sizes.
    QStringList ticketNumbers;
    // The highest order number of the restaurant, 0 when it has none.
    qint64 lastOrder = 0;
    // The highest Z number of the current fiscal year only, 0 when the year has none yet.
    qint64 lastZ = 0;
    // The register sessions the event journal records as opened.
    QSet<QString> sessionsOpened;
    // Payments in cash whose movement is missing from their register's session: half a request.
    int cashWithoutMovement = 0;

    // Opens the file directly, so the process that wrote it must have ended first. The store is
    // local and gone on return, before the caller starts another process on the same file.
    static Kept read(const QString& file) {
        demo::DemoStore store;
        store.open(file);
        Kept kept;
        // The payment ids that some session has a movement for. They are gathered from all
        // sessions, closed ones too, before the payments are looked at: a cash sale of the morning
        // has its movement in the session closed since.
        QSet<QString> moved;
        for (const QJsonObject& session : store.rows(u"sessions_caisse"_s)) {
            for (const QJsonValue& m : session.value("mouvements"_L1).toArray()) {
                moved.insert(m.toObject().value("source_id"_L1).toString());
            }
        }
        for (const QJsonObject& p : store.where(u"paiements"_s, u"id_resto"_s, kRestartResto)) {
            kept.payments.insert(p.value("id"_L1).toString());
            kept.offlineKeys.insert(p.value("idempotency_key"_L1).toString());
            // Payments without a ticket number are left out: two empty texts in the list would
            // look like one number given twice.
            if (const QString number = p.value("numero_ticket_addition"_L1).toString(); !number.isEmpty()) {
                kept.ticketNumbers.append(number);
            }
            // Only cash taken at the counter register must have a movement here; a card payment,
            // or cash without this device, is not counted.
            if (p.value("type_paiement"_L1).toString() == u"ESPECES" &&
                p.value("id_device"_L1) == kRestartRegister && !moved.contains(p.value("id"_L1).toString())) {
                ++kept.cashWithoutMovement;
            }
        }
        for (const QJsonObject& r : store.rows(u"ventes_remboursements"_s)) {
            kept.refunds.insert(r.value("numero_remboursement"_L1).toString());
        }
        for (const QJsonObject& o : store.where(u"commandes"_s, u"id_resto"_s, kRestartResto)) {
            // The maximum is searched for, so the order in which the store gives its rows does not
            // matter.
            kept.lastOrder = std::max(kept.lastOrder, o.value("numero_commande"_L1).toInteger());
        }
        for (const QJsonObject& event : store.where(u"jef_events"_s, u"id_resto"_s, kRestartResto)) {
            if (event.value("type"_L1).toString() == u"CAISSE_SESSION_OPENED"_s) {
                kept.sessionsOpened.insert(event.value("entity_id"_L1).toString());
            }
        }
        // The Z tickets are numbered within the fiscal year of today's service.
        const int exercice = demo::compta_ledger::jourDeService(QDateTime::currentDateTimeUtc()).year();
        // The ids of all years are kept, but the highest number comes from this fiscal year alone:
        // with last year's at 300 and this year's at 12, the next is 13, and 300 would make the
        // check fail.
        for (const QJsonObject& z : store.where(u"tickets_z"_s, u"id_resto"_s, kRestartResto)) {
            kept.zTickets.insert(z.value("id"_L1).toString());
            if (demo::caisse_rows::fiscalYearOf(z) == exercice) {
                kept.lastZ = std::max(kept.lastZ, z.value("numero"_L1).toInteger());
            }
        }
        return kept;
    }
};

// The part after the last dash: "REMB-2026-0050" gives "0050", which the callers turn into 50.
QString restartSequence(const QString& number) {
    return number.section(u'-', -1);
}

// The day's rows as the back office lists them since `since`: the bill tickets and their stats,
// the refunds and the register sessions; and the Z tickets, the newest hundred.
struct DayLists {
    QMap<QString, QJsonObject> tickets;  // by id
    // -1 stands for a figure the answer did not give, so that it is not mistaken for a day without
    // sales.
    qint64 ticketCount = -1;
    qint64 ticketCents = -1;
    QJsonArray refunds;
    QJsonArray zTickets;
    QSet<QString> sessions;

    // Two readings compare only when they share the same `since`. Each list stops at 100 rows, so
    // the sizes compared after the restart hold as long as the day stays below that; the burst
    // adds 24 sales at most.
    static DayLists read(DemoHttp& owner, const QString& since) {
        DayLists lists;
        const DemoHttp::Query bounds{
            {u"id_resto"_s, kRestartResto}, {u"date_debut"_s, since}, {u"limit"_s, u"100"_s}};
        for (const QJsonValue& t :
             restartObject(owner.get(u"/ticket-addition"_s, bounds).second).value("items"_L1).toArray()) {
            lists.tickets.insert(t.toObject().value("id"_L1).toString(), t.toObject());
        }
        const QJsonObject stats = restartObject(owner.get(u"/ticket-addition/stats"_s, bounds).second);
        lists.ticketCount = stats.value("total_count"_L1).toInteger(-1);
        // Rounded to whole cents, because a sum in euros is not exact in binary: 4.35 * 100 falls
        // just under 435, and cutting it off would give 434. A missing total gives -0.01 * 100 =
        // -1.
        lists.ticketCents = qRound64(stats.value("total_ca_ttc"_L1).toDouble(-0.01) * 100);
        // This route calls its lower bound start_date where the others here say date_debut.
        lists.refunds = restartObject(owner
                                          .get(u"/remboursements/by-resto/%1/search"_s.arg(kRestartResto),
                                               {{u"start_date"_s, since}, {u"limit"_s, u"100"_s}})
                                          .second)
                            .value("items"_L1)
                            .toArray();
        // The Z tickets come as a bare array, not under "items", and without a lower bound in
        // time.
        lists.zTickets =
            QJsonDocument::fromJson(
                owner.get(u"/ticket-z/by-resto/%1"_s.arg(kRestartResto), {{u"limit"_s, u"100"_s}}).second)
                .array();
        // Only the ids are kept: the burst's cash sales can change the amounts of the open session
        // between the two readings, while the set of sessions must stay the same.
        for (const QJsonValue& session :
             restartObject(owner
                               .get(u"/caisse/sessions/historique/by-resto/%1"_s.arg(kRestartResto),
                                    {{u"date_debut"_s, since}, {u"limit"_s, u"100"_s}})
                               .second)
                 .value("items"_L1)
                 .toArray()) {
            lists.sessions.insert(session.toObject().value("id"_L1).toString());
        }
        return lists;
    }
};

// The test plays a day, kills the process during a burst of sales, reads the file while nothing
// runs on it, then starts a second process and goes on with the same clients. Two snapshots are
// compared: `before` against `afterRestart` for what the back office lists, `kept` against `after`
// for what the file holds and for the numbers given next.
TEST(DemoRestartE2e, AKillInTheMiddleOfTheDayLosesNothingAnsweredAndTheNumberingGoesOn) {
    // Declared before the processes, so it is destroyed after them: their destructors stop the
    // programs before the folder is removed.
    QTemporaryDir folder;
    const QString database = folder.filePath(u"restaurant.sqlite"_s);
    // Both starts take these same arguments; that is what puts the second one on the first one's
    // file.
    const QStringList arguments{u"--database"_s, database, u"--receipts"_s, folder.filePath(u"receipts"_s)};

    // The day: the morning's register closed with its Z, a new session, sales in cash and by
    // card, a refund, sales the till took while it was offline.
    DemoProcess first(arguments);
    ASSERT_TRUE(first.start());
    Till till(first.baseUrl());
    ASSERT_NO_FATAL_FAILURE(till.signIn());
    // The owner signed in by e-mail in the back office meanwhile.
    DemoHttp owner(first.baseUrl());
    // Posted by hand and not through the signing-in constructor, which keeps the access token
    // only: the refresh token of this same answer is needed after the restart.
    const auto [ownerStatus, ownerTokens] = owner.post(
        u"/auth/login"_s,
        QJsonObject{{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}});
    ASSERT_EQ(ownerStatus, 200) << ownerTokens.toStdString();
    // The session that is already open must be closed before a new one is opened, so the sales
    // below belong to the new session and the kill falls in it.
    const QString morningZ = till.closeSession();
    const QString session = till.startSession(100.0);
    const QString cash = till.sell(u"ESPECES"_s);
    const QString card = till.sell(u"CARTE_BANCAIRE"_s);
    const QString refund = till.refund(cash, 1.0);
    const QString offlineKey = restartKey();
    // Kept as sent: a till's outbox sends a sale again as it stored it, its capture time with it.
    const QJsonObject offlineSale = Till::offlineSale(offlineKey);
    const auto [offlineStatus, offline] = till.http.post(u"/pos/offline-encaissement"_s, offlineSale);
    ASSERT_EQ(offlineStatus, 201) << offline.toStdString();
    const QString offlineTicket = restartObject(offline).value("numero_ticket_addition"_L1).toString();
    owner.setToken(restartObject(ownerTokens).value("access_token"_L1).toString());
    // Computed once and used for both readings. Taken again after the restart, the bound would
    // have moved forward and could leave out a ticket listed the first time.
    const QString since = QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs);
    const DayLists before = DayLists::read(owner, since);
    for (const QString& paid : {cash, card}) {
        EXPECT_TRUE(before.tickets.contains(u"ticket-"_s + paid)) << paid.toStdString();
    }
    // The click-and-collect orders paid online within the hour have theirs too.
    const auto online = std::count_if(before.tickets.keyBegin(), before.tickets.keyEnd(),
                                      [](const QString& id) { return id.startsWith(u"ticket-pay-cc-"); });
    // With two click-and-collect tickets within the hour, for example, the count must be 4 + 2 =
    // 6.
    EXPECT_EQ(before.ticketCount, 4 + online)
        << "the cash, card and offline sales, and table 1's of this morning";
    EXPECT_EQ(before.refunds.size(), 1);
    EXPECT_TRUE(std::any_of(before.zTickets.begin(), before.zTickets.end(),
                            [&](const QJsonValue& z) { return z.toObject().value("id"_L1) == morningZ; }));

    // Then a burst of offline sales replayed at once, and the process killed as soon as the
    // fifth answer is in: the others were being handled.
    QNetworkAccessManager network;
    QList<QPointer<QNetworkReply>> replies;
    // The sales whose 201 was seen before the kill: these are promises the file must keep.
    // burstKeys holds all those sent, answered or not.
    QSet<QString> answeredKeys;
    QSet<QString> burstKeys;
    bool killed = false;
    // Nothing in this loop waits, so all 24 requests are posted before the first answer is
    // handled: the handlers run once the wait below lets events through.
    for (int i = 0; i < 24; ++i) {
        QNetworkRequest request(QUrl(first.baseUrl().toString() + u"/pos/offline-encaissement"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        request.setRawHeader("Authorization", "Bearer " + till.operatorToken.toUtf8());
        const QString key = restartKey();
        burstKeys.insert(key);
        QNetworkReply* reply = network.post(request, QJsonDocument(Till::offlineSale(key)).toJson());
        QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, key] {
            // An answer handled after the kill is not added, even a 201, so the set stays at five.
            // Its sale may well be in the file, which is why what was kept is counted from the
            // file later.
            if (!killed && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 201) {
                answeredKeys.insert(key);
                if (answeredKeys.size() == 5) {
                    // Set before the kill, which itself waits for the process to end, so that no
                    // answer is counted from that moment on.
                    killed = true;
                    first.kill();
                }
            }
        });
        replies.append(reply);
    }
    ASSERT_TRUE(test::waitUntil([&] { return killed; }, 20s)) << first.output().toStdString();
    // The requests still open end in an error once the process is gone. They are waited for here
    // so that no handler is left to run during the steps that follow.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](const auto& r) { return !r || r->isFinished(); });
        },
        10s));

    const Kept kept = Kept::read(database);
    const QSet<QString> acknowledgedPayments{cash, card};
    struct Case {
        const char* what;
        bool kept;
    };
    // One row for each promise, so that a failure names the one broken and the others are still
    // checked. Given a set, QSet::contains asks whether all its members are there: the five
    // answered keys must be in the file, which may hold more, such as a sale saved just before the
    // kill whose answer never left.
    const Case cases[] = {
        {"the cash sale", kept.payments.contains(cash)},
        {"the card sale", kept.payments.contains(card)},
        {"the refund", kept.refunds.contains(refund)},
        {"the morning's Z", kept.zTickets.contains(morningZ)},
        {"the new session's opening in the event journal", kept.sessionsOpened.contains(session)},
        {"the offline sale", kept.offlineKeys.contains(offlineKey)},
        {"every offline sale answered before the kill", kept.offlineKeys.contains(answeredKeys)},
        {"no cash sale without its movement in the drawer", kept.cashWithoutMovement == 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.kept) << c.what;
    }
    // A number given twice makes the set smaller than the list: 7, 8, 8 gives 2 against 3.
    const QSet<QString> numbers(kept.ticketNumbers.begin(), kept.ticketNumbers.end());
    EXPECT_EQ(numbers.size(), kept.ticketNumbers.size()) << kept.ticketNumbers.join(u' ').toStdString();

    // Started again on the same file: the till goes on with the tokens it holds.
    DemoProcess second(arguments);
    ASSERT_TRUE(second.start());
    // The program's own words that it went on from the file; a start from the seed would say
    // otherwise.
    EXPECT_TRUE(second.output().contains(u"as the last run left it"_s)) << second.output().toStdString();
    // Each start asks for port 0 and so gets a port of the system's choosing: the clients that
    // outlive the first process have to be pointed at the second.
    till.http.setBase(second.baseUrl());
    // No new sign-in from here on: the tokens given by the killed process are what is being tried,
    // the device's first, then the operator's.
    till.http.setToken(till.deviceToken);
    const auto [operatorStatus, current] = till.http.get(u"/auth/device/current-operator"_s);
    EXPECT_EQ(operatorStatus, 200) << current.toStdString();
    EXPECT_TRUE(restartObject(current).value("has_active_operator"_L1).toBool()) << current.toStdString();
    till.http.setToken(till.operatorToken);
    EXPECT_EQ(till.openSession().value("id"_L1).toString(), session);
    owner.setBase(second.baseUrl());
    EXPECT_EQ(owner.get(u"/caisse/cash-pending/by-resto/%1"_s.arg(kRestartResto)).first, 200);
    // A client without a bearer token, so the renewal rests on the refresh token in the body
    // alone.
    DemoHttp renewing(second.baseUrl());
    const auto [renewStatus, renewed] = renewing.post(
        u"/auth/refresh-token"_s,
        QJsonObject{{u"refresh_token"_s, restartObject(ownerTokens).value("refresh_token"_L1).toString()}});
    EXPECT_EQ(renewStatus, 200) << renewed.toStdString();

    // Every list of the day reads as before the kill, with the burst's sales the file kept.
    const DayLists afterRestart = DayLists::read(owner, since);
    // The burst's sales found in the file, from the 5 answered up to all 24. intersect() changes
    // the set it is called on, hence the copy.
    const qint64 burstKept = QSet<QString>(burstKeys).intersect(kept.offlineKeys).size();
    // Each ticket listed before the kill must come back with the same fields and values. The
    // burst's own tickets are not in `before`, so they show only in the sizes and sums below.
    for (const auto& [id, ticket] : before.tickets.asKeyValueRange()) {
        EXPECT_EQ(afterRestart.tickets.value(id), ticket) << id.toStdString();
    }
    EXPECT_EQ(afterRestart.tickets.size(), before.tickets.size() + burstKept);
    EXPECT_EQ(afterRestart.ticketCount, before.ticketCount + burstKept);
    // With 7 sales of the burst kept, the list has 7 tickets more and the total 7 * 500 = 3500
    // cents more.
    EXPECT_EQ(afterRestart.ticketCents, before.ticketCents + 500 * burstKept) << "a kir each";
    EXPECT_EQ(afterRestart.refunds, before.refunds);
    EXPECT_EQ(afterRestart.zTickets, before.zTickets);
    EXPECT_EQ(afterRestart.sessions, before.sessions);

    // The offline sale replayed once more (its answer was lost) is the same sale, not a new one.
    const auto [replayStatus, replay] = till.http.post(u"/pos/offline-encaissement"_s, offlineSale);
    // Either status will do; what tells one sale from two is the ticket number, which must be the
    // first one's.
    EXPECT_TRUE(replayStatus == 200 || replayStatus == 201) << replay.toStdString();
    EXPECT_EQ(restartObject(replay).value("numero_ticket_addition"_L1).toString(), offlineTicket);

    // The next numbers follow the last ones kept.
    const QString nextSale = till.sell(u"ESPECES"_s);
    const QString nextRefund = till.refund(nextSale, 2.2);
    // Closed last, after the sale and the refund, and before the kill: the second reading of the
    // file must find this Z too.
    const QString eveningZ = till.closeSession();
    second.kill();
    const Kept after = Kept::read(database);
    QString nextTicket;
    // One sale was made since `kept` was read, and the replay must add none, so one number is new.
    // Were there several, the last would be taken and the check for the next number, or the one on
    // orders, would show it.
    for (const QString& number : after.ticketNumbers) {
        if (!kept.ticketNumbers.contains(number)) {
            nextTicket = number;
        }
    }
    // Bill tickets are numbered within their year ("TA-2027-"): the last kept of the same year.
    const QString ticketYear = nextTicket.section(u'-', 0, 1) + u'-';
    // Stays 0 when no kept ticket is of that year, and the first number expected is then 1.
    qint64 lastTicket = 0;
    for (const QString& number : kept.ticketNumbers) {
        if (number.startsWith(ticketYear)) {
            lastTicket = std::max(lastTicket, restartSequence(number).toLongLong());
        }
    }
    // The refunds the till made are numbered after the ones before them.
    const qint64 lastRefund = restartSequence(refund).toLongLong();
    std::printf("restart: %lld of %lld sales of the burst answered before the kill, %lld kept\n",
                qint64(answeredKeys.size()), qint64(burstKeys.size()),
                qint64(QSet<QString>(burstKeys).intersect(kept.offlineKeys).size()));
    std::printf(
        "restart: last ticket before the kill %lld, next %s; last order %lld, next %lld; last refund %lld, "
        "next %s; last Z %lld, next %lld\n",
        lastTicket, qPrintable(nextTicket), kept.lastOrder, after.lastOrder, lastRefund,
        qPrintable(nextRefund), kept.lastZ, after.lastZ);
    // After a last kept number of 41 the next must be 42: neither a number used again nor a gap
    // left by the requests the kill cut short.
    EXPECT_EQ(restartSequence(nextTicket).toLongLong(), lastTicket + 1) << nextTicket.toStdString();
    // Exactly one more: the counter sale makes an order, and the offline sale sent again must not
    // make a second one.
    EXPECT_EQ(after.lastOrder, kept.lastOrder + 1);
    EXPECT_EQ(restartSequence(nextRefund).toLongLong(), lastRefund + 1) << nextRefund.toStdString();
    // In the seed's format and its year's sequence: REMB-2026-0050 is followed by REMB-2026-0051.
    const QString refundYear = QString::number(QDate::currentDate().year());
    // "REMB-" is 5 characters, the year 4, the dash 1 and the sequence 4: 14 in all.
    EXPECT_TRUE(refund.startsWith(u"REMB-"_s + refundYear + u'-') && refund.size() == 14)
        << refund.toStdString();
    if (refundYear == u"2026"_s) {
        EXPECT_EQ(refund, u"REMB-2026-0051"_s);
    } else {
        // In another year the seed's refunds of 2026 do not count, and the first refund of the day
        // opens the sequence.
        EXPECT_EQ(refund, u"REMB-"_s + refundYear + u"-0001"_s);
    }
    EXPECT_FALSE(kept.refunds.contains(nextRefund)) << nextRefund.toStdString();
    // The morning's Z is already in `kept`, so the evening's is the only one added.
    EXPECT_EQ(after.lastZ, kept.lastZ + 1);
    EXPECT_TRUE(after.zTickets.contains(eveningZ));
    // Looked at again over the whole file: the numbers given after the restart must not repeat one
    // from before it.
    const QSet<QString> afterNumbers(after.ticketNumbers.begin(), after.ticketNumbers.end());
    EXPECT_EQ(afterNumbers.size(), after.ticketNumbers.size());
}

// Used to show that a refused file keeps its bytes. What cannot be opened for reading, as the
// folder among the cases, gives an empty digest both times.
QByteArray restartDigest(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Reads the file without a back-end, so the process must be stopped first. A database without this
// restaurant gives an empty name.
QString restoName(const QString& database) {
    demo::DemoStore store;
    store.open(database);
    return store.find(u"restos"_s, kRestartResto).value_or(QJsonObject{}).value("nom"_L1).toString();
}

// A copy of the compiled-in seed whose restaurant bears another name.
QString seedNamed(const QTemporaryDir& folder, const QString& name) {
    // The name is also the folder's, so two seeds with different names lie side by side in the
    // same temporary folder.
    const QString dir = folder.filePath(name);
    QDir().mkpath(dir);
    // The seed is read from the Qt resources built into the test's own program, so no back-end has
    // to run.
    const QDir seed(u":/demo/data"_s);
    for (const QString& file : seed.entryList({u"*.json"_s}, QDir::Files)) {
        QFile in(seed.filePath(file));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Only this one file is changed, the rest are copied byte for byte. The replacement looks
        // for the exact name: should the seed's restaurant be renamed, the copies would keep its
        // new name and the cases that use them would fail.
        if (file == u"restos.json") {
            bytes.replace("Le Bistrot des Halles", name.toUtf8());
        }
        // Closed at the end of each turn, which writes it out before a program is started on the
        // folder.
        QFile out(QDir(dir).filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    return dir;
}

// The cases share one database and run in order, each from what the last one left, so they cannot
// be reordered or run alone.
TEST(DemoRestartE2e, TheSeedIsLoadedIntoAnEmptyDatabaseOnlyAndResetStartsAgainFromIt) {
    QTemporaryDir folder;
    const QString database = folder.filePath(u"restaurant.sqlite"_s);
    const QString receipts = folder.filePath(u"receipts"_s);
    const QString premier = seedNamed(folder, u"Premier Bistrot"_s);
    const QString second = seedNamed(folder, u"Second Bistrot"_s);
    struct Case {
        const char* what;
        QStringList arguments;
        QString name;     // the restaurant's name kept afterwards
        QString printed;  // what the program says of its database
    };
    // The name in the file goes from Premier Bistrot, kept although the second seed is offered, to
    // Second Bistrot after the reset, then to Le Bistrot des Halles, which the last start leaves
    // alone.
    const Case cases[] = {
        {"a new file is filled from --data",
         {u"--data"_s, premier},
         u"Premier Bistrot"_s,
         u"filled from the seed now"_s},
        {"a file that holds a restaurant keeps it, whatever --data says",
         {u"--data"_s, second},
         u"Premier Bistrot"_s,
         u"the seed of %1 was not read"_s.arg(second)},
        {"--reset starts again from --data",
         {u"--reset"_s, u"--data"_s, second},
         u"Second Bistrot"_s,
         u"filled from the seed now"_s},
        {"--reset alone starts again from the compiled-in seed",
         {u"--reset"_s},
         u"Le Bistrot des Halles"_s,
         u"filled from the seed now"_s},
        {"a start without options goes on", {}, u"Le Bistrot des Halles"_s, u"as the last run left it"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoProcess demo(QStringList{u"--database"_s, database, u"--receipts"_s, receipts} + c.arguments);
        ASSERT_TRUE(demo.start());
        // start() returns as soon as the address is printed, and the line about the database may
        // arrive after it, hence this second wait.
        ASSERT_TRUE(test::waitUntil([&] { return demo.output().contains(c.printed); }, 5s))
            << demo.output().toStdString();
        // Stopped before the name is read, since restoName() opens the same file.
        demo.kill();
        EXPECT_EQ(restoName(database), c.name);
    }
}

TEST(DemoRestartE2e, AFileThatIsNotTheDemosIsRefusedAndLeftAsItIs) {
    QTemporaryDir folder;
    const QString receipts = folder.filePath(u"receipts"_s);
    // A database of the demo's own, written by a later version.
    const QString later = folder.filePath(u"later.sqlite"_s);
    {
        DemoProcess demo({u"--database"_s, later, u"--receipts"_s, receipts});
        ASSERT_TRUE(demo.start());
        demo.kill();
        // The bytes of the main file are changed next, so its first page must not also be in a
        // log, where SQLite would read it instead. The check further down that no "-wal" file lies
        // beside the database needs the log gone as well.
        demo::DemoStore store;  // opened and closed cleanly: the log is folded into the file
        store.open(later);
    }
    {
        QFile file(later);
        // Opened for reading and writing, because writing alone would empty the file first.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(60);  // the header's user version
        // Four bytes with the highest first, as SQLite stores them: 0x63 is version 99.
        file.write(QByteArray::fromHex("00000063"));
    }
    const QString text = folder.filePath(u"notes.txt"_s);
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Les commandes du jour\n");
    }
    // Another program's SQLite file: only its header matters here.
    const QString other = folder.filePath(u"other.sqlite"_s);
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray header(4096, '\0');
        // The signature is 15 characters and a closing zero byte; the length is given so that this
        // zero is copied too. It replaces as many bytes as it brings, so the header stays 4096
        // long.
        header.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        file.write(header);
    }
    const QString empty = folder.filePath(u"empty.sqlite"_s);
    {
        QFile file(empty);
        // Opening it for writing is enough to create it, with a size of 0.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString directory = folder.filePath(u"a-folder"_s);
    QDir().mkpath(directory);
    struct Case {
        const char* what;
        QString file;
        QString says;
    };
    const Case cases[] = {
        {"a text file", text, u"not a database of the demo"_s},
        {"another program's SQLite database", other, u"another program's SQLite database"_s},
        {"a database of a later demo", later, u"later version of the demo"_s},
        {"a folder", directory, u"is not a file"_s},
        {"an empty file", empty, u"is an empty file, not a database of the demo"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = restartDigest(c.file);
        DemoProcess demo({u"--database"_s, c.file, u"--receipts"_s, receipts});
        // runToExit() gives -1 for a crash, so 1 means that the program ended by itself, with an
        // error.
        EXPECT_EQ(demo.runToExit(), 1);
        EXPECT_TRUE(demo.output().contains(c.says)) << demo.output().toStdString();
        // Refusing is not enough: the file must have the same bytes as before, and no log may have
        // been started beside it.
        EXPECT_EQ(restartDigest(c.file), before);
        EXPECT_FALSE(QFile::exists(c.file + u"-wal"_s));
    }

    // A second demo on a file the first one runs on would write beside it: refused.
    const QString shared = folder.filePath(u"shared.sqlite"_s);
    // Stays alive until the end of the test, so the second program meets a file in use. Each takes
    // a port of its own, so the port cannot be what they fight over.
    DemoProcess running({u"--database"_s, shared, u"--receipts"_s, receipts});
    ASSERT_TRUE(running.start());
    DemoProcess beside({u"--database"_s, shared, u"--receipts"_s, receipts});
    EXPECT_EQ(beside.runToExit(), 1);
    EXPECT_TRUE(beside.output().contains(u"in use by another demo back-end"_s))
        << beside.output().toStdString();
}

}  // namespace
}  // namespace tavik::e2e
