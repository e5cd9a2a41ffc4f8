/*
 * Reads a dispatch snapshot frame into its two lanes of runs, either in full or through a memo
 * that reuses runs whose JSON bytes have not changed. Both ways read the frame's own fields first,
 * as fallbacks for runs that lack them, then go through readLane and readTournee, so they give the
 * same runs and the same kinds of error. The memo keeps the last successful frame's fallbacks and
 * runs, and a frame that throws leaves them as they were.
 */
#include "core/ws/dispatch/service_dispatch_snapshot_reader.h"

#include "core/utils/json_checked_text.h"
#include "core/utils/ws_date_text.h"
#include "core/ws/ws_message_parser.h"

#include <algorithm>
#include <string>

namespace tavik {

namespace {

using P = WsMessageParser;

using Fallbacks = ServiceDispatchFallbacks;

std::optional<QString> nonEmpty(QString text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<QString> textOrNone(JsonView value) {
    return nonEmpty(P::textForm(value));
}

// An empty text counts as missing here, so a run with "" for its table takes the frame's table;
// when both are empty the result is none.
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
    // Absence is accepted; only a value of the wrong kind stops the reading. The key goes into the
    // error so that the message can say where it happened.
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
    // The ingredient list is optional in the type and is set to an empty list here, because the
    // append below goes through it; a component without ingredients thus has an empty list, not
    // none.
    Component component{.section = P::textForm(c["section"]), .ingredients = QList<Ingredient>()};
    forEachElement(c["ingredients"], "ingredients", [&](JsonView element) {
        withObject(element, [&](JsonView i) {
            component.ingredients->append(Ingredient{.ingredient = P::textForm(i["ingredient"]),
                                                     .quantite = P::parseInt(i["quantite"], 0)});
        });
    });
    return component;
}

// Single fields are lenient and fall back to none or 0, but "clients" and "component" must be
// lists when present, or the whole frame is refused.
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
    // The upper-case key wins as soon as it is present: if its value does not read as a number the
    // count is 0, and the lower-case key is not tried.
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
    // A label made of blanks only is trimmed to nothing and so gives way to the frame's label.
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
    // Without the key the run keeps the type's default instead of being set to false.
    if (!m["is_emporter"].isAbsent()) {
        run.isEmporter = P::parseBool(m["is_emporter"]);
    }

    const auto readCounts = [&](JsonView counts) {
        run.counts.bar = countOf(counts, "BAR", "bar");
        run.counts.cuisine = countOf(counts, "CUISINE", "cuisine");
    };
    // Set first, because withObject does not call readCounts when "counts" is missing or is not an
    // object.
    run.counts = {.bar = 0, .cuisine = 0};
    withObject(m["counts"], readCounts);

    // The "itemsServeurView" list replaces "items" whenever it is present, even when empty; the
    // two are not merged. The chosen key is also the one named in an error.
    const bool serveurView = !m["itemsServeurView"].isAbsent();
    const JsonView items = serveurView ? m["itemsServeurView"] : m["items"];
    forEachElement(items, serveurView ? "itemsServeurView" : "items", [&](JsonView element) {
        withObject(element, [&](JsonView d) { run.items.append(readItem(d)); });
    });
    return run;
}

// The runs of a lane (`key`: a list under "tournees" in an object, when present), each element
// handed to `eachRun(element, runs)` in order; an element's reading error names the lane.
template <typename EachRun>
WsServiceDispatchTournees readLane(JsonView frame, const char* key, EachRun&& eachRun) {
    const JsonView group = frame[key];
    expectKind(group, JsonType::Object, key);
    WsServiceDispatchTournees runs;
    try {
        eachRun(group["tournees"], runs);
    } catch (JsonReadError& e) {
        // The exception is caught by reference and rethrown as the same object, so the added lane
        // key travels up with it.
        e.prependKey(key);
        throw;
    }
    return runs;
}

// Appends the run an element reads to (none for an element that is not an object).
void appendRun(JsonView element, const Fallbacks& top, const QString& lane, WsServiceDispatchTournees& runs) {
    withObject(element, [&](JsonView m) { runs.append(readTournee(m, top, lane)); });
}

Fallbacks readFallbacks(JsonView frame) {
    return Fallbacks{
        .commandeId = P::textForm(frame["commande_id"]),
        .numeroCommande = P::textForm(frame["numero_commande"]),
        .tableId = P::textForm(frame["table_id"]),
        .numeroTable = P::asInt(frame["numero_table"]),
        .numeroTicket = P::asInt(frame["numero_ticket"]),
        .tableLabel = trimmedTextOrNone(frame["table_label"]),
        .tableIds = P::parseStringList(frame["table_ids"]),
    };
}

// The index is shared: 0 is the lane ready now and 1 the lane ready soon, in laneName, in the
// memo's `runs_` and in the results. Changing the order here means changing it in all of them.
constexpr const char* kLaneKeys[] = {"a_courir", "bientot_prets"};

QString laneName(int lane) {
    return QString::fromLatin1(lane == 0 ? kLaneReadyNow : kLaneReadySoon);
}

}  // namespace

WsServiceDispatch readServiceDispatchSnapshot(JsonView frame) {
    const Fallbacks top = readFallbacks(frame);
    WsServiceDispatch snapshot;
    snapshot.generatedAt = wsDateText(frame["generated_at"]);
    WsServiceDispatchTournees lanes[2];
    for (int lane = 0; lane < 2; ++lane) {
        const QString name = laneName(lane);
        lanes[lane] =
            readLane(frame, kLaneKeys[lane], [&](JsonView tournees, WsServiceDispatchTournees& runs) {
                // Only a capacity hint; the kind of the value is checked by forEachElement just
                // after.
                runs.reserve(tournees.size());
                forEachElement(tournees, "tournees",
                               [&](JsonView element) { appendRun(element, top, name, runs); });
            });
    }
    snapshot.readyNow = std::move(lanes[0]);
    snapshot.readySoon = std::move(lanes[1]);
    return snapshot;
}

ServiceDispatchSnapshotMemo::ServiceDispatchSnapshotMemo() = default;
ServiceDispatchSnapshotMemo::~ServiceDispatchSnapshotMemo() = default;

WsServiceDispatch ServiceDispatchSnapshotMemo::read(const JsonCheckedText& text) {
    // The frame without the elements of its lanes' lists ("tournees" emptied where it is a list)
    // reads as the whole frame would, but for the runs: the same fallbacks, the same errors.
    const QByteArrayView whole = text.whole();
    // These views point into the bytes of `text`, which must stay alive and unchanged until the
    // end of this method.
    QList<QByteArrayView> elements[2];
    QList<QByteArrayView> lists;
    const auto members = text.members(whole);
    const auto laneValue = [&](const char* key) {
        for (const auto& [name, value] : members) {
            if (name == key) {
                return value;
            }
        }
        return QByteArrayView();
    };
    for (int lane = 0; lane < 2; ++lane) {
        const QByteArrayView tournees = text.member(laneValue(kLaneKeys[lane]), "tournees");
        // A "tournees" of another kind is left in the remaining frame, so the kind check further
        // down refuses it as a full read would.
        if (JsonCheckedText::typeOf(tournees) == JsonType::Array) {
            elements[lane] = text.elements(tournees);
            lists.append(tournees);
        }
    }
    // The frame may carry its lanes in either order, while the copying below only moves forward
    // through the buffer, so the lists must be sorted by position.
    std::sort(lists.begin(), lists.end(),
              [](QByteArrayView a, QByteArrayView b) { return a.data() < b.data(); });
    QByteArray rest;
    rest.reserve(256);
    const char* kept = whole.data();
    for (const QByteArrayView list : std::as_const(lists)) {
        // Bytes are kept up to and including the opening bracket, then again from the closing one:
        // {"a_courir":{"tournees":[{...},{...}]}} becomes {"a_courir":{"tournees":[]}}.
        const char* open = list.data() + 1;
        rest.append(kept, open - kept);
        kept = list.data() + list.size() - 1;  // its closing bracket
    }
    rest.append(kept, whole.data() + whole.size() - kept);
    const Json frame = JsonCheckedText::read(rest);

    const Fallbacks top = readFallbacks(frame);
    // A remembered run already has the fallbacks merged into it, so identical bytes give the same
    // run only under the same fallbacks. When they differ, every element is read again.
    const bool sameFallbacks = top_ && *top_ == top;
    WsServiceDispatch snapshot;
    snapshot.generatedAt = wsDateText(frame["generated_at"]);
    // Filled apart from `runs_`, so that an error in either lane leaves the previous memo whole.
    // It receives only the elements of this frame, which also keeps runs that have gone from
    // piling up.
    Runs next[2];
    WsServiceDispatchTournees lanes[2];
    for (int lane = 0; lane < 2; ++lane) {
        const QString name = laneName(lane);
        lanes[lane] =
            readLane(frame, kLaneKeys[lane], [&](JsonView tournees, WsServiceDispatchTournees& runs) {
                // The list is empty by now, so this only checks its kind; the elements come from
                // the views taken earlier.
                expectKind(tournees, JsonType::Array, "tournees");
                runs.reserve(elements[lane].size());
                next[lane].reserve(elements[lane].size());
                for (const QByteArrayView element : std::as_const(elements[lane])) {
                    // Wraps the bytes without copying them, which is enough for a lookup. It must
                    // not be stored, since it would dangle once the frame's text is gone.
                    const QByteArray key = QByteArray::fromRawData(element.data(), element.size());
                    if (const auto seen = sameFallbacks ? runs_[lane].constFind(key) : runs_[lane].constEnd();
                        seen != runs_[lane].constEnd()) {
                        // An entry without a run stands for an element that was not an object: it
                        // is known to add nothing and is not parsed again.
                        if (*seen) {
                            runs.append(**seen);
                        }
                        // Inserts the key already held by the old map, which owns its bytes, and
                        // not the borrowed `key`.
                        next[lane].insert(seen.key(), *seen);
                        continue;
                    }
                    // appendRun does not report whether it added a run, so the size before and
                    // after tells.
                    const qsizetype before = runs.size();
                    appendRun(JsonCheckedText::read(element), top, name, runs);
                    // Here the bytes are copied, because the entry outlives the frame it came
                    // from.
                    next[lane].insert(element.toByteArray(),
                                      runs.size() > before
                                          ? std::optional<WsServiceDispatchTournee>(runs.last())
                                          : std::nullopt);
                }
            });
    }
    // Read whole: what it read is what the next frame compares with.
    top_ = top;
    // Replaced together with `top_`, once both lanes have been read: runs kept beside other
    // fallbacks would be reused wrongly at the next frame.
    runs_[0] = std::move(next[0]);
    runs_[1] = std::move(next[1]);
    snapshot.readyNow = std::move(lanes[0]);
    snapshot.readySoon = std::move(lanes[1]);
    return snapshot;
}

}  // namespace tavik
