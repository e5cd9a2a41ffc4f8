// The kitchen display: the replay of the open runs of the caller's channels, and the cooks'
// actions, each answered by the event the preparation screens follow (units ready, cancelled or
// launched, cancellation requests accepted or refused).

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"

#include <QJsonArray>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kKdsRuns = u"kds_runs"_s;
const QString kKdsRequests = u"kds_cancel_requests"_s;

// A run as the kitchen's batches carry it, its lines of those channels only; empty without any.
QJsonObject kdsBatchOf(const QJsonObject& run, const QStringList& channels) {
    // The lines are chosen by their "poste", so a run shared by two stations gives each only its
    // own part, and an empty channel list gives no batch.
    QJsonArray lignes;
    for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
        const QJsonObject line = value.toObject();
        if (channels.contains(line.value("poste"_L1).toString())) {
            lignes.append(line);
        }
    }
    // The empty object is the signal on which kdsReplay skips the run.
    if (lignes.isEmpty()) {
        return {};
    }
    QJsonObject batch = run;
    // The store's own keys are left out of what the client receives; `batch` is a copy, so the
    // stored run keeps them.
    batch.remove(u"id"_s);
    batch.remove(u"id_resto"_s);
    batch.insert(u"lignes"_s, lignes);
    return batch;
}

// The seed's runs name their order's lines, whose dishes they show (read once from those rows);
// they and the requests are dated in minutes before the demo starts: stamped once, their ages then
// grow as the service goes on.
void kdsStampSeedTimes(DemoBackend& backend) {
    for (QJsonObject run : backend.store().rows(kKdsRuns)) {
        // The offset marks a run not stamped yet. Taking it out below means that a later start
        // finds nothing to convert and the dates stay fixed.
        if (!run.contains("minutes_ago"_L1)) {
            continue;
        }
        // The result must still carry minutes_ago, which the next step reads. The guard above
        // keeps this from being done again on a stamped run.
        run = kitchen_runs::seededKitchenRun(backend, run);
        run.insert(u"date"_s, area::isoMinutesAgo(backend, run.take("minutes_ago"_L1)));
        QJsonArray lignes;
        for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
            QJsonObject line = value.toObject();
            // A line without this offset gets no launched_at here; kdsLaunch writes the same field
            // when the cooks launch it.
            if (line.contains("launched_minutes_ago"_L1)) {
                line.insert(u"launched_at"_s,
                            area::isoMinutesAgo(backend, line.take("launched_minutes_ago"_L1)));
            }
            if (line.contains("remarque_modifiee_minutes_ago"_L1)) {
                line.insert(u"remarque_modifiee_at"_s,
                            area::isoMinutesAgo(backend, line.take("remarque_modifiee_minutes_ago"_L1)));
            }
            lignes.append(line);
        }
        run.insert(u"lignes"_s, lignes);
        backend.store().replace(kKdsRuns, run);
    }
    // The requests follow the same rule: the offset is replaced by an instant once, and a request
    // without one is left alone.
    for (QJsonObject request : backend.store().rows(kKdsRequests)) {
        if (request.contains("minutes_ago"_L1)) {
            request.insert(u"created_at"_s, area::isoMinutesAgo(backend, request.take("minutes_ago"_L1)));
            backend.store().replace(kKdsRequests, request);
        }
    }
}

// The restaurant comes from the signed-in caller, not from the body. The channels narrow the
// batches only: the cancellation requests are returned for the whole restaurant.
local_http::HttpAnswer kdsReplay(DemoBackend& backend, const DemoCall& call) {
    QStringList channels;
    for (const QJsonValue& c : call.body().value("channels"_L1).toArray()) {
        channels.append(c.toString());
    }
    QJsonArray batches;
    for (const QJsonObject& run : backend.store().where(kKdsRuns, u"id_resto"_s, call.who.restoId)) {
        const QJsonObject batch = kdsBatchOf(run, channels);
        if (!batch.isEmpty()) {
            batches.append(batch);
        }
    }
    QJsonArray requests;
    for (QJsonObject request : backend.store().where(kKdsRequests, u"id_resto"_s, call.who.restoId)) {
        request.remove(u"id"_s);
        request.remove(u"id_resto"_s);
        requests.append(request);
    }
    return reply::json(QJsonObject{{u"batches"_s, batches}, {u"cancel_requests"_s, requests}});
}

// Applies `change` to every line of the restaurant's runs that holds one of `units`; a line left
// without units goes, and a run without lines.
void kdsChangeUnits(DemoBackend& backend, const QString& restoId, const QSet<QString>& units,
                    const std::function<QJsonArray(const QJsonObject& line, const QStringList& touched,
                                                   const QStringList& rest)>& change) {
    for (QJsonObject run : backend.store().where(kKdsRuns, u"id_resto"_s, restoId)) {
        QJsonArray lignes;
        bool changed = false;
        for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
            const QJsonObject line = value.toObject();
            // With units u1 and u3 selected, a line holding u1, u2 and u3 gives touched = u1, u3
            // and rest = u2, both in the line's order.
            QStringList touched;
            QStringList rest;
            for (const QJsonValue& id : line.value("id"_L1).toArray()) {
                (units.contains(id.toString()) ? touched : rest).append(id.toString());
            }
            // A line that holds none of the units stays in its place, and `change` is never called
            // with an empty `touched`, on which kdsLaunch relies.
            if (touched.isEmpty()) {
                lignes.append(line);
                continue;
            }
            changed = true;
            // What `change` returns takes the line's place: an empty array drops it, one line
            // replaces it, two lines split it.
            for (const QJsonValue& kept : change(line, touched, rest)) {
                lignes.append(kept);
            }
        }
        // Runs that hold none of the units are not written back.
        if (!changed) {
            continue;
        }
        // Removed rather than stored empty, so a finished run does not stay in the collection.
        if (lignes.isEmpty()) {
            backend.store().remove(kKdsRuns, run.value("id"_L1).toString());
        } else {
            run.insert(u"lignes"_s, lignes);
            backend.store().replace(kKdsRuns, run);
        }
    }
}

// Copies the line for a subset of its units. No unit gives an empty array, which makes
// kdsChangeUnits drop the line.
QJsonArray kdsLineWith(const QJsonObject& line, const QStringList& ids) {
    if (ids.isEmpty()) {
        return {};
    }
    QJsonObject copy = line;
    copy.insert(u"id"_s, QJsonArray::fromStringList(ids));
    // The quantity described the whole line and could disagree with the shorter list, so the copy
    // leaves it out and the ids alone tell how many units remain.
    copy.remove(u"quantite"_s);
    return {copy};
}

// A set, so an id sent twice counts once; its order of iteration is unspecified.
QSet<QString> kdsUnitsOfBody(const QJsonObject& body) {
    QSet<QString> units;
    for (const QJsonValue& id : body.value("contenir_ids"_L1).toArray()) {
        units.insert(id.toString());
    }
    return units;
}

// Ready or cancelled: the units leave the runs, and their pending requests with them.
local_http::HttpAnswer kdsUnitsLeave(DemoBackend& backend, const DemoCall& call, const QString& statut,
                                     const QString& event) {
    const QSet<QString> units = kdsUnitsOfBody(call.body());
    // Refused before anything changes, so an empty selection neither touches the runs nor sends an
    // event.
    if (units.isEmpty()) {
        return reply::error(400, u"Aucun produit sélectionné."_s);
    }
    // Taken before the units are removed, because unitsReady below is given the runs as they still
    // held them.
    const QList<QJsonObject> runsBefore = backend.store().where(kKdsRuns, u"id_resto"_s, call.who.restoId);
    kdsChangeUnits(backend, call.who.restoId, units,
                   [](const QJsonObject& line, const QStringList&, const QStringList& rest) {
                       return kdsLineWith(line, rest);
                   });
    // A request on a unit that has left would have nothing to act on, so it goes too, without an
    // accepted or refused event of its own.
    for (const QJsonObject& request : backend.store().where(kKdsRequests, u"id_resto"_s, call.who.restoId)) {
        if (units.contains(request.value("contenir_id"_L1).toString())) {
            backend.store().remove(kKdsRequests, request.value("id"_L1).toString());
        }
    }
    QJsonArray changes;
    // The event lists the ids as the body sent them, including any that no run held.
    for (const QString& id : units) {
        changes.append(QJsonObject{{u"contenir_id"_s, id}, {u"statut_nom"_s, statut}});
    }
    area::pushEvent(
        backend, call.who.restoId, event,
        QJsonObject{{u"commande_id"_s, call.body().value("commande_id"_L1)}, {u"changes"_s, changes}});
    // Only ready units are passed on; cancelled ones stop at the event.
    if (statut == u"PRET_A_SERVIR") {
        kitchen_runs::unitsReady(backend, call.who.restoId, units, runsBefore);
    }
    return reply::noContent();
}

local_http::HttpAnswer kdsLaunch(DemoBackend& backend, const DemoCall& call) {
    const QSet<QString> units = kdsUnitsOfBody(call.body());
    if (units.isEmpty()) {
        return reply::error(400, u"Aucun produit sélectionné."_s);
    }
    // Read once, so that all the launched lines and the event carry the same instant.
    const QString launchedAt = area::isoTime(backend.now());
    kdsChangeUnits(backend, call.who.restoId, units,
                   [&](const QJsonObject& line, const QStringList& touched, const QStringList& rest) {
                       // `touched` is never empty here, so the first element exists.
                       QJsonArray parts = kdsLineWith(line, touched);
                       QJsonObject launched = parts.first().toObject();
                       launched.insert(u"launched_at"_s, launchedAt);
                       // QJsonArray gives out copies, so the changed line has to be written back.
                       parts[0] = launched;
                       // Launching u1 of a line holding u1 and u2 leaves two lines: u1 with the
                       // new launched_at, then u2 as the line was. When the whole line is
                       // launched, nothing is appended.
                       for (const QJsonValue& waiting : kdsLineWith(line, rest)) {
                           parts.append(waiting);
                       }
                       return parts;
                   });
    area::pushEvent(backend, call.who.restoId, u"item_preparation_started"_s,
                    QJsonObject{{u"commande_id"_s, call.body().value("commande_id"_L1)},
                                {u"contenir_ids"_s,
                                 QJsonArray::fromStringList(QStringList(units.cbegin(), units.cend()))},
                                {u"launched_at"_s, launchedAt}});
    return reply::noContent();
}

// Looks up by the cancel_request_id of the path, not by the row's store id, and among the caller's
// restaurant only, so another restaurant's request is simply not found.
std::optional<QJsonObject> kdsRequestOf(DemoBackend& backend, const DemoCall& call) {
    for (const QJsonObject& request : backend.store().where(kKdsRequests, u"id_resto"_s, call.who.restoId)) {
        if (request.value("cancel_request_id"_L1).toString() == call.arg(0)) {
            return request;
        }
    }
    return std::nullopt;
}

local_http::HttpAnswer kdsAcceptRequest(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> request = kdsRequestOf(backend, call);
    if (!request) {
        return reply::notFound(u"Demande introuvable."_s);
    }
    const QString unit = request->value("contenir_id"_L1).toString();
    // The request is removed by its store id; `request` is a copy, so its fields can still be read
    // afterwards.
    backend.store().remove(kKdsRequests, request->value("id"_L1).toString());
    // Takes the unit out of its run as kdsUnitsLeave does. If no run holds it any more, nothing
    // changes there and the event is still sent.
    kdsChangeUnits(backend, call.who.restoId, {unit},
                   [](const QJsonObject& line, const QStringList&, const QStringList& rest) {
                       return kdsLineWith(line, rest);
                   });
    area::pushEvent(backend, call.who.restoId, u"cancel_request_accepted"_s,
                    QJsonObject{{u"cancel_request_id"_s, call.arg(0)}, {u"contenir_id"_s, unit}});
    return reply::noContent();
}

local_http::HttpAnswer kdsRefuseRequest(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> request = kdsRequestOf(backend, call);
    // Remembers where the request was found, since the removal below must be made in that same
    // collection.
    QString collection = kKdsRequests;
    if (!request) {
        // A request still waiting for the floor's review sits in the waiters' inbox.
        for (const QJsonObject& item :
             backend.store().where(u"service_inbox"_s, u"id_resto"_s, call.who.restoId)) {
            if (item.value("cancel_request_id"_L1).toString() == call.arg(0)) {
                request = item;
                collection = u"service_inbox"_s;
            }
        }
    }
    if (!request) {
        return reply::notFound(u"Demande introuvable."_s);
    }
    // Checked after the lookup, so an unknown request answers not found even without a reason, and
    // before the removal, so a refusal without a reason leaves the request pending.
    if (call.body().value("refusal_reason"_L1).toString().isEmpty()) {
        return reply::invalid({{u"refusal_reason"_s, u"Ce champ est requis."_s}});
    }
    // Unlike an acceptance, this leaves the runs alone: the unit stays in preparation.
    backend.store().remove(collection, request->value("id"_L1).toString());
    area::pushEvent(backend, call.who.restoId, u"cancel_request_refused"_s,
                    QJsonObject{{u"cancel_request_id"_s, call.arg(0)}});
    return reply::noContent();
}

// The stations the kitchen's filter offers, from the card's preparation stations.
local_http::HttpAnswer kdsPrepStations(DemoBackend& backend, const DemoCall& call) {
    // The restaurant is named in the path here, so it is compared with the caller's before any
    // station is read.
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QJsonArray postes;
    for (const QJsonObject& row : backend.store().where(u"prep_stations"_s, u"id_resto"_s, call.arg(0))) {
        // Maps the card's fields to the names this client reads, "ordre" becoming "sort_order". A
        // station without is_active counts as active, and a missing date is filled with the
        // present instant.
        postes.append(QJsonObject{
            {u"id"_s, row.value("id"_L1)},
            {u"id_resto"_s, row.value("id_resto"_L1)},
            {u"nom"_s, row.value("nom"_L1)},
            {u"sort_order"_s, row.value("ordre"_L1)},
            {u"is_active"_s, row.value("is_active"_L1).toBool(true)},
            {u"created_at"_s, row.value("created_at"_L1).toString(area::isoTime(backend.now()))},
            {u"updated_at"_s, row.value("updated_at"_L1).toString(area::isoTime(backend.now()))}});
    }
    return reply::json(QJsonObject{{u"postes"_s, postes}});
}

}  // namespace

void addKdsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Done before the routes exist, so that no replay reads a run or a request still dated by its
    // offset.
    kdsStampSeedTimes(backend);
    backend.route("GET", u"/prep-stations/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return kdsPrepStations(*b, call); });
    backend.route("POST", u"/replay-ws/kds/replay"_s, Access::Signed,
                  [b](const DemoCall& call) { return kdsReplay(*b, call); });
    // Both routes share one handler: the status goes into each change of the event and, when it is
    // PRET_A_SERVIR, also triggers unitsReady, so this text must match the one tested there.
    backend.route("PATCH", u"/contenir/prets"_s, Access::Signed, [b](const DemoCall& call) {
        return kdsUnitsLeave(*b, call, u"PRET_A_SERVIR"_s, u"commande_lines_ready_patch"_s);
    });
    backend.route("PATCH", u"/contenir/annuler"_s, Access::Signed, [b](const DemoCall& call) {
        return kdsUnitsLeave(*b, call, u"ANNULE"_s, u"commande_lines_cancel_patch"_s);
    });
    backend.route("POST", u"/contenir/launch-preparation"_s, Access::Signed,
                  [b](const DemoCall& call) { return kdsLaunch(*b, call); });
    backend.route("PATCH", u"/cancel-requests/{}/accept"_s, Access::Signed,
                  [b](const DemoCall& call) { return kdsAcceptRequest(*b, call); });
    backend.route("PATCH", u"/cancel-requests/{}/refuse"_s, Access::Signed,
                  [b](const DemoCall& call) { return kdsRefuseRequest(*b, call); });
}

}  // namespace tavik::demo
