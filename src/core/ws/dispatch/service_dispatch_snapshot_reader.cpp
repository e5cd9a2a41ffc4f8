#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"

#include "core/utils/ws_date_text.h"
#include "core/ws/ws_message_parser.h"

#include <string>

namespace tavik {

namespace {

using P = WsMessageParser;

// The values the runs fall back on, from the top level of the frame.
struct Fallbacks {
    QString commandeId;
    QString numeroCommande;
    QString tableId;
    std::optional<qint64> numeroTable;
    std::optional<qint64> numeroTicket;
    std::optional<QString> tableLabel;
    QStringList tableIds;
};

std::optional<QString> nonEmpty(QString text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<QString> textOrNone(JsonView value) {
    return nonEmpty(P::textForm(value));
}

std::optional<QString> textOrFallback(JsonView value, const QString& fallback) {
    if (auto own = textOrNone(value)) {
        return own;
    }
    return nonEmpty(fallback);
}

std::optional<QString> trimmedTextOrNone(JsonView value) {
    return nonEmpty(P::textForm(value).trimmed());
}

// Calls `read` with the element as an object: itself, or the object a text holds. Elements that
// are neither are left out.
template <typename F>
void withObject(JsonView element, F&& read) {
    if (element.isObject()) {
        read(element);
    } else if (const std::optional<Json> decoded = P::asMapLoose(element)) {
        read(decoded->view());
    }
}

// A value that must be an object or a list when present: throws for any other kind.
void expectKind(JsonView value, JsonType kind, const char* key) {
    if (!value.isAbsent() && value.type() != kind) {
        throw JsonReadError(key, std::string("expected ") + JsonView::typeName(kind) + ", got " +
                                     JsonView::typeName(value.type()));
    }
}

// Each element of a list that must be a list when present.
template <typename F>
void forEachElement(JsonView list, const char* key, F&& onElement) {
    expectKind(list, JsonType::Array, key);
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n; ++i) {
        onElement(list.at(i));
    }
}

Component readComponent(JsonView c) {
    Component component{.section = P::textForm(c["section"]), .ingredients = QList<Ingredient>()};
    forEachElement(c["ingredients"], "ingredients", [&](JsonView element) {
        withObject(element, [&](JsonView i) {
            component.ingredients->append(Ingredient{.ingredient = P::textForm(i["ingredient"]),
                                                     .quantite = P::parseInt(i["quantite"], 0)});
        });
    });
    return component;
}

WsServiceDispatchItem readItem(JsonView d) {
    WsServiceDispatchItem item;
    item.produitId = textOrNone(d["produit_id"]);
    item.nomProduit = textOrNone(d["nom_produit"]);
    item.poste = textOrNone(d["poste"]);
    item.isMenu = P::parseBool(d["is_menu"]);
    item.nomMenu = textOrNone(d["nom_menu"]);
    item.photoUrl = textOrNone(d["photo_url"]);
    item.contenirIds = P::parseStringList(d["contenir_ids"]);
    item.quantite = P::parseInt(d["quantite"], 0);
    item.nomClient = textOrNone(d["nom_client"]);
    forEachElement(d["clients"], "clients", [&](JsonView name) { item.clients.append(P::textForm(name)); });
    item.remarques = textOrNone(d["remarques"]);
    forEachElement(d["component"], "component", [&](JsonView element) {
        withObject(element, [&](JsonView c) { item.component.append(readComponent(c)); });
    });
    item.tempsPreparation = P::parseInt(d["temps_preparation"], 0);
    item.tempsCuisson = P::parseInt(d["temps_cuisson"], 0);
    item.pickupCode = textOrNone(d["pickup_code"]);
    return item;
}

qint64 countOf(JsonView counts, std::string_view upper, std::string_view lower) {
    const JsonView value = counts[upper].isAbsent() ? counts[lower] : counts[upper];
    return P::parseInt(value, 0);
}

WsServiceDispatchTournee readTournee(JsonView m, const Fallbacks& top, const QString& lane) {
    WsServiceDispatchTournee run;
    run.lane = lane;
    run.tourneeId = textOrNone(m["tournee_id"]);
    run.commandeId = textOrFallback(m["commande_id"], top.commandeId);
    run.tableId = textOrFallback(m["table_id"], top.tableId);
    run.numeroCommande = textOrFallback(m["numero_commande"], top.numeroCommande);
    run.numeroTicket = P::asInt(m["numero_ticket"]);
    if (!run.numeroTicket) {
        run.numeroTicket = top.numeroTicket;
    }
    run.numeroTable = P::asInt(m["numero_table"]);
    if (!run.numeroTable) {
        run.numeroTable = top.numeroTable;
    }
    run.tableLabel = trimmedTextOrNone(m["table_label"]);
    if (!run.tableLabel) {
        run.tableLabel = top.tableLabel;
    }
    // A run that names its tables, even none, keeps them.
    run.tableIds = m["table_ids"].isAbsent() ? top.tableIds : P::parseStringList(m["table_ids"]);
    run.firstUpdatedAt = wsDateText(m["first_updated_at"]);
    run.etaSeconds = P::asInt(m["eta_seconds"]);
    run.etaHuman = textOrNone(m["eta_human"]);
    run.sumPrepSeconds = P::asInt(m["sum_prep_seconds"]);
    if (!m["is_emporter"].isAbsent()) {
        run.isEmporter = P::parseBool(m["is_emporter"]);
    }

    const auto readCounts = [&](JsonView counts) {
        run.counts.bar = countOf(counts, "BAR", "bar");
        run.counts.cuisine = countOf(counts, "CUISINE", "cuisine");
    };
    run.counts = {.bar = 0, .cuisine = 0};
    withObject(m["counts"], readCounts);

    const bool serveurView = !m["itemsServeurView"].isAbsent();
    const JsonView items = serveurView ? m["itemsServeurView"] : m["items"];
    forEachElement(items, serveurView ? "itemsServeurView" : "items", [&](JsonView element) {
        withObject(element, [&](JsonView d) { run.items.append(readItem(d)); });
    });
    return run;
}

WsServiceDispatchTournees readLane(JsonView frame, const char* key, const Fallbacks& top,
                                   const QString& lane) {
    const JsonView group = frame[key];
    expectKind(group, JsonType::Object, key);
    WsServiceDispatchTournees runs;
    try {
        const JsonView tournees = group["tournees"];
        runs.reserve(tournees.size());
        forEachElement(tournees, "tournees", [&](JsonView element) {
            withObject(element, [&](JsonView m) { runs.append(readTournee(m, top, lane)); });
        });
    } catch (JsonReadError& e) {
        e.prependKey(key);
        throw;
    }
    return runs;
}

}  // namespace

WsServiceDispatch readServiceDispatchSnapshot(JsonView frame) {
    const Fallbacks top{
        .commandeId = P::textForm(frame["commande_id"]),
        .numeroCommande = P::textForm(frame["numero_commande"]),
        .tableId = P::textForm(frame["table_id"]),
        .numeroTable = P::asInt(frame["numero_table"]),
        .numeroTicket = P::asInt(frame["numero_ticket"]),
        .tableLabel = trimmedTextOrNone(frame["table_label"]),
        .tableIds = P::parseStringList(frame["table_ids"]),
    };
    WsServiceDispatch snapshot;
    snapshot.generatedAt = wsDateText(frame["generated_at"]);
    snapshot.readyNow = readLane(frame, "a_courir", top, QString::fromLatin1(kLaneReadyNow));
    snapshot.readySoon = readLane(frame, "bientot_prets", top, QString::fromLatin1(kLaneReadySoon));
    return snapshot;
}

}  // namespace tavik
