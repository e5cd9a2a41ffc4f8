// The floor service: the replays of the dispatch and of the inbox, the lines marked served (the
// dispatch pushed again without them), the answers to the customers' requests, each answered by
// the event that closes the request, and the bill a payment demand checks.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/client_web_requests.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Answers the floor's calls from two store collections, service_runs and service_inbox, and keeps
// the order lines in contenir in step with them. addServiceArea stamps the seeded rows before it
// registers the routes, so the replays have times to give. A served call cuts the units out of the
// runs, then marks the finished lines, then pushes the dispatch document; the order matters
// because the later steps read the runs as the first one left them. An inbox request lives as long
// as its row: closing it removes the row and pushes an event, so a second attempt finds nothing.
const QString kServiceRuns = u"service_runs"_s;
const QString kServiceInbox = u"service_inbox"_s;

// The seed's runs name their order's lines, whose dishes they bring (read once from those rows);
// they and the requests are dated in minutes before the demo starts: stamped once, their ages then
// grow as the service goes on.
void serviceStampSeedTimes(DemoBackend& backend) {
    for (const QString& collection : {kServiceRuns, kServiceInbox}) {
        for (QJsonObject row : backend.store().rows(collection)) {
            // The field doubles as the "not stamped yet" mark: take() below removes it, so a row
            // that has been through here is skipped if the function runs again.
            if (row.contains("minutes_ago"_L1)) {
                if (collection == kServiceRuns) {
                    // The age is taken afterwards from the row this call returns, so minutes_ago
                    // has to survive it.
                    row = kitchen_runs::seededServiceRun(backend, row);
                }
                row.insert(collection == kServiceRuns ? u"first_updated_at"_s : u"created_at"_s,
                           area::isoMinutesAgo(backend, row.take("minutes_ago"_L1)));
                backend.store().replace(collection, row);
            }
        }
    }
}

}  // namespace

// Builds the one document that both the replay route and the pushed event send, so a screen reads
// the same shape from either. The rows are changed as copies and not written back; the store keeps
// their lane and ids.
QJsonObject serviceDispatchDocument(DemoBackend& backend, const QString& restoId) {
    QJsonArray now;
    QJsonArray soon;
    for (QJsonObject run : backend.store().where(kServiceRuns, u"id_resto"_s, restoId)) {
        // take() reads the lane and drops it from the copy at once, as the list a run lands in
        // already tells it. A missing or different lane counts as ready now.
        const bool readySoon = run.take("lane"_L1).toString() == u"READY_SOON";
        run.remove(u"id"_s);
        run.remove(u"id_resto"_s);
        (readySoon ? soon : now).append(run);
    }
    return QJsonObject{{u"generated_at"_s, area::isoTime(backend.now())},
                       {u"a_courir"_s, QJsonObject{{u"tournees"_s, now}}},
                       {u"bientot_prets"_s, QJsonObject{{u"tournees"_s, soon}}}};
}

namespace {

local_http::HttpAnswer serviceDispatchReplay(DemoBackend& backend, const DemoCall& call) {
    return reply::json(serviceDispatchDocument(backend, call.who.restoId));
}

local_http::HttpAnswer serviceInboxReplay(DemoBackend& backend, const DemoCall& call) {
    QJsonArray items;
    for (QJsonObject item : backend.store().where(kServiceInbox, u"id_resto"_s, call.who.restoId)) {
        item.remove(u"id_resto"_s);
        // A row without created_at gets no sort_date either, since inserting an undefined value in
        // a QJsonObject leaves the key out.
        item.insert(u"sort_date"_s, item.value("created_at"_L1));
        items.append(item);
    }
    return reply::json(items);
}

// The order lines of the served units: a line none of whose units is left to make or to bring is
// served, which the table summary then lists as such.
void markLinesServed(DemoBackend& backend, const QString& restoId, const QSet<QString>& units) {
    // Units still to make (kds_runs) or still to bring (service_runs). The caller must have cut
    // the served units out of the runs before this is read, or they would count as pending and
    // hold their own line back.
    QSet<QString> pending;
    for (const QJsonObject& run : backend.store().where(u"kds_runs"_s, u"id_resto"_s, restoId)) {
        for (const QJsonValue& line : run.value("lignes"_L1).toArray()) {
            for (const QJsonValue& id : line.toObject().value("id"_L1).toArray()) {
                pending.insert(id.toString());
            }
        }
    }
    for (const QJsonObject& run : backend.store().where(kServiceRuns, u"id_resto"_s, restoId)) {
        for (const QJsonValue& item : run.value("items"_L1).toArray()) {
            for (const QJsonValue& id : item.toObject().value("contenir_ids"_L1).toArray()) {
                pending.insert(id.toString());
            }
        }
    }
    QSet<QString> lineIds;
    for (const QString& unit : units) {
        // A unit id may be the line's own id, which is tried first because such an id can itself
        // contain dashes. Otherwise the last dash part is the unit's number: "a-b-2" gives the
        // line "a-b".
        if (backend.store().find(u"contenir"_s, unit)) {
            lineIds.insert(unit);
        } else if (unit.contains(u'-')) {
            lineIds.insert(unit.section(u'-', 0, -2));
        }
    }
    const QString now = area::isoTime(backend.now());
    QSet<QString> orders;
    for (const QString& lineId : lineIds) {
        std::optional<QJsonObject> line = backend.store().find(u"contenir"_s, lineId);
        if (!line) {
            continue;
        }
        const QString statut = line->value("statut"_L1).toString();
        // A cancelled line must not turn into a served one, and a line already served keeps its
        // first served_at.
        if (statut == u"ANNULE" || statut == u"SERVI") {
            continue;
        }
        bool waiting = false;
        for (const QString& unit : pending) {
            // One pending unit is enough to keep the line open: with two units, one brought and
            // the other still in the kitchen, the line waits for the second call.
            waiting = waiting || kitchen_runs::unitOfLine(unit, lineId);
        }
        if (!waiting) {
            line->insert(u"statut"_s, u"SERVI"_s);
            line->insert(u"served_at"_s, now);
            backend.store().replace(u"contenir"_s, *line);
            // Orders are gathered in a set and settled after the loop, so an order with three
            // lines served at once is looked at one time, with its lines already written.
            orders.insert(line->value("id_commande"_L1).toString());
        }
    }
    // A table paid before it was served leaves the floor once its last line is brought.
    for (const QString& commandeId : orders) {
        bill_rows::closeOrderWhenSettled(backend, commandeId);
    }
}

// The served units leave their runs (a run without lines goes); the dispatch is pushed again.
local_http::HttpAnswer serviceMarkServed(DemoBackend& backend, const DemoCall& call) {
    QSet<QString> units;
    for (const QJsonValue& id : call.body().value("contenir_ids"_L1).toArray()) {
        units.insert(id.toString());
    }
    // A missing list, or one that is not an array, reads as empty and ends here too, before the
    // store is touched.
    if (units.isEmpty()) {
        return reply::error(400, u"Aucun produit sélectionné."_s);
    }
    for (QJsonObject run : backend.store().where(kServiceRuns, u"id_resto"_s, call.who.restoId)) {
        QJsonArray items;
        bool changed = false;
        for (const QJsonValue& value : run.value("items"_L1).toArray()) {
            QJsonObject item = value.toObject();
            QJsonArray kept;
            for (const QJsonValue& id : item.value("contenir_ids"_L1).toArray()) {
                if (units.contains(id.toString())) {
                    changed = true;
                } else {
                    kept.append(id);
                }
            }
            if (!kept.isEmpty()) {
                item.insert(u"contenir_ids"_s, kept);
                // The quantity follows the units left: three units with one served become two. An
                // item with no unit left is not carried over.
                item.insert(u"quantite"_s, kept.size());
                items.append(item);
            }
        }
        // Runs that hold none of the served units are not written again.
        if (!changed) {
            continue;
        }
        if (items.isEmpty()) {
            backend.store().remove(kServiceRuns, run.value("id"_L1).toString());
        } else {
            run.insert(u"items"_s, items);
            backend.store().replace(kServiceRuns, run);
        }
    }
    // Comes after the runs are trimmed, because it reads what remains in them to decide which
    // lines are finished.
    markLinesServed(backend, call.who.restoId, units);
    area::pushEvent(backend, call.who.restoId, u"server_dispatch_and_eta"_s,
                    serviceDispatchDocument(backend, call.who.restoId));
    return reply::noContent();
}

// Closes a request of the inbox with the event the waiters' screens follow.
local_http::HttpAnswer serviceCloseRequest(DemoBackend& backend, const DemoCall& call, const QString& idKey,
                                           const QString& event, bool needsReason = false) {
    for (const QJsonObject& item : backend.store().where(kServiceInbox, u"id_resto"_s, call.who.restoId)) {
        // idKey names the request's kind as well as its id field: a row of another kind lacks that
        // key, reads as an empty text and is passed over.
        if (item.value(idKey).toString() != call.arg(0)) {
            continue;
        }
        // Checked before the removal, so a refusal without a reason leaves the request open, and
        // after the search, so a request already closed gets the 409 instead.
        if (needsReason && call.body().value("refusal_reason"_L1).toString().isEmpty()) {
            return reply::invalid({{u"refusal_reason"_s, u"Ce champ est requis."_s}});
        }
        backend.store().remove(kServiceInbox, item.value("id"_L1).toString());
        area::pushEvent(backend, call.who.restoId, event, QJsonObject{{idKey, call.arg(0)}});
        return reply::noContent();
    }
    // Reached when no row matches, whether the request was closed earlier, never existed or
    // belongs to another restaurant.
    return reply::error(409, u"Cette demande a déjà été traitée."_s);
}

}  // namespace

// The handlers keep a pointer to the backend and run long after this function returns, so the
// backend must outlive its routes.
void addServiceArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    serviceStampSeedTimes(backend);
    backend.route("GET", u"/replay-ws/service-dispatch"_s, Access::Signed,
                  [b](const DemoCall& call) { return serviceDispatchReplay(*b, call); });
    backend.route("GET", u"/replay-ws/service-inbox"_s, Access::Signed,
                  [b](const DemoCall& call) { return serviceInboxReplay(*b, call); });
    backend.route("PATCH", u"/contenir/servi"_s, Access::Signed,
                  [b](const DemoCall& call) { return serviceMarkServed(*b, call); });
    // The guest's request follows the answer (its order opened, or the refusal).
    backend.route("PATCH", u"/commande-open-requests/{}/accept"_s, Access::Signed, [b](const DemoCall& call) {
        local_http::HttpAnswer answer =
            serviceCloseRequest(*b, call, u"commande_open_request_id"_s, u"commande_open_request_accepted"_s);
        // The guest's side is settled on success alone; a 409 means the request was closed before,
        // and settling it again could contradict the first decision.
        if (answer.status < 300) {
            settleCommandeOpenRequest(*b, call.arg(0), true);
        }
        return answer;
    });
    backend.route("PATCH", u"/commande-open-requests/{}/refuse"_s, Access::Signed, [b](const DemoCall& call) {
        // The last argument makes the reason compulsory, so the text passed to the guest's side
        // below is not empty.
        local_http::HttpAnswer answer = serviceCloseRequest(*b, call, u"commande_open_request_id"_s,
                                                            u"commande_open_request_refused"_s, true);
        if (answer.status < 300) {
            settleCommandeOpenRequest(*b, call.arg(0), false,
                                      call.body().value("refusal_reason"_L1).toString());
        }
        return answer;
    });
    backend.route("PATCH", u"/cancel-requests/{}/forward"_s, Access::Signed, [b](const DemoCall& call) {
        return serviceCloseRequest(*b, call, u"cancel_request_id"_s,
                                   u"cancel_request_forwarded_to_preparation"_s);
    });
    backend.route("PATCH", u"/service-requests/{}/handle"_s, Access::Signed, [b](const DemoCall& call) {
        return serviceCloseRequest(*b, call, u"service_request_id"_s, u"service_request_handled"_s);
    });
    backend.route("PATCH", u"/service-requests/{}/cancel"_s, Access::Signed, [b](const DemoCall& call) {
        return serviceCloseRequest(*b, call, u"service_request_id"_s, u"service_request_cancelled"_s);
    });
}

}  // namespace tavik::demo
