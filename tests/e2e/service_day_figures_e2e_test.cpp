// A table's service day, step by step, with the figures each area must show of the same stored
// rows: a steak with its cuisson and sauce and two coffees sent to the kitchen (the kitchen, the
// service page and the table summary read the composition and the quantity), served, the coffees
// paid by card one by one, a 10 % discount that leaves them as paid, the steak paid in cash at the
// amount due, refunded in cash (the drawer, the table, the dashboard and the event journal follow),
// then the close, whose Z ticket counts the refund and is chained to the Z before it.

#include "areas/area_support.h"
#include "core/api/services/encaissement_api.h"
#include "core/api/services/offline_encaissement_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/session_caisse_provider.h"
#include "core/utils/business_day.h"
#include "e2e/demo_app.h"
#include "features/staff/dashboard/data/dashboard_api.h"
#include "features/staff/exploitation/data/remises_api.h"
#include "features/staff/exploitation/state/remises_providers.h"
#include "features/staff/pos/state/cloture_caisse_notifier.h"
#include "features/staff/pos/state/cloture_caisse_providers.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/ventes/data/ventes_api.h"
#include "platform/async/launch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// One figure of the day: at which step, what it is, what it must read and what it reads.
struct DayFigure {
    QString step;
    QString what;
    QString expected;
    QString actual;
};

// A demo route as a member of the staff calls it (the owner unless told).
QJsonValue dayCallAs(DemoApp& demo, const QString& userId, const QByteArray& verb, const QString& path,
                     const QJsonObject& body = {}) {
    const QJsonObject tokens = demo::area::userTokens(demo.backend(), userId);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(demo.backend().baseUrl().toString() + path));
    request.setRawHeader("Authorization", "Bearer " + tokens.value("access_token"_L1).toString().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(
        request, verb, verb == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact)));
    if (!test::waitUntil([&] { return reply->isFinished(); }, 10s)) {
        return {};
    }
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
    return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
}

QJsonValue dayOwnerCall(DemoApp& demo, const QByteArray& verb, const QString& path,
                        const QJsonObject& body = {}) {
    return dayCallAs(demo, u"user-camille-moreau"_s, verb, path, body);
}

QString cents(double amount) {
    return QString::number(std::round(amount * 100) / 100, 'f', 2);
}

// "Section: ingredient" of every component of a kitchen, service or summary line, in order.
QString compositionOf(const QJsonObject& line) {
    QStringList parts;
    for (const QJsonValue& c : line.value("component"_L1).toArray()) {
        for (const QJsonValue& i : c.toObject().value("ingredients"_L1).toArray()) {
            parts.append(c.toObject().value("section"_L1).toString() + u": "_s +
                         i.toObject().value("ingredient"_L1).toString());
        }
    }
    return parts.join(u" / "_s);
}

// The lines of the summary's tab for the order, by product: the quantity and the composition.
QMap<QString, QString> summaryLines(DemoApp& demo, const QString& commandeId, const QString& tab) {
    QMap<QString, QString> lines;
    const QJsonObject recap =
        dayOwnerCall(demo, "GET", u"/contenir/"_s + commandeId + u"/recap/"_s + tab).toObject();
    for (const QJsonValue& run : recap.value("tourneesRecap"_L1).toArray()) {
        for (const char* channel : {"bar", "cuisine"}) {
            for (const QJsonValue& value :
                 run.toObject().value(QLatin1StringView(channel)).toObject().value("ligne"_L1).toArray()) {
                const QJsonObject line = value.toObject();
                QString shown = u"×"_s + QString::number(line.value("quantite"_L1).toInt(1));
                if (!compositionOf(line).isEmpty()) {
                    shown += u" "_s + compositionOf(line);
                }
                lines[line.value("nom_produit"_L1).toString()] = shown;
            }
        }
    }
    return lines;
}

QString mapText(const QMap<QString, QString>& map) {
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        out.append(it.key() + u" "_s + it.value());
    }
    return out.join(u" | "_s);
}

// Pays `lines` of the order from the counter's register.
QString payFromTheRegister(DemoApp& demo, const QString& table, const QString& commandeId,
                           const QStringList& lines, const QString& means) {
    EncaissementApi& api = *demo.container().read(encaissementApiProvider);
    PaymentSessionRequest lock;
    lock.idTable = table;
    lock.idCommande = commandeId;
    lock.lineIds = lines;
    lock.paymentMethod = means;
    lock.startedFromDeviceId = u"device-caisse-comptoir"_s;
    const PaymentSessionResp locked = test::runTask(api.startPaymentSession(lock), 10s);
    CreatePaiementRequest paiement = CreatePaiementRequest::forSession(locked);
    paiement.idResto = u"resto-bistrot-halles"_s;
    paiement.idDevice = u"device-caisse-comptoir"_s;
    paiement.typePaiement = means;
    paiement.fromStaffAddition = true;
    return test::runTask(api.createPaiement(paiement), 10s).idPaiement;
}

// The open order of the table.
std::optional<QJsonObject> openOrderOf(DemoApp& demo, const QString& table) {
    for (const QJsonObject& row : demo.backend().store().where(u"commandes"_s, u"id_table"_s, table)) {
        if (row.value("statut_commande"_L1).toString() == u"OUVERTE"_s) {
            return row;
        }
    }
    return std::nullopt;
}

// The register takes the table and sends these products to the kitchen: the order's id.
QString sendFromTheRegister(DemoApp& demo, const QString& table, const QStringList& products) {
    ProviderContainer& c = demo.container();
    const QList<TableEntity> tables = test::runTask(c.future(pos::tablesByRestoProvider), 10s);
    const auto found =
        std::find_if(tables.cbegin(), tables.cend(), [&](const TableEntity& t) { return t.id == table; });
    if (found == tables.cend()) {
        ADD_FAILURE() << "no table " << table.toStdString();
        return {};
    }
    c.notifier(pos::currentTableProvider).set(*found);
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderInit(table);
    for (const QString& product : products) {
        cart.orderAddSimpleDelta(product);
    }
    pos::PosSendToPreparationController& sender = c.notifier(pos::posSendToPreparationControllerProvider);
    EXPECT_TRUE(test::runTask(sender.preparer(), 10s)) << sender.state().toString().toStdString();
    const std::optional<QJsonObject> order = openOrderOf(demo, table);
    return order ? order->value("id"_L1).toString() : QString();
}

// The order's lines by product, each unit a line of its own.
QMap<QString, QStringList> linesByProduct(DemoApp& demo, const QString& commandeId) {
    QMap<QString, QStringList> lines;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, commandeId)) {
        lines[line.value("id_produit"_L1).toString()].append(line.value("id"_L1).toString());
    }
    return lines;
}

// `taux` % off the whole order, as the bill's discount sheet grants it.
void grantOrderDiscount(DemoApp& demo, const QString& commandeId, double taux) {
    exploitation::CreateRemiseRequest remise;
    remise.appliqueeAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    remise.idCommande = commandeId;
    remise.libelle = u"Habitué"_s;
    remise.motif = u"Client fidèle"_s;
    remise.scope = u"COMMANDE"_s;
    remise.taux = taux;
    test::runTask(demo.container().read(exploitation::exploitationRemisesApiProvider)->create(remise), 10s);
}

// The counter's register, Thomas signed in on it, its session open since the morning.
class ServiceDayFiguresE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"432100"_s));
        ProviderContainer& c = demo.container();
        ASSERT_EQ(test::runTask(c.read(pos::posOnLoadOrchestratorProvider)->run(), 10s),
                  pos::PosOnLoadOutcome::ready);
        drawer = c.listen(pos::posCheckoutProvider, [](const auto&) {});
        ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
        registerReady = true;
    }

    DemoApp demo;
    ProviderSubscription drawer;
    bool registerReady = false;
};

// The dashboard's figures of one business day, as the owner's dashboard asks them.
QJsonObject dashboardOfTheDay(DemoApp& demo, const QDate& day) {
    QUrlQuery bounds;
    for (const auto& [key, value] : dashboard::dashboardBornesQuery(day, day)) {
        bounds.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value.toString())));
    }
    return dayOwnerCall(demo, "GET",
                        u"/dashboard/resto-bistrot-halles/period?"_s + bounds.toString(QUrl::FullyEncoded))
        .toObject();
}

TEST_F(ServiceDayFiguresE2e, OneTablesDayAgreesToTheCentInTheKitchenTheTableTheDrawerTheDashboardAndTheZ) {
    ASSERT_TRUE(registerReady);
    ProviderContainer& c = demo.container();
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    const QString table = u"table-halles-9"_s;
    const QList<TableEntity> tables = test::runTask(c.future(pos::tablesByRestoProvider), 10s);
    const auto nine =
        std::find_if(tables.cbegin(), tables.cend(), [&](const TableEntity& t) { return t.id == table; });
    ASSERT_NE(nine, tables.cend());
    c.notifier(pos::currentTableProvider).set(*nine);
    QList<DayFigure> figures;
    const auto figure = [&figures](const QString& step, const QString& what, const QString& expected,
                                   const QString& actual) {
        figures.append({step, what, expected, actual});
    };

    // 1. A steak cooked medium with béarnaise, and two coffees, to the kitchen.
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderInit(table);
    cart.orderAddCustomConfirm(u"prod-steak-frites"_s,
                               Json::array({Json::object({{"inventory_item_id", "pc-apoint-steak"},
                                                          {"section_component_id", "psec-cuisson-steak"},
                                                          {"quantite", 1}}),
                                            Json::object({{"inventory_item_id", "inv-bearnaise"},
                                                          {"section_component_id", "psec-sauces"},
                                                          {"quantite", 1}})}),
                               QString());
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    pos::PosSendToPreparationController& sender = c.notifier(pos::posSendToPreparationControllerProvider);
    ASSERT_TRUE(test::runTask(sender.preparer(), 10s)) << sender.state().toString().toStdString();
    const std::optional<QJsonObject> order = openOrderOf(demo, table);
    ASSERT_TRUE(order);
    const QString commandeId = order->value("id"_L1).toString();
    figure(u"sent"_s, u"order total"_s, u"23.90"_s, cents(order->value("total"_L1).toDouble()));
    QMap<QString, QString> kitchen;
    QStringList units;
    const QJsonObject replay = dayOwnerCall(demo, "POST", u"/replay-ws/kds/replay"_s,
                                            QJsonObject{{u"channels"_s, QJsonArray{u"BAR"_s, u"CUISINE"_s}}})
                                   .toObject();
    for (const QJsonValue& batch : replay.value("batches"_L1).toArray()) {
        if (batch.toObject().value("commande_id"_L1).toString() != commandeId) {
            continue;
        }
        for (const QJsonValue& value : batch.toObject().value("lignes"_L1).toArray()) {
            const QJsonObject line = value.toObject();
            QString& shown = kitchen[line.value("nom_produit"_L1).toString()];
            const int before = shown.isEmpty() ? 0 : shown.section(u' ', 0, 0).mid(1).toInt();
            const int count = before + int(line.value("id"_L1).toArray().size());
            shown = u"×"_s + QString::number(count) +
                    (compositionOf(line).isEmpty() ? QString() : u" "_s + compositionOf(line));
            for (const QJsonValue& id : line.value("id"_L1).toArray()) {
                units.append(id.toString());
            }
        }
    }
    figure(u"sent"_s, u"kitchen"_s,
           u"Café ×2 | Steak frites ×1 Cuisson: Cuisson à point / Sauces: Sauce béarnaise maison"_s,
           mapText(kitchen));
    figure(u"sent"_s, u"summary, in preparation"_s,
           u"Café ×2 | Steak frites ×1 Cuisson: Cuisson à point / Sauces: Sauce béarnaise maison"_s,
           mapText(summaryLines(demo, commandeId, u"en-preparation"_s)));

    // 2. The kitchen has it all ready: the service page carries the composition; then served.
    dayOwnerCall(
        demo, "PATCH", u"/contenir/prets"_s,
        QJsonObject{{u"commande_id"_s, commandeId}, {u"contenir_ids"_s, QJsonArray::fromStringList(units)}});
    QString serviceSteak;
    const QJsonObject dispatch = dayOwnerCall(demo, "GET", u"/replay-ws/service-dispatch"_s).toObject();
    for (const QJsonValue& run : dispatch.value("a_courir"_L1).toObject().value("tournees"_L1).toArray()) {
        for (const QJsonValue& item : run.toObject().value("items"_L1).toArray()) {
            if (run.toObject().value("commande_id"_L1).toString() == commandeId &&
                item.toObject().value("produit_id"_L1).toString() == u"prod-steak-frites"_s) {
                serviceSteak = compositionOf(item.toObject());
            }
        }
    }
    figure(u"ready"_s, u"service page, steak"_s,
           u"Cuisson: Cuisson à point / Sauces: Sauce béarnaise maison"_s, serviceSteak);
    dayOwnerCall(demo, "PATCH", u"/contenir/servi"_s,
                 QJsonObject{{u"contenir_ids"_s, QJsonArray::fromStringList(units)}});
    figure(u"served"_s, u"summary, served"_s,
           u"Café ×2 | Steak frites ×1 Cuisson: Cuisson à point / Sauces: Sauce béarnaise maison"_s,
           mapText(summaryLines(demo, commandeId, u"servi"_s)));
    figure(u"served"_s, u"summary, ready to serve"_s, QString(),
           mapText(summaryLines(demo, commandeId, u"pret-a-servir"_s)));

    // 3. The coffees are paid by card, one at a time; then 10 % off the order.
    QStringList coffees;
    QString steak;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, commandeId)) {
        if (line.value("id_produit"_L1).toString() == u"prod-cafe"_s) {
            coffees.append(line.value("id"_L1).toString());
        } else {
            steak = line.value("id"_L1).toString();
        }
    }
    figure(u"bill"_s, u"coffee lines to pay"_s, u"2"_s, QString::number(coffees.size()));
    ASSERT_EQ(coffees.size(), 2);
    payFromTheRegister(demo, table, commandeId, {coffees.at(0)}, u"CARTE_BANCAIRE"_s);
    payFromTheRegister(demo, table, commandeId, {coffees.at(1)}, u"CARTE_BANCAIRE"_s);
    grantOrderDiscount(demo, commandeId, 10);
    const QString remiseId = demo.backend()
                                 .store()
                                 .firstWhere(u"ventes_remises"_s, u"id_commande"_s, commandeId)
                                 ->value("id"_L1)
                                 .toString();
    const QJsonObject bill = dayOwnerCall(demo, "GET",
                                          u"/contenir/bill-overview/?commande_id="_s + commandeId +
                                              u"&resto_id=resto-bistrot-halles"_s)
                                 .toObject();
    double paidOnBill = 0;
    double toPayOnBill = 0;
    for (const QJsonValue& section : bill.value("sections_already_paid"_L1).toArray()) {
        paidOnBill += section.toObject().value("total_by_client"_L1).toString().toDouble();
    }
    for (const QJsonValue& section : bill.value("sections_to_pay"_L1).toArray()) {
        toPayOnBill += section.toObject().value("total_by_client"_L1).toString().toDouble();
    }
    figure(u"discount"_s, u"bill, already paid"_s, u"4.40"_s, cents(paidOnBill));
    figure(u"discount"_s, u"bill, left to pay"_s, u"17.55"_s, cents(toPayOnBill));

    // 4. The steak in cash: recorded at the amount due, in the payments and in the drawer.
    const QString cashId = payFromTheRegister(demo, table, commandeId, {steak}, u"ESPECES"_s);
    const QJsonObject cashPayment = *demo.backend().store().find(u"paiements"_s, cashId);
    figure(u"cash"_s, u"payment recorded"_s, u"17.55"_s, cents(cashPayment.value("montant"_L1).toDouble()));
    double paidRuns = 0;
    const QJsonObject paidTab =
        dayOwnerCall(demo, "GET", u"/contenir/"_s + commandeId + u"/recap/paye"_s).toObject();
    for (const QJsonValue& run : paidTab.value("tourneesRecap"_L1).toArray()) {
        paidRuns += run.toObject().value("payment"_L1).toObject().value("montant"_L1).toDouble();
    }
    figure(u"cash"_s, u"summary, paid tab"_s, u"21.95"_s, cents(paidRuns));
    const auto drawerBalance = [&] {
        return demo.backend()
            .store()
            .find(u"sessions_caisse"_s, sessionId)
            ->value("solde_theorique"_L1)
            .toDouble();
    };
    const double balanceBefore = drawerBalance() - 17.55;
    figure(u"cash"_s, u"drawer"_s, cents(balanceBefore + 17.55), cents(drawerBalance()));
    const std::optional<QJsonObject> usedRemise = demo.backend().store().find(u"ventes_remises"_s, remiseId);
    figure(u"cash"_s, u"discount usage"_s, u"UTILISEE"_s, usedRemise->value("usage_status"_L1).toString());

    // 5. The steak is given back in cash.
    test::runTask(c.read(ventes::ventesApiProvider)
                      ->createRemboursement(u"ticket-"_s + cashId, 17.55, steak, u"ESPECES"_s,
                                            u"Steak trop cuit"_s, u"device-caisse-comptoir"_s, QString()),
                  10s);
    figure(u"refund"_s, u"drawer"_s, cents(balanceBefore), cents(drawerBalance()));
    // The books take back the VAT of the line given back: the refund names it at its own rate.
    const std::optional<QJsonObject> refundRow =
        demo.backend().store().firstWhere(u"ventes_remboursements"_s, u"ticket_ligne_id"_s, steak);
    const QJsonObject refundItem =
        refundRow ? refundRow->value("items"_L1).toArray().first().toObject() : QJsonObject{};
    figure(u"refund"_s, u"refund's line and rate"_s, u"Steak frites 10.00 17.55"_s,
           refundItem.value("libelle"_L1).toString() + u' ' + refundItem.value("tva_taux"_L1).toString() +
               u' ' + refundItem.value("total_ttc"_L1).toString());
    figure(u"refund"_s, u"summary, refunded"_s, u"Steak frites ×1"_s,
           mapText(summaryLines(demo, commandeId, u"annule-rembourse"_s)));
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const QJsonObject period = dashboardOfTheDay(demo, today);
    double refundsToday = 0;
    double paidToday = 0;
    QMap<QString, double> meansToday;
    for (const QJsonObject& r :
         demo.backend().store().where(u"ventes_remboursements"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        const QDateTime at = QDateTime::fromString(r.value("date_heure"_L1).toString(), Qt::ISODateWithMs);
        if (jourReference(at.toLocalTime(), ConventionJournee::commerciale6h) == today) {
            refundsToday += r.value("total_ttc"_L1).toString().toDouble();
        }
    }
    for (const QJsonObject& p :
         demo.backend().store().where(u"paiements"_s, u"id_resto"_s, u"resto-bistrot-halles"_s)) {
        const QDateTime at = QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs);
        if (jourReference(at.toLocalTime(), ConventionJournee::commerciale6h) == today) {
            paidToday += p.value("montant"_L1).toDouble();
            meansToday[p.value("type_paiement"_L1).toString()] += p.value("montant"_L1).toDouble();
        }
    }
    figure(u"refund"_s, u"dashboard, refunds"_s, cents(refundsToday),
           cents(period.value("remboursements"_L1).toObject().value("montant"_L1).toDouble()));
    figure(u"refund"_s, u"dashboard, turnover"_s, cents(paidToday),
           cents(period.value("ca_ttc"_L1).toObject().value("value"_L1).toDouble()));
    QStringList mixExpected;
    QStringList mixShown;
    for (auto it = meansToday.cbegin(); it != meansToday.cend(); ++it) {
        mixExpected.append(it.key() + u" "_s + cents(it.value()));
    }
    QMap<QString, double> mix;
    for (const QJsonValue& row : period.value("payment_mix"_L1).toArray()) {
        if (row.toObject().value("montant"_L1).toDouble() > 0) {
            mix[row.toObject().value("type"_L1).toString()] = row.toObject().value("montant"_L1).toDouble();
        }
    }
    for (auto it = mix.cbegin(); it != mix.cend(); ++it) {
        mixShown.append(it.key() + u" "_s + cents(it.value()));
    }
    figure(u"refund"_s, u"dashboard, payment mix"_s, mixExpected.join(u", "_s), mixShown.join(u", "_s));
    figure(u"refund"_s, u"dashboard, tips"_s, u"0.00"_s,
           cents(period.value("pourboires"_L1).toObject().value("value"_L1).toDouble()));
    const QJsonArray journal =
        dayOwnerCall(demo, "GET", u"/jef/events/by-resto/resto-bistrot-halles?limit=50"_s).toArray();
    QStringList events;
    for (const QJsonValue& e : journal) {
        const QString type = e.toObject().value("type"_L1).toString();
        if (e.toObject().value("entity_id"_L1).toString().contains(cashId) ||
            type == u"REMBOURSEMENT_CREATED"_s) {
            events.append(type);
        }
    }
    events.removeDuplicates();
    std::sort(events.begin(), events.end());
    figure(u"refund"_s, u"event journal"_s, u"REMBOURSEMENT_CREATED, TICKET_ADDITION_CREATED"_s,
           events.join(u", "_s));

    // 6. The close: the count is the drawer's, the Z counts the refund and follows the last Z.
    ProviderSubscription closingSheet = c.listen(pos::clotureCaisseNotifierProvider, [](const auto&) {});
    const CloseSessionCaisseResponse closed = test::runTask(
        c.notifier(pos::clotureCaisseNotifierProvider).close(std::nullopt, sessionId, drawerBalance()), 10s);
    ASSERT_TRUE(closed.ticketZ.has_value());
    const ventes::TicketZ z =
        test::runTask(c.read(ventes::ventesApiProvider)->getTicketZ(closed.ticketZ->id), 10s);
    figure(u"close"_s, u"Z theoretical cash"_s, cents(balanceBefore),
           z.especesTheoriques.value_or(QString()));
    figure(u"close"_s, u"Z gap"_s, u"0.00"_s, z.ecartEspeces.value_or(QString()));
    figure(u"close"_s, u"Z cash refunds"_s, u"17.55"_s, z.remboursementsEspeces.value_or(QString()));
    // The day's three, and the seed's sale of this morning at this register (C-1042).
    figure(u"close"_s, u"Z bill tickets"_s, u"4"_s, QString::number(z.nbTicketAddition));
    // The Z issued before this one, as the Z list gives them newest first.
    QString lastZ;
    const QJsonArray zs =
        dayOwnerCall(demo, "GET", u"/ticket-z/by-resto/resto-bistrot-halles?limit=100"_s).toArray();
    for (qsizetype i = 0; i + 1 < zs.size(); ++i) {
        if (zs.at(i).toObject().value("id"_L1).toString() == closed.ticketZ->id) {
            lastZ =
                dayOwnerCall(demo, "GET", u"/ticket-z/"_s + zs.at(i + 1).toObject().value("id"_L1).toString())
                    .toObject()
                    .value("signature"_L1)
                    .toString();
        }
    }
    figure(u"close"_s, u"Z previous hash is not empty"_s, u"true"_s,
           lastZ.isEmpty() ? u"false"_s : u"true"_s);
    figure(u"close"_s, u"Z previous hash"_s, lastZ, z.hashPrevTicketZ);
    QStringList closeEvents;
    const QJsonArray after =
        dayOwnerCall(demo, "GET", u"/jef/events/by-resto/resto-bistrot-halles?limit=50"_s).toArray();
    for (const QJsonValue& e : after) {
        const QString type = e.toObject().value("type"_L1).toString();
        if (type == u"TICKET_Z_CREATED"_s || type == u"CAISSE_SESSION_CLOSED"_s) {
            closeEvents.append(type);
        }
    }
    closeEvents.removeDuplicates();
    std::sort(closeEvents.begin(), closeEvents.end());
    figure(u"close"_s, u"event journal"_s, u"CAISSE_SESSION_CLOSED, TICKET_Z_CREATED"_s,
           closeEvents.join(u", "_s));

    for (const DayFigure& f : figures) {
        EXPECT_EQ(f.actual, f.expected) << f.step.toStdString() << ": " << f.what.toStdString();
    }
}

// The day's payments as the demo's database holds them, summed by a key: how many, how much, and
// the tips among them.
struct DayRowSum {
    int count = 0;
    double amount = 0;
    double tips = 0;
};

QString sumsText(const QMap<QString, DayRowSum>& sums, bool withTips = false) {
    QStringList out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        out.append(it.key() + u" ×"_s + QString::number(it->count) + u" "_s + cents(it->amount) +
                   (withTips ? u" tips "_s + cents(it->tips) : QString()));
    }
    return out.join(u" | "_s);
}

// The rows of a list of the dashboard's answer, by `key`, with their count and amount (and tips).
QString answerText(const QJsonObject& period, const char* list, const char* key, const char* count,
                   const char* amount, const char* tips = nullptr) {
    QMap<QString, DayRowSum> sums;
    for (const QJsonValue& value : period.value(QLatin1StringView(list)).toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonValue id = row.value(QLatin1StringView(key));
        // An hour of the chart without a sale says nothing of the rows.
        if (row.value(QLatin1StringView(count)).toInt() == 0 &&
            row.value(QLatin1StringView(amount)).toDouble() == 0) {
            continue;
        }
        DayRowSum& sum = sums[id.isDouble() ? QString::number(id.toInt()) : id.toString()];
        sum.count += row.value(QLatin1StringView(count)).toInt();
        sum.amount += row.value(QLatin1StringView(amount)).toDouble();
        sum.tips += tips ? row.value(QLatin1StringView(tips)).toDouble() : 0.0;
    }
    return sumsText(sums, tips != nullptr);
}

// A small day, rung up on the demo: a lunch table of Thomas's at the counter's register, its
// coffees by card and, after 10 % off the order, its croque-monsieur in cash, a coffee given back
// in cash; an evening table whose burger Léa settles with a meal voucher from her phone while a
// guest pays his wine online with a tip. Every figure of the day's dashboard is then the sum of
// the day's payments, order lines, discounts and refunds as the demo's database holds them.
TEST_F(ServiceDayFiguresE2e, TodaysDashboardFiguresAreTheSumsOfTheDaysStoredRows) {
    ASSERT_TRUE(registerReady);
    ProviderContainer& c = demo.container();
    const QString resto = u"resto-bistrot-halles"_s;

    // The day is rung up at the hours of its service, on the demo's clock.
    const QDate today = jourReference(QDateTime::currentDateTime(), ConventionJournee::commerciale6h);
    const auto at = [&](int hour, int minute) {
        demo.backend().setClock(QDateTime(today, QTime(hour, minute)).toUTC());
    };

    // Lunch at table 9.
    at(12, 30);
    const QString lunchTable = u"table-halles-9"_s;
    const QString lunch =
        sendFromTheRegister(demo, lunchTable, {u"prod-croque"_s, u"prod-cafe"_s, u"prod-cafe"_s});
    ASSERT_FALSE(lunch.isEmpty());
    const QMap<QString, QStringList> lunchLines = linesByProduct(demo, lunch);
    const QStringList coffees = lunchLines.value(u"prod-cafe"_s);
    ASSERT_EQ(coffees.size(), 2);
    ASSERT_EQ(lunchLines.value(u"prod-croque"_s).size(), 1);
    at(12, 40);
    const QString byCard = payFromTheRegister(demo, lunchTable, lunch, coffees, u"CARTE_BANCAIRE"_s);
    at(13, 5);
    grantOrderDiscount(demo, lunch, 10);
    ASSERT_FALSE(payFromTheRegister(demo, lunchTable, lunch, lunchLines.value(u"prod-croque"_s), u"ESPECES"_s)
                     .isEmpty());
    at(13, 10);
    test::runTask(c.read(ventes::ventesApiProvider)
                      ->createRemboursement(u"ticket-"_s + byCard, 2.20, coffees.at(0), u"ESPECES"_s,
                                            u"Café renversé"_s, u"device-caisse-comptoir"_s, QString()),
                  10s);

    // The evening at table 10: Léa takes the burger's meal voucher on her phone.
    at(20, 15);
    const QString eveningTable = u"table-halles-10"_s;
    const QString evening =
        sendFromTheRegister(demo, eveningTable, {u"prod-burger-halles"_s, u"prod-vin-rouge"_s});
    ASSERT_FALSE(evening.isEmpty());
    const QMap<QString, QStringList> eveningLines = linesByProduct(demo, evening);
    ASSERT_EQ(eveningLines.value(u"prod-burger-halles"_s).size(), 1);
    ASSERT_EQ(eveningLines.value(u"prod-vin-rouge"_s).size(), 1);
    const QString lea = u"user-lea-roux"_s;
    const QJsonObject leaSession =
        dayCallAs(demo, lea, "POST", u"/payment-sessions/"_s,
                  QJsonObject{{u"id_table"_s, eveningTable},
                              {u"id_commande"_s, evening},
                              {u"line_ids"_s,
                               QJsonArray::fromStringList(eveningLines.value(u"prod-burger-halles"_s))},
                              {u"payment_method"_s, u"TICKET_RESTAURANT"_s}})
            .toObject();
    ASSERT_FALSE(leaSession.value("id"_L1).toString().isEmpty())
        << QJsonDocument(leaSession).toJson().toStdString();
    const QString byLea = dayCallAs(demo, lea, "POST", u"/paiements/"_s,
                                    QJsonObject{{u"payment_session_id"_s, leaSession.value("id"_L1)},
                                                {u"id_commande"_s, evening},
                                                {u"id_table"_s, eveningTable},
                                                {u"id_resto"_s, resto},
                                                {u"type_paiement"_s, u"TICKET_RESTAURANT"_s},
                                                {u"idempotency_key"_s, u"lea-burger-voucher"_s}})
                              .toObject()
                              .value("id_paiement"_L1)
                              .toString();
    ASSERT_FALSE(byLea.isEmpty());
    // Late, a guest of the table pays the wine online and adds 0,50 € for the staff.
    at(22, 35);
    const QString guest = dayCallAs(demo, lea, "POST", u"/clients/"_s,
                                    QJsonObject{{u"id_commande"_s, evening}, {u"nom"_s, u"Hugo"_s}})
                              .toObject()
                              .value("id"_L1)
                              .toString();
    ASSERT_FALSE(guest.isEmpty());
    const QJsonObject checkout =
        dayCallAs(
            demo, lea, "POST", u"/customer-payment/pay"_s,
            QJsonObject{{u"client_id"_s, guest},
                        {u"commande_id"_s, evening},
                        {u"line_ids"_s, QJsonArray::fromStringList(eveningLines.value(u"prod-vin-rouge"_s))},
                        {u"pourboire_montant"_s, u"0.50"_s}})
            .toObject();
    ASSERT_TRUE(checkout.contains("payment_session_id"_L1)) << QJsonDocument(checkout).toJson().toStdString();
    dayCallAs(demo, lea, "GET",
              u"/demo-bill-checkout/"_s + checkout.value("payment_session_id"_L1).toString() + u"/pay"_s);
    const std::optional<QJsonObject> online =
        demo.backend().store().firstWhere(u"paiements"_s, u"type_paiement"_s, u"STRIPE"_s);
    ASSERT_TRUE(online) << "the guest's share is a payment of the day";

    // The day is read late in its evening, or at the real time when the run is later still: the
    // seed dates its open bill's payment minutes before the demo started, which a run in the
    // night (its business day not over before 06:00) puts after 23:00.
    demo.backend().setClock(
        std::max(QDateTime(today, QTime(23, 0)).toUTC(), QDateTime::currentDateTimeUtc()));

    // The day as the demo's database holds it, up to the demo's clock, as the dashboard counts it.
    const QDateTime readAt = demo.backend().now();
    const auto ofToday = [&](const QJsonValue& at) {
        const QDateTime instant = QDateTime::fromString(at.toString(), Qt::ISODateWithMs);
        return instant.isValid() && instant <= readAt &&
               jourReference(instant.toLocalTime(), ConventionJournee::commerciale6h) == today;
    };
    DayRowSum all;
    QMap<QString, DayRowSum> means;
    QMap<QString, DayRowSum> servers;
    QMap<QString, DayRowSum> hours;
    QMap<QString, DayRowSum> products;
    double discounted = 0;
    for (const QJsonObject& p : demo.backend().store().where(u"paiements"_s, u"id_resto"_s, resto)) {
        if (!ofToday(p.value("created_at"_L1))) {
            continue;
        }
        const double montant = p.value("montant"_L1).toDouble();
        const double tip = p.value("pourboire_montant"_L1).toDouble();
        for (DayRowSum* sum :
             {&all, &means[p.value("type_paiement"_L1).toString()],
              &hours[QString::number(
                  QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs)
                      .toLocalTime()
                      .time()
                      .hour())]}) {
            sum->count += 1;
            sum->amount += montant;
            sum->tips += tip;
        }
        if (!p.value("id_user"_L1).toString().isEmpty()) {
            DayRowSum& server = servers[p.value("id_user"_L1).toString()];
            server.count += 1;
            server.amount += montant;
            server.tips += tip;
        }
        QJsonArray lineIds = p.value("line_ids"_L1).toArray();
        if (const auto session = demo.backend().store().find(u"payment_sessions"_s,
                                                             p.value("payment_session_id"_L1).toString())) {
            lineIds = session->value("line_ids"_L1).toArray();
        }
        for (const QJsonValue& id : lineIds) {
            const std::optional<QJsonObject> line = demo.backend().store().find(u"contenir"_s, id.toString());
            if (!line) {
                continue;
            }
            const bool menu = line->value("kind"_L1).toString() == u"menu"_s;
            DayRowSum& product = products[line->value(menu ? "id_menu"_L1 : "id_produit"_L1).toString()];
            product.count += std::max(1, line->value("qty"_L1).toInt(1));
            product.amount += line->value("montant_paye"_L1).toDouble();
            const double off =
                line->value("montant_ttc"_L1).toDouble() - line->value("montant_paye"_L1).toDouble();
            discounted += off > 0.005 ? off : 0.0;
        }
    }
    int discounts = 0;
    for (const QJsonObject& remise :
         demo.backend().store().where(u"ventes_remises"_s, u"id_resto"_s, resto)) {
        discounts +=
            remise.value("usage_status"_L1).toString() != u"NON_UTILISEE"_s &&
                    (ofToday(remise.value("appliquee_at"_L1)) || ofToday(remise.value("_granted_at"_L1)))
                ? 1
                : 0;
    }
    DayRowSum refunds;
    for (const QJsonObject& r :
         demo.backend().store().where(u"ventes_remboursements"_s, u"id_resto"_s, resto)) {
        if (ofToday(r.value("date_heure"_L1))) {
            refunds.count += 1;
            refunds.amount += r.value("total_ttc"_L1).toString().toDouble();
        }
    }

    const QJsonObject period = dashboardOfTheDay(demo, today);
    const auto value = [&](const char* metric) {
        return period.value(QLatin1StringView(metric)).toObject().value("value"_L1).toDouble();
    };
    const auto counted = [&](const char* figure) -> QString {
        const QJsonObject o = period.value(QLatin1StringView(figure)).toObject();
        return u"×"_s + QString::number(o.value("count"_L1).toInt()) + u" "_s +
               cents(o.value("montant"_L1).toDouble());
    };
    const QList<DayFigure> figures{
        {u"day"_s, u"what was rung up: a tip, two servers, lunch and 22 h, four means"_s,
         u"0.50 | 2 | 12, 22 | CARTE_BANCAIRE, ESPECES, STRIPE, TICKET_RESTAURANT"_s,
         cents(all.tips) + u" | "_s + QString::number(servers.size() >= 2 && servers.contains(lea) ? 2 : 0) +
             u" | "_s +
             QStringList{hours.contains(u"12"_s) ? u"12"_s : QString(),
                         hours.contains(u"22"_s) ? u"22"_s : QString()}
                 .join(u", "_s) +
             u" | "_s + QStringList(means.keys()).join(u", "_s)},
        {u"dashboard"_s, u"tickets"_s, QString::number(all.count), QString::number(int(value("nb_tickets")))},
        {u"dashboard"_s, u"turnover"_s, cents(all.amount), cents(value("ca_ttc"))},
        {u"dashboard"_s, u"tips"_s, cents(all.tips), cents(value("pourboires"))},
        {u"dashboard"_s, u"discounts"_s, u"×"_s + QString::number(discounts) + u" "_s + cents(discounted),
         counted("remises")},
        {u"dashboard"_s, u"refunds"_s,
         u"×"_s + QString::number(refunds.count) + u" "_s + cents(refunds.amount), counted("remboursements")},
        {u"dashboard"_s, u"payment mix"_s, sumsText(means),
         answerText(period, "payment_mix", "type", "nb", "montant")},
        {u"dashboard"_s, u"servers"_s, sumsText(servers, true),
         answerText(period, "top_servers", "id_user", "nb_paiements", "ca_encaisse", "pourboires")},
        {u"dashboard"_s, u"hourly chart"_s, sumsText(hours),
         answerText(period, "hourly_heatmap", "hour", "nb_tickets", "ca_ttc")},
        {u"dashboard"_s, u"top products"_s, sumsText(products),
         answerText(period, "top_products", "id_produit", "quantite_totale", "ca_genere")},
    };
    for (const DayFigure& f : figures) {
        EXPECT_EQ(f.actual, f.expected) << f.step.toStdString() << ": " << f.what.toStdString();
    }
}

// A cash sale the counter's register took without network the evening before tonight's session
// opened is replayed tonight: its cash is in no drawer yet, so the session's cash and its Z count
// the session's own sale alone, and the old sale waits to be deposited as a sale taken without a
// drawer does.
TEST_F(ServiceDayFiguresE2e, ASaleTakenBeforeTheSessionOpenedAndReplayedTonightStaysOutOfItsCashAndItsZ) {
    ASSERT_TRUE(registerReady);
    ProviderContainer& c = demo.container();
    const QString sessionId = c.read(sessionCaisseProvider)->id;
    const auto session = [&] { return *demo.backend().store().find(u"sessions_caisse"_s, sessionId); };
    const QDateTime opened =
        QDateTime::fromString(session().value("ouverte_at"_L1).toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(opened.isValid());
    // The cash the seed took at this register this morning (C-1042), already in the drawer.
    double morning = 0;
    QStringList morningIds;
    int morningCount = 0;
    for (const QJsonValue& m : session().value("mouvements"_L1).toArray()) {
        if (m.toObject().value("type"_L1).toString() == u"VENTE_ESPECES"_s) {
            morning += m.toObject().value("montant"_L1).toDouble();
            morningIds.append(m.toObject().value("source_id"_L1).toString());
            ++morningCount;
        }
    }

    // Tonight's own cash sale.
    const QString table = u"table-halles-9"_s;
    const QString tonight = sendFromTheRegister(demo, table, {u"prod-croque"_s});
    ASSERT_FALSE(tonight.isEmpty());
    const QString ownId = payFromTheRegister(
        demo, table, tonight, linesByProduct(demo, tonight).value(u"prod-croque"_s), u"ESPECES"_s);
    const double own = demo.backend().store().find(u"paiements"_s, ownId)->value("montant"_L1).toDouble();

    // The old sale, replayed as the register's outbox sends it.
    OfflineOutboxEntry entry;
    entry.idempotencyKey = u"offline-before-the-session"_s;
    entry.kind = OfflineKind::newSale;
    entry.idResto = u"resto-bistrot-halles"_s;
    entry.typePaiement = u"ESPECES"_s;
    // Before the session opened, after last night's Z: a sale from before a Z is no longer taken.
    entry.capturedAt = opened.addSecs(-60);
    entry.createdAt = entry.capturedAt;
    entry.idDevice = u"device-caisse-comptoir"_s;
    entry.idTable = u"table-halles-10"_s;
    entry.items = {Json::object({{"kind", "simple"}, {"id_produit", "prod-burger-halles"}, {"qty", 1}})};
    const Json replayed = test::runTask(c.read(offlineEncaissementApiProvider)->drain(entry), 10s);
    const QString oldId = replayed.view()["id_paiement"].toString();
    ASSERT_FALSE(oldId.isEmpty());

    double cashSales = 0;
    QStringList sources;
    for (const QJsonValue& m : session().value("mouvements"_L1).toArray()) {
        if (m.toObject().value("type"_L1).toString() == u"VENTE_ESPECES"_s) {
            cashSales += m.toObject().value("montant"_L1).toDouble();
            sources.append(m.toObject().value("source_id"_L1).toString());
        }
    }
    const double fond = session().value("fond_ouverture"_L1).toDouble();
    bool waitsToBeDeposited = false;
    for (const QJsonObject& pending : demo.backend().store().rows(u"cash_pending"_s)) {
        waitsToBeDeposited = waitsToBeDeposited || pending.value("paiement_id"_L1).toString() == oldId;
    }
    QList<DayFigure> figures{
        {u"replayed"_s, u"session, cash sales and their payments"_s,
         cents(morning + own) + u" "_s + (morningIds + QStringList{ownId}).join(u", "_s),
         cents(cashSales) + u" "_s + sources.join(u", "_s)},
        {u"replayed"_s, u"session, drawer"_s, cents(fond + morning + own),
         cents(session().value("solde_theorique"_L1).toDouble())},
        {u"replayed"_s, u"old sale waits to be deposited"_s, u"true"_s,
         waitsToBeDeposited ? u"true"_s : u"false"_s},
    };

    // The close: the Z is tonight's session's.
    ProviderSubscription closingSheet = c.listen(pos::clotureCaisseNotifierProvider, [](const auto&) {});
    const CloseSessionCaisseResponse closed =
        test::runTask(c.notifier(pos::clotureCaisseNotifierProvider)
                          .close(std::nullopt, sessionId, session().value("solde_theorique"_L1).toDouble()),
                      10s);
    ASSERT_TRUE(closed.ticketZ.has_value());
    const ventes::TicketZ z =
        test::runTask(c.read(ventes::ventesApiProvider)->getTicketZ(closed.ticketZ->id), 10s);
    QStringList byMeans;
    for (const ventes::VenteModeItem& means : z.ventesParModePaiement) {
        byMeans.append(means.type + u" ×"_s + QString::number(means.nb) + u" "_s + means.montant);
    }
    figures.append({u"close"_s, u"Z turnover"_s, cents(morning + own), z.totalTtc});
    figures.append({u"close"_s, u"Z by means"_s,
                    u"ESPECES ×"_s + QString::number(morningCount + 1) + u" "_s + cents(morning + own),
                    byMeans.join(u" | "_s)});
    figures.append(
        {u"close"_s, u"Z cash sales"_s, cents(morning + own), z.ventesEspeces.value_or(QString())});
    figures.append({u"close"_s, u"Z gap"_s, u"0.00"_s, z.ecartEspeces.value_or(QString())});
    for (const DayFigure& f : figures) {
        EXPECT_EQ(f.actual, f.expected) << f.step.toStdString() << ": " << f.what.toStdString();
    }
}

}  // namespace
}  // namespace tavik::e2e
