// The guest's order tracking: the lines sent to the kitchen and not ready yet, each with what is
// left of its estimated wait (from the kitchen run that took it, else from its product's times),
// and the lines ready at a counter with their pick-up codes, for every member of the order.

#include "areas/area_support.h"
#include "areas/client_web_requests.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kTrackClients = u"clients"_s;
const QString kTrackContenir = u"contenir"_s;
const QString kTrackCommandes = u"commandes"_s;
const QString kTrackKdsRuns = u"kds_runs"_s;
const QString kTrackProduits = u"produits"_s;
const QString kTrackInPreparation = u"EN_PREPARATION"_s;
const QString kTrackReady = u"PRET_A_SERVIR"_s;
// A product without preparation or cooking time still takes a few minutes to be brought.
constexpr int kTrackDefaultSeconds = 240;

QString trackText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

QStringList trackClientIds(const DemoCall& call) {
    QStringList ids;
    for (const QJsonValue& id : QJsonDocument::fromJson(call.query(u"client_ids"_s).toUtf8()).array()) {
        if (id.isString() && !id.toString().isEmpty()) {
            ids.append(id.toString());
        }
    }
    return ids;
}

// The seconds the kitchen needs for the line: the run's units that stand for it, or its product.
int trackPreparationSeconds(DemoBackend& backend, const QJsonObject& line) {
    const QString lineId = trackText(line, "id");
    int seconds = 0;
    for (const QJsonObject& run :
         backend.store().where(kTrackKdsRuns, u"commande_id"_s, line.value("id_commande"_L1))) {
        for (const QJsonValue& unit : run.value("lignes"_L1).toArray()) {
            for (const QJsonValue& id : unit.toObject().value("id"_L1).toArray()) {
                const QString unitId = id.toString();
                if (unitId == lineId || unitId.startsWith(lineId + u'-')) {
                    seconds = std::max(seconds, unit.toObject().value("temps_preparation"_L1).toInt() +
                                                    unit.toObject().value("temps_cuisson"_L1).toInt());
                }
            }
        }
    }
    if (seconds == 0) {
        const std::optional<QJsonObject> produit =
            backend.store().find(kTrackProduits, trackText(line, "id_produit"));
        if (produit) {
            seconds =
                produit->value("temps_preparation"_L1).toInt() + produit->value("temps_cuisson"_L1).toInt();
        }
    }
    return seconds > 0 ? seconds : kTrackDefaultSeconds;
}

// What is left of the wait. A line of the seed that was never timed starts at its first reading.
qint64 trackRemainingSeconds(DemoBackend& backend, QJsonObject line) {
    QDateTime sentAt = QDateTime::fromString(trackText(line, "sent_at"), Qt::ISODateWithMs);
    if (!sentAt.isValid()) {
        sentAt = backend.now();
        line.insert(u"sent_at"_s, area::isoTime(sentAt));
        backend.store().replace(kTrackContenir, line);
    }
    const qint64 waited = sentAt.secsTo(backend.now());
    return std::max<qint64>(0, trackPreparationSeconds(backend, line) - waited);
}

QString trackRestoOf(DemoBackend& backend, const QJsonObject& line) {
    const std::optional<QJsonObject> order =
        backend.store().find(kTrackCommandes, trackText(line, "id_commande"));
    return order ? trackText(*order, "id_resto") : QString();
}

QJsonObject trackSection(const QJsonObject& client, const QJsonArray& items) {
    return QJsonObject{{u"client_id"_s, client.value("id"_L1)},
                       {u"client_nom"_s, client.value("nom"_L1)},
                       {u"items"_s, items},
                       {u"total_by_client"_s, u"0.00"_s},
                       {u"is_employee"_s, client.value("is_employee"_L1).toBool()}};
}

local_http::HttpAnswer trackPreparation(DemoBackend& backend, const DemoCall& call) {
    const QString tableId = call.query(u"id_table"_s);
    QJsonArray sections;
    for (const QString& clientId : trackClientIds(call)) {
        const std::optional<QJsonObject> client = backend.store().find(kTrackClients, clientId);
        if (!client) {
            continue;
        }
        QJsonArray items;
        for (const QJsonObject& line : backend.store().where(kTrackContenir, u"id_client"_s, clientId)) {
            const std::optional<QJsonObject> order =
                backend.store().find(kTrackCommandes, trackText(line, "id_commande"));
            if (trackText(line, "statut") != kTrackInPreparation || !order ||
                (!tableId.isEmpty() && trackText(*order, "id_table") != tableId)) {
                continue;
            }
            QJsonObject item = clientWebLineJson(backend, trackText(*order, "id_resto"), line);
            item.insert(u"service_tps_estimation"_s, trackRemainingSeconds(backend, line));
            items.append(item);
        }
        if (!items.isEmpty()) {
            sections.append(trackSection(*client, items));
        }
    }
    return reply::json(QJsonObject{{u"total"_s, u"0.00"_s}, {u"sections"_s, sections}});
}

local_http::HttpAnswer trackCounterPickup(DemoBackend& backend, const DemoCall& call) {
    // The order of the first of the guest's ids that sits at the table named (their earlier
    // visits' ids are among them), else the order named.
    const QString tableId = call.query(u"id_table"_s);
    QString commandeId = call.query(u"commande_id"_s);
    for (const QString& clientId : trackClientIds(call)) {
        const std::optional<QJsonObject> client = backend.store().find(kTrackClients, clientId);
        const std::optional<QJsonObject> ofClient =
            client ? backend.store().find(kTrackCommandes, trackText(*client, "id_commande")) : std::nullopt;
        if (ofClient && (tableId.isEmpty() || trackText(*ofClient, "id_table") == tableId)) {
            commandeId = trackText(*ofClient, "id");
            break;
        }
    }
    const std::optional<QJsonObject> order = backend.store().find(kTrackCommandes, commandeId);
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    // The pick-up codes are what collects the order at the counter: another table's stay its own.
    if (auto refused = refuseForeignGuestIds(backend, {.tableId = tableId, .orderId = commandeId})) {
        return *refused;
    }
    QJsonArray sections;
    for (const QJsonObject& client : backend.store().where(kTrackClients, u"id_commande"_s, commandeId)) {
        QJsonArray items;
        for (const QJsonObject& line :
             backend.store().where(kTrackContenir, u"id_client"_s, client.value("id"_L1))) {
            if (trackText(line, "statut") != kTrackReady || trackText(line, "id_commande") != commandeId) {
                continue;
            }
            QJsonObject item = clientWebLineJson(backend, trackRestoOf(backend, line), line);
            item.insert(u"pickup_code"_s, line.value("pickup_code"_L1));
            items.append(item);
        }
        sections.append(trackSection(client, items));
    }
    return reply::json(QJsonObject{{u"total"_s, u"0.00"_s}, {u"sections"_s, sections}});
}

}  // namespace

void addClientWebTrackingArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/contenir/preparation-details/"_s, Access::Public,
                  [b](const DemoCall& call) { return trackPreparation(*b, call); });
    backend.route("GET", u"/contenir/shared-counter-pickup/"_s, Access::Public,
                  [b](const DemoCall& call) { return trackCounterPickup(*b, call); });
}

}  // namespace tavik::demo
