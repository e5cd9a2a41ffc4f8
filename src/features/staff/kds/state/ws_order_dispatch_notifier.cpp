/*
 * Turns kitchen event frames into the notifier's state. Each handler reads its frame, passes it to
 * keepDuringReplay, works on copies of the runs or requests and stores them; storing rebuilds the
 * filtered view, which is derived from the source and never edited. During a replay request frames
 * are applied and also kept; the state is then emptied, the answer merged and the kept frames
 * applied again through the route table. The patches address single units, the ids in contenirIds,
 * so lines are split, shrunk or dropped by unit.
 */
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/ws/ws_message_parser.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace tavik::kds {
namespace {

using P = WsMessageParser;

const char kEvNewOrderBatch[] = "new_order_batch";
const char kEvItemPreparationStarted[] = "item_preparation_started";
const char kEvLinesReady[] = "commande_lines_ready_patch";
const char kEvLinesServedComptoir[] = "commande_lines_served_comptoir_patch";
const char kEvLinesCancel[] = "commande_lines_cancel_patch";
const char kEvCancelRequestCreated[] = "cancel_request_created";
const char kEvCancelRequestForwarded[] = "cancel_request_forwarded_to_preparation";
const char kEvCancelRequestAccepted[] = "cancel_request_accepted";
const char kEvCancelRequestRefused[] = "cancel_request_refused";
const char kEvTableTransferred[] = "commande_table_transferred";
const char kEvLineRemarkPatch[] = "commande_line_remark_patch";

// The value's text form; empty when missing or null.
QString kdsText(JsonView frame, const char* key) {
    return P::textForm(frame[key]);
}

std::optional<QString> kdsOptionalText(JsonView frame, const char* key) {
    QString text = kdsText(frame, key);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

// The elements of a key that must hold a list: none when missing or null, a failure otherwise.
QList<JsonView> kdsListOf(JsonView value, const char* key) {
    if (value.isAbsent()) {
        return {};
    }
    // Handlers that need a list read it before keepDuringReplay and before any change of state, so
    // a frame that fails here leaves the state as it was and is not applied again after a replay.
    if (!value.isArray()) {
        throw JsonReadError(key, std::string("expected a list, got ") + JsonView::typeName(value.type()));
    }
    QList<JsonView> elements;
    elements.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        elements.append(value.at(i));
    }
    return elements;
}

std::optional<QDateTime> kdsInstant(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return P::parseWsDate(Json(text));
}

// An element that does not read as a map is skipped, but a component or ingredients value of
// another type than a list throws and fails the whole frame.
QList<Component> kdsComponents(JsonView value) {
    QList<Component> components;
    for (JsonView element : kdsListOf(value, "component")) {
        const std::optional<Json> map = P::asMapLoose(element);
        if (!map) {
            continue;
        }
        Component component;
        component.section = P::textForm((*map)["section"]);
        QList<Ingredient> ingredients;
        for (JsonView raw : kdsListOf((*map)["ingredients"], "ingredients")) {
            const std::optional<Json> ing = P::asMapLoose(raw);
            if (!ing) {
                continue;
            }
            ingredients.append(
                Ingredient{P::textForm((*ing)["ingredient"]), P::parseInt((*ing)["quantite"], 0)});
        }
        component.ingredients = std::move(ingredients);
        components.append(std::move(component));
    }
    return components;
}

QStringList kdsPrepStations(JsonView line) {
    const JsonView list = line["prep_stations"];
    // The list wins even when it is empty: the single prep_station is read only when prep_stations
    // is missing or not a list. An empty list beside prep_station "a" gives no station.
    if (list.isArray()) {
        QStringList ids;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const JsonView v = list.at(i);
            if (v.isNull()) {
                continue;
            }
            const QString id = P::textForm(v);
            if (!id.isEmpty()) {
                ids.append(id);
            }
        }
        return ids;
    }
    const QString one = kdsText(line, "prep_station");
    return one.isEmpty() ? QStringList() : QStringList{one};
}

std::optional<WsOrderItem> kdsParseLigne(JsonView element) {
    const std::optional<Json> map = P::asMapLoose(element);
    if (!map) {
        return std::nullopt;
    }
    const JsonView line = map->view();
    WsOrderItem item;
    for (JsonView id : kdsListOf(line["id"], "id")) {
        item.contenirIds.append(P::textForm(id));
    }
    // The later patches name unit ids, so none of them could reach a line without any; it is
    // dropped here.
    if (item.contenirIds.isEmpty()) {
        return std::nullopt;
    }
    item.poste = kdsText(line, "poste").toUpper();
    // The number of ids is the fallback: three ids and no quantite give 3.
    item.quantite = P::parseInt(line["quantite"], item.contenirIds.size());
    item.component = kdsComponents(line["component"]);
    item.launchedAt = kdsText(line, "launched_at");
    const QString modifiedText = kdsText(line, "remarque_modifiee_at");
    const std::optional<QDateTime> modified = kdsInstant(modifiedText);
    // The text is kept only when it reads as a date, because a later remark patch compares its own
    // date with it.
    item.remarqueCorrigeeAt = modified ? modifiedText : QString();
    item.produitId = kdsText(line, "produit_id");
    item.nomProduit = kdsText(line, "nom_produit");
    item.categorie = kdsText(line, "categorie");
    item.prepStations = kdsPrepStations(line);
    item.remarques = kdsText(line, "remarques");
    item.isMenu = P::parseBool(line["is_menu"]);
    item.nomMenu = kdsText(line, "nom_menu");
    item.date = kdsText(line, "date");
    item.statutNom = kdsText(line, "statut_nom");
    item.tempsPreparation = P::parseInt(line["temps_preparation"], 0);
    item.tempsCuisson = P::parseInt(line["temps_cuisson"], 0);
    if (modified) {
        const std::optional<QDateTime> launched = kdsInstant(item.launchedAt);
        // A remark counts as corrected when it changed after the launch, or changed at all on a
        // line without a launch date. Launched at 12:00 and modified at 12:05 gives true; modified
        // at 11:55, or at 12:00 exactly, gives false.
        item.remarqueCorrigee = !launched || *modified > *launched;
    }
    return item;
}

// A line copy for a subset of its units: quantity from the ids, no run info, no offset.
WsOrderItem kdsLineCopy(const WsOrderItem& item, QStringList ids) {
    WsOrderItem copy = item;
    // Counted before the move, which takes the ids away.
    copy.quantite = ids.size();
    copy.contenirIds = std::move(ids);
    copy.tourneeId.clear();
    copy.tourneeDate.clear();
    copy.startOffset = 0;
    return copy;
}

bool kdsHoldsAnyUnit(const QList<WsOrderItem>& items, const QSet<QString>& ids) {
    for (const WsOrderItem& item : items) {
        for (const QString& id : item.contenirIds) {
            if (ids.contains(id)) {
                return true;
            }
        }
    }
    return false;
}

// Whether every line already is what a removal rebuilds it as: its quantity the number of its
// units, no run info, no cancellation fields, no offset.
bool kdsLinesAlreadyRebuilt(const QList<WsOrderItem>& items) {
    return std::all_of(items.cbegin(), items.cend(), [](const WsOrderItem& item) {
        return item.quantite == item.contenirIds.size() && item.tourneeId.isEmpty() &&
               item.tourneeDate.isEmpty() && !item.isCancelRequested && item.cancelRequestId.isEmpty() &&
               item.cancelStatus.isEmpty() && item.cancelReason.isEmpty() && item.startOffset == 0;
    });
}

QSet<QString> kdsUnitsOf(const QList<WsOrderItem>& items) {
    QSet<QString> units;
    for (const WsOrderItem& item : items) {
        units.unite(QSet<QString>(item.contenirIds.cbegin(), item.contenirIds.cend()));
    }
    return units;
}

// The lines with only their units not in `held`: a line keeps its own quantity when none of its
// units is held, and goes when all are.
QList<WsOrderItem> kdsLinesWithoutUnits(const QList<WsOrderItem>& lines, const QSet<QString>& held) {
    QList<WsOrderItem> kept;
    for (const WsOrderItem& line : lines) {
        QStringList ids;
        for (const QString& id : line.contenirIds) {
            if (!held.contains(id)) {
                ids.append(id);
            }
        }
        if (ids.size() == line.contenirIds.size()) {
            kept.append(line);
        } else if (!ids.isEmpty()) {
            kept.append(kdsLineCopy(line, ids));
        }
    }
    return kept;
}

// The frame's statuses are put in upper case before the comparison, so the given set must be in
// upper case. Changes with another status or without a unit id are passed over.
QSet<QString> kdsIdsOfChanges(JsonView frame, const QSet<QString>& statuses) {
    QSet<QString> ids;
    for (JsonView raw : kdsListOf(frame["changes"], "changes")) {
        const std::optional<Json> change = P::asMapLoose(raw);
        if (!change) {
            continue;
        }
        const QString statut = P::textForm((*change)["statut_nom"]).toUpper();
        const QString id = P::textForm((*change)["contenir_id"]);
        if (statuses.contains(statut) && !id.isEmpty()) {
            ids.insert(id);
        }
    }
    return ids;
}

// Requests are matched by their unit, so none stays behind for a unit that has left the kitchen.
QList<WsOrderCancelRequest> kdsRequestsWithoutUnits(const QList<WsOrderCancelRequest>& requests,
                                                    const QSet<QString>& ids) {
    QList<WsOrderCancelRequest> kept;
    for (const WsOrderCancelRequest& r : requests) {
        if (!ids.contains(r.contenirId)) {
            kept.append(r);
        }
    }
    return kept;
}

// Text and date are compared together: units of a line that received the same remark at the same
// date form one group and stay on one line.
struct KdsRemarkChange {
    QString modifieeAt;
    QString remarques;
    bool operator==(const KdsRemarkChange&) const = default;
};

}  // namespace

// The list of events and the second application of kept frames both come from this table. A new
// event needs an entry here and a keepDuringReplay call in its handler under the same name; a name
// not found here would be kept and then passed over.
const QList<KdsEventRoute>& kdsEventRoutes() {
    using N = WsOrderDispatchNotifier;
    static const QList<KdsEventRoute> routes = {
        {kEvNewOrderBatch, &N::handleNewOrderBatch},
        {kEvItemPreparationStarted, &N::handleItemPreparationStarted},
        {kEvLinesReady, &N::handleLinesReadyPatch},
        {kEvLinesServedComptoir, &N::handleLinesServedComptoir},
        {kEvLinesCancel, &N::handleLinesCancelPatch},
        {kEvCancelRequestCreated, &N::handleCancelRequestCreated},
        {kEvCancelRequestForwarded, &N::handleCancelRequestForwarded},
        {kEvCancelRequestAccepted, &N::handleCancelRequestAccepted},
        {kEvCancelRequestRefused, &N::handleCancelRequestRefused},
        {kEvTableTransferred, &N::handleCommandeTableTransferred},
        {kEvLineRemarkPatch, &N::handleLineRemarkPatch},
    };
    return routes;
}

QStringList kdsDispatchEvents() {
    QStringList events;
    for (const KdsEventRoute& route : kdsEventRoutes()) {
        events.append(route.event);
    }
    return events;
}

// ---- settings and bookkeeping ----

void WsOrderDispatchNotifier::setChannelFilter(const QString& value) {
    // The setting is stored first because rebuildView takes its input from the state. Two states
    // follow each other: the first has the new filter with the old view, the second the matching
    // view.
    WsOrderDispatchState next = state();
    next.channelFilter = value;
    setState(std::move(next));
    rebuildView();
}

void WsOrderDispatchNotifier::setPrepStationFilter(const QString& value) {
    WsOrderDispatchState next = state();
    next.prepStationFilter = value;
    setState(std::move(next));
    rebuildView();
}

void WsOrderDispatchNotifier::setViewMode(const QString& value) {
    WsOrderDispatchState next = state();
    next.viewMode = value;
    setState(std::move(next));
    rebuildView();
}

void WsOrderDispatchNotifier::resetForReplay() {
    // What the answer is merged from is not kept: only what came while the request was out.
    capturing_ = false;
    // Remembered transfers go with the runs, or they would overwrite the tables given by the
    // answer. A transfer that came during the request is among the kept frames and is remembered
    // again when endReplay applies them.
    transfers_.clear();
    transferOrder_.clear();
    storeSourceAndRequests({}, {});
}

// Capturing does not hold events back: handlers keep a copy of the frame and apply it as usual, so
// the display follows the kitchen during the request and a failed replay loses nothing.
void WsOrderDispatchNotifier::beginReplay() {
    capturing_ = true;
    kept_.clear();
}

void WsOrderDispatchNotifier::endReplay(bool reapply) {
    capturing_ = false;
    const QList<KeptEvent> kept = std::exchange(kept_, {});
    // Without a merge the state was never reset, so it already contains the effect of the kept
    // frames; applying them again is needed only after a reset.
    if (!reapply) {
        return;
    }
    // While set, frames are not kept a second time and handleNewOrderBatch leaves out the units
    // that the answer already brought. The frames are applied in the order of their arrival.
    reapplying_ = true;
    for (const KeptEvent& event : kept) {
        try {
            applyAgain(event);
        } catch (...) {
            // It failed the first time too, and was reported then.
        }
    }
    reapplying_ = false;
}

void WsOrderDispatchNotifier::applyAgain(const KeptEvent& kept) {
    for (const KdsEventRoute& route : kdsEventRoutes()) {
        if (route.event == kept.event) {
            (this->*route.handler)(kept.frame.view());
            return;
        }
    }
}

void WsOrderDispatchNotifier::keepDuringReplay(const char* event, JsonView frame) {
    if (capturing_ && !reapplying_) {
        // toJson gives a value the list can hold until the replay ends, when the frame behind the
        // view may be gone.
        kept_.append(KeptEvent{QString::fromLatin1(event), frame.toJson()});
    }
}

void WsOrderDispatchNotifier::storeSource(WsOrderDispatch source) {
    WsOrderDispatchState next = state();
    next.source = std::move(source);
    setState(std::move(next));
    rebuildView();
}

void WsOrderDispatchNotifier::storeRequests(QList<WsOrderCancelRequest> requests) {
    WsOrderDispatchState next = state();
    next.cancelRequests = std::move(requests);
    setState(std::move(next));
    rebuildView();
}

// Both change in one state, so the view is not built from new lines with old requests or the other
// way round.
void WsOrderDispatchNotifier::storeSourceAndRequests(WsOrderDispatch source,
                                                     QList<WsOrderCancelRequest> requests) {
    WsOrderDispatchState next = state();
    next.source = std::move(source);
    next.cancelRequests = std::move(requests);
    setState(std::move(next));
    rebuildView();
}

// A build that throws is reported and the previous view stays, while the source, requests and
// filters already hold their new values; the next build that succeeds catches up. A viewBuilder_,
// when set, takes the place of the cache.
void WsOrderDispatchNotifier::rebuildView() {
    try {
        const WsOrderDispatchState& current = state();
        const OrderDispatchViewInput input{current.cancelRequests, current.channelFilter,
                                           current.prepStationFilter, current.source, current.viewMode};
        WsOrderDispatch view = viewBuilder_ ? viewBuilder_(input) : viewCache_.build(input);
        WsOrderDispatchState next = current;
        next.view = std::move(view);
        setState(std::move(next));
    } catch (...) {
        ErrorReporter::reportCaughtError(std::current_exception(), log_names::kWs,
                                         QStringLiteral("[WsOrderHandler] rebuild view error"));
    }
}

// ---- orders, launches, ready, served and cancelled units ----

void WsOrderDispatchNotifier::handleNewOrderBatch(JsonView frame) {
    QList<WsOrderItem> lines;
    for (JsonView element : kdsListOf(frame["lignes"], "lignes")) {
        if (std::optional<WsOrderItem> line = kdsParseLigne(element)) {
            lines.append(std::move(*line));
        }
    }
    keepDuringReplay(kEvNewOrderBatch, frame);
    if (reapplying_) {
        // The replay may already hold these units, under a run of its own.
        QSet<QString> held;
        // Every run is searched, not only the one with the same id. If a batch with units 1 and 2
        // came during the request and the answer already holds 1, only 2 is added.
        for (const WsOrderTournee& t : state().source.tournees) {
            held.unite(kdsUnitsOf(t.items));
        }
        lines = kdsLinesWithoutUnits(lines, held);
    }
    if (lines.isEmpty()) {
        return;
    }
    const std::optional<QString> commandeId = kdsOptionalText(frame, "commande_id");
    const QString tourneeId = kdsText(frame, "tournee_id");
    QList<WsOrderTournee> runs = state().source.tournees;
    qsizetype existing = -1;
    // A batch without a run id matches nothing and becomes a run of its own.
    if (!tourneeId.isEmpty()) {
        for (qsizetype i = 0; i < runs.size(); ++i) {
            if (runs.at(i).tourneeId == tourneeId) {
                existing = i;
                break;
            }
        }
    }
    const QString label = kdsText(frame, "table_label").trimmed();
    const QStringList tableIds = P::parseStringList(frame["table_ids"]);
    if (existing < 0) {
        WsOrderTournee run;
        run.tourneeId = tourneeId.isEmpty() ? std::nullopt : std::optional<QString>(tourneeId);
        run.commandeId = commandeId;
        run.numeroTable = P::asInt(frame["numero_table"]);
        run.numeroCommande = kdsOptionalText(frame, "numero_commande");
        run.numeroTicket = P::asInt(frame["numero_commande"]);
        run.date = kdsOptionalText(frame, "date");
        run.isEmporter = P::parseBool(frame["is_emporter"]);
        run.tableLabel = label.isEmpty() ? std::nullopt : std::optional<QString>(label);
        run.tableIds = tableIds;
        run.items = std::move(lines);
        // A remembered transfer wins over the table in the batch. If the order was moved from
        // table 4 to table 7 and a later batch still says 4, the new run gets number 7, with the
        // tables and label of the transfer.
        if (commandeId && transfers_.contains(*commandeId)) {
            const KdsSalleApresTransfert salle = transfers_.value(*commandeId);
            run.numeroTable = salle.numero;
            run.tableIds = salle.tableIds();
            run.tableLabel = salle.tableLabel();
        }
        // Runs go through withCounts last, once their lines are set; code that changes the lines
        // of a run has to do the same before storing it.
        runs.append(withCounts(std::move(run)));
    } else {
        const WsOrderTournee& old = runs.at(existing);
        // A batch received twice adds nothing the second time. If the run holds units 1 and 2 and
        // the batch has a line with 2 and 3, only 3 is appended, on a line of quantity 1.
        const QList<WsOrderItem> taken = kdsLinesWithoutUnits(lines, kdsUnitsOf(old.items));
        if (!taken.isEmpty()) {
            WsOrderTournee merged = old;
            merged.isEmporter = old.isEmporter || P::parseBool(frame["is_emporter"]);
            // The run's own label and tables are kept; the batch only fills them when they are
            // empty. The take-away flag stays true once either side has set it.
            if (!old.tableLabel || old.tableLabel->isEmpty()) {
                merged.tableLabel = label.isEmpty() ? std::nullopt : std::optional<QString>(label);
            }
            if (old.tableIds.isEmpty()) {
                merged.tableIds = tableIds;
            }
            merged.items.append(taken);
            runs[existing] = withCounts(std::move(merged));
        }
    }
    storeSource(WsOrderDispatch{std::move(runs)});
}

// A launch may cover only some units of a line, which is then split so that each line has one
// launch date. A line of units 1, 2, 3 with a launch for 1 and 3 becomes a line of 1, 3 with the
// new date, followed by a line of 2 with its previous date.
void WsOrderDispatchNotifier::handleItemPreparationStarted(JsonView frame) {
    QSet<QString> ids;
    for (JsonView id : kdsListOf(frame["contenir_ids"], "contenir_ids")) {
        ids.insert(P::textForm(id));
    }
    keepDuringReplay(kEvItemPreparationStarted, frame);
    const QString launchedAt = kdsText(frame, "launched_at");
    if (ids.isEmpty() || launchedAt.isEmpty()) {
        return;
    }
    bool replaced = false;
    QList<WsOrderTournee> runs = state().source.tournees;
    for (WsOrderTournee& run : runs) {
        if (!kdsHoldsAnyUnit(run.items, ids)) {
            // Untouched: its lines stay shared, so the view keeps its card.
            run = withCounts(std::move(run));
            continue;
        }
        QList<WsOrderItem> items;
        items.reserve(run.items.size());
        for (const WsOrderItem& item : run.items) {
            QStringList launched;
            QStringList others;
            for (const QString& id : item.contenirIds) {
                (ids.contains(id) ? launched : others).append(id);
            }
            if (launched.isEmpty()) {
                items.append(item);
                continue;
            }
            replaced = true;
            if (others.isEmpty()) {
                // A line launched whole is copied directly, not through kdsLineCopy, so it keeps
                // its own quantity even where that differs from the number of its ids.
                WsOrderItem copy = item;
                copy.launchedAt = launchedAt;
                copy.tourneeId.clear();
                copy.tourneeDate.clear();
                copy.startOffset = 0;
                items.append(std::move(copy));
            } else {
                WsOrderItem now = kdsLineCopy(item, launched);
                now.launchedAt = launchedAt;
                items.append(std::move(now));
                items.append(kdsLineCopy(item, others));
            }
        }
        run.items = std::move(items);
        run = withCounts(std::move(run));
    }
    // A launch for units not held here stores nothing, so the view is not rebuilt.
    if (replaced) {
        storeSource(WsOrderDispatch{std::move(runs)});
    }
}

// Gives the source without these units; lines and then runs that have no unit left go too. A line
// of units 1 and 2 loses 1 and stays with 2 and quantity 1. The remaining lines are rebuilt in
// runs that hold none of the units as well, unless they already have the rebuilt form. No ids
// gives the source unchanged.
WsOrderDispatch WsOrderDispatchNotifier::sourceWithoutContenirIds(const WsOrderDispatch& source,
                                                                  const QSet<QString>& ids) {
    if (ids.isEmpty()) {
        return source;
    }
    WsOrderDispatch result;
    result.tournees.reserve(source.tournees.size());
    for (const WsOrderTournee& run : source.tournees) {
        if (!kdsHoldsAnyUnit(run.items, ids) && kdsLinesAlreadyRebuilt(run.items)) {
            // Rebuilding would give the same lines: keep them shared, so the view keeps its card.
            result.tournees.append(withCounts(run));
            continue;
        }
        QList<WsOrderItem> items;
        for (const WsOrderItem& item : run.items) {
            QStringList remaining;
            for (const QString& id : item.contenirIds) {
                if (!ids.contains(id)) {
                    remaining.append(id);
                }
            }
            if (remaining.isEmpty()) {
                continue;
            }
            WsOrderItem kept = kdsLineCopy(item, remaining);
            // Open requests live in cancelRequests, which goes to the view builder beside the
            // source, so the stored line carries no mark of its own.
            kept.isCancelRequested = false;
            kept.cancelRequestId.clear();
            kept.cancelStatus.clear();
            kept.cancelReason.clear();
            items.append(std::move(kept));
        }
        if (items.isEmpty()) {
            continue;
        }
        WsOrderTournee kept = run;
        kept.items = std::move(items);
        result.tournees.append(withCounts(std::move(kept)));
    }
    return result;
}

// Common path of the ready, served and cancelled patches, which differ only in the statuses they
// accept. The units and their requests go in one step, and a frame without a matching change
// leaves the state alone.
void WsOrderDispatchNotifier::removeUnits(JsonView frame, const QSet<QString>& statuses, const char* event) {
    const QSet<QString> ids = kdsIdsOfChanges(frame, statuses);
    keepDuringReplay(event, frame);
    if (ids.isEmpty()) {
        return;
    }
    storeSourceAndRequests(sourceWithoutContenirIds(state().source, ids),
                           kdsRequestsWithoutUnits(state().cancelRequests, ids));
}

void WsOrderDispatchNotifier::handleLinesReadyPatch(JsonView frame) {
    removeUnits(frame, {QStringLiteral("PRET_A_SERVIR")}, kEvLinesReady);
}

void WsOrderDispatchNotifier::handleLinesServedComptoir(JsonView frame) {
    removeUnits(frame, {QStringLiteral("SERVI_AU_COMPTOIR")}, kEvLinesServedComptoir);
}

void WsOrderDispatchNotifier::handleLinesCancelPatch(JsonView frame) {
    // A refunded unit leaves the kitchen in the same way as a cancelled one.
    removeUnits(frame, {QStringLiteral("ANNULE"), QStringLiteral("REMBOURSE")}, kEvLinesCancel);
}

// ---- cancellation requests, transfers and remarks ----

void WsOrderDispatchNotifier::handleCancelRequestCreated(JsonView frame) {
    keepDuringReplay(kEvCancelRequestCreated, frame);
    WsOrderCancelRequest request{kdsText(frame, "cancel_request_id"),
                                 kdsText(frame, "contenir_id"),
                                 kdsText(frame, "commande_id"),
                                 kdsText(frame, "produit_nom"),
                                 kdsText(frame, "target_channel"),
                                 kdsText(frame, "status"),
                                 kdsText(frame, "reason"),
                                 kdsText(frame, "requested_by_type"),
                                 kdsText(frame, "requested_by_user_name"),
                                 kdsText(frame, "created_at")};
    // Both ids are needed: the request's own to replace or close it later, the unit's to tie it to
    // a line.
    if (request.cancelRequestId.isEmpty() || request.contenirId.isEmpty()) {
        return;
    }
    QList<WsOrderCancelRequest> requests = state().cancelRequests;
    // A request received again replaces the earlier one and moves to the end of the list, so it
    // does not appear twice.
    requests.removeIf(
        [&](const WsOrderCancelRequest& r) { return r.cancelRequestId == request.cancelRequestId; });
    requests.append(std::move(request));
    storeRequests(std::move(requests));
}

void WsOrderDispatchNotifier::handleCancelRequestForwarded(JsonView frame) {
    keepDuringReplay(kEvCancelRequestForwarded, frame);
    const QString id = kdsText(frame, "cancel_request_id");
    if (id.isEmpty()) {
        return;
    }
    // Only a missing or null status becomes PENDING; an empty text is stored as it is.
    const QString status = frame["status"].isAbsent() ? QStringLiteral("PENDING") : kdsText(frame, "status");
    QList<WsOrderCancelRequest> requests = state().cancelRequests;
    bool found = false;
    for (WsOrderCancelRequest& r : requests) {
        if (r.cancelRequestId == id) {
            r.status = status;
            found = true;
            break;
        }
    }
    // A forward can arrive for a request that is not in the list. It is then added with what is
    // read here, leaving product, reason and requester unset; a later creation frame with the same
    // id replaces it with the full one.
    if (!found) {
        const QString unit = kdsText(frame, "contenir_id");
        if (!unit.isEmpty()) {
            WsOrderCancelRequest added;
            added.cancelRequestId = id;
            added.contenirId = unit;
            added.commandeId = kdsText(frame, "commande_id");
            added.targetChannel = kdsText(frame, "target_channel");
            added.status = status;
            requests.append(std::move(added));
        }
    }
    storeRequests(std::move(requests));
}

// The request goes by its id and the unit leaves the source; each part works when the other id is
// missing. Unlike removeUnits, this does not drop other requests for the same unit.
void WsOrderDispatchNotifier::handleCancelRequestAccepted(JsonView frame) {
    keepDuringReplay(kEvCancelRequestAccepted, frame);
    const QString id = kdsText(frame, "cancel_request_id");
    const QString unit = kdsText(frame, "contenir_id");
    QList<WsOrderCancelRequest> requests = state().cancelRequests;
    if (!id.isEmpty()) {
        requests.removeIf([&](const WsOrderCancelRequest& r) { return r.cancelRequestId == id; });
    }
    WsOrderDispatch source =
        unit.isEmpty() ? state().source : sourceWithoutContenirIds(state().source, {unit});
    storeSourceAndRequests(std::move(source), std::move(requests));
}

// The line stays in the source: a refusal only drops the request.
void WsOrderDispatchNotifier::handleCancelRequestRefused(JsonView frame) {
    keepDuringReplay(kEvCancelRequestRefused, frame);
    const QString id = kdsText(frame, "cancel_request_id");
    if (id.isEmpty()) {
        return;
    }
    QList<WsOrderCancelRequest> requests = state().cancelRequests;
    requests.removeIf([&](const WsOrderCancelRequest& r) { return r.cancelRequestId == id; });
    storeRequests(std::move(requests));
}

void WsOrderDispatchNotifier::memoriserTransfert(const QString& commandeId, qint64 numero,
                                                 const QString& tableId) {
    // Taking the order out before appending it makes a repeated transfer the newest. After A, B
    // and A again the list is B, A, so B is the first to be forgotten when the limit is passed;
    // the list and the hash lose it together.
    transferOrder_.removeOne(commandeId);
    transferOrder_.append(commandeId);
    transfers_.insert(commandeId, KdsSalleApresTransfert{numero, tableId});
    while (transferOrder_.size() > kMaxRememberedTransfers) {
        transfers_.remove(transferOrder_.takeFirst());
    }
}

void WsOrderDispatchNotifier::handleCommandeTableTransferred(JsonView frame) {
    keepDuringReplay(kEvTableTransferred, frame);
    const QString commandeId = kdsText(frame, "commande_id");
    const std::optional<qint64> numero = P::asInt(frame["numero_table_cible"]);
    if (commandeId.isEmpty() || !numero) {
        return;
    }
    const QString tableId = kdsText(frame, "table_cible_id");
    // Remembered before the runs are looked at, so it also serves an order with no run here yet:
    // its next batch gets the new table.
    memoriserTransfert(commandeId, *numero, tableId);
    // This refers into the state, so it may only be used before storeSource replaces it.
    const WsOrderDispatch& before = state().source;
    const WsOrderDispatch renumbered = appliquerTransfertTableKds(before, commandeId, *numero);
    bool relabelled = false;
    WsOrderDispatch moved =
        withSalleApresTransfert(renumbered, commandeId, KdsSalleApresTransfert{*numero, tableId}, relabelled);
    // The number and the rest of the table data change in two steps; storing is skipped only when
    // neither changed anything.
    if (!relabelled && renumbered == before) {
        return;
    }
    storeSource(std::move(moved));
}

// One patch may give different remarks to units of the same line, which is then split by text and
// date. For a line of units 1, 2, 3 and a new remark on 1 and 2, the result is a line of 1, 2 with
// the new remark, followed by a line of 3 with the old one.
void WsOrderDispatchNotifier::handleLineRemarkPatch(JsonView frame) {
    const QString generatedAt = kdsText(frame, "generated_at");
    QHash<QString, KdsRemarkChange> changes;
    for (JsonView raw : kdsListOf(frame["changes"], "changes")) {
        const std::optional<Json> change = P::asMapLoose(raw);
        if (!change) {
            continue;
        }
        const QString unit = P::textForm((*change)["contenir_id"]);
        if (unit.isEmpty()) {
            continue;
        }
        QString at = P::textForm((*change)["remarque_modifiee_at"]);
        // A change without a date of its own takes the frame's, so that it can still be ordered
        // against earlier corrections.
        if (at.isEmpty()) {
            at = generatedAt;
        }
        // When a unit is named twice, its last change replaces the first.
        changes.insert(unit, KdsRemarkChange{at, P::textForm((*change)["remarques"])});
    }
    keepDuringReplay(kEvLineRemarkPatch, frame);
    if (changes.isEmpty()) {
        return;
    }
    bool replacedAny = false;
    QList<WsOrderTournee> runs = state().source.tournees;
    for (WsOrderTournee& run : runs) {
        bool runChanged = false;
        QList<WsOrderItem> items;
        for (const WsOrderItem& item : run.items) {
            QList<KdsRemarkChange> groupChanges;
            QList<QStringList> groupIds;
            QStringList rest;
            for (const QString& id : item.contenirIds) {
                const auto it = changes.constFind(id);
                if (it == changes.cend()) {
                    rest.append(id);
                    continue;
                }
                const qsizetype g = groupChanges.indexOf(*it);
                if (g < 0) {
                    groupChanges.append(*it);
                    groupIds.append({id});
                } else {
                    groupIds[g].append(id);
                }
            }
            if (groupChanges.isEmpty()) {
                items.append(item);
                continue;
            }
            const std::optional<QDateTime> lineAt = kdsInstant(item.remarqueCorrigeeAt);
            QList<WsOrderItem> copies;
            bool anyChange = false;
            for (qsizetype g = 0; g < groupChanges.size(); ++g) {
                const KdsRemarkChange& change = groupChanges.at(g);
                WsOrderItem copy = kdsLineCopy(item, groupIds.at(g));
                const std::optional<QDateTime> changeAt = kdsInstant(change.modifieeAt);
                // A change is passed over only when both dates are known and it is the earlier
                // one. On a line corrected at 12:10, a change of 12:05 leaves the text alone,
                // while one of 12:10 or without a readable date is applied.
                const bool older = lineAt && changeAt && *changeAt < *lineAt;
                if (!older) {
                    copy.remarques = change.remarques;
                    // The mark stays once set; otherwise it needs a different text, so receiving
                    // the same remark again does not set it.
                    copy.remarqueCorrigee = item.remarqueCorrigee || change.remarques != item.remarques;
                    if (changeAt) {
                        copy.remarqueCorrigeeAt = change.modifieeAt;
                    }
                    anyChange = anyChange || copy.remarques != item.remarques ||
                                copy.remarqueCorrigee != item.remarqueCorrigee ||
                                copy.remarqueCorrigeeAt != item.remarqueCorrigeeAt;
                }
                copies.append(std::move(copy));
            }
            // When no group brings anything new the original line is kept whole, where the copies
            // would split it into lines with equal remarks.
            if (!anyChange) {
                items.append(item);
                continue;
            }
            items.append(copies);
            if (!rest.isEmpty()) {
                items.append(kdsLineCopy(item, rest));
            }
            runChanged = true;
        }
        if (runChanged) {
            run.items = std::move(items);
            run = withCounts(std::move(run));
            replacedAny = true;
        }
    }
    // A patch without effect stores nothing, so no new state or view is made.
    if (replacedAny) {
        storeSource(WsOrderDispatch{std::move(runs)});
    }
}

const NotifierProvider<WsOrderDispatchNotifier> wsOrderDispatchNotifierProvider{
    "wsOrderDispatchNotifierProvider"};

}  // namespace tavik::kds
