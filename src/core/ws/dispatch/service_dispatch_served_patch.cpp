/*
 * Takes served units out of the dispatch in two steps: the ids are gathered from a patch frame
 * into a set, then the runs are rebuilt without them. The frame is read loosely, under several
 * spellings of its keys, while the rebuild works on copies and leaves the runs it was given
 * untouched.
 */
#include "core/ws/dispatch/service_dispatch_served_patch.h"

#include "core/ws/ws_message_parser.h"

#include <array>
#include <string_view>

namespace tavik {

namespace {

// Lists are walked recursively, so [1, [2, 3]] adds three ids. A single value is added in its text
// form, which lets numbers and texts match the same unit; an empty text is skipped.
void addIds(JsonView value, QSet<QString>& into) {
    if (value.isAbsent()) {
        return;
    }
    if (value.isArray()) {
        const qsizetype n = value.size();
        for (qsizetype i = 0; i < n; ++i) {
            addIds(value.at(i), into);
        }
        return;
    }
    QString text = WsMessageParser::textForm(value);
    if (!text.isEmpty()) {
        into.insert(std::move(text));
    }
}

// The order matters: the first key present decides, whatever the later ones say.
constexpr std::array<std::string_view, 8> kStatusKeys{
    "statut_nom", "statutNom", "new_statut_nom", "newStatutNom", "new_status", "newStatus", "status", "etat"};

bool saysServed(JsonView change) {
    for (const std::string_view key : kStatusKeys) {
        const JsonView status = change[key];
        if (!status.isAbsent()) {
            const QString upper = WsMessageParser::textForm(status).toUpper();
            // Returns even when the answer is no: a change with "statut_nom" PRET and "status"
            // SERVED does not count as served.
            return upper == u"SERVI" || upper == u"SERVI_AU_COMPTOIR" || upper == u"SERVED";
        }
    }
    return false;
}

void addServedChange(JsonView change, QSet<QString>& into) {
    if (!saysServed(change)) {
        return;
    }
    for (const std::string_view key :
         {"id", "contenir_id", "contenirId", "contenir_ids", "contenirIds", "ids"}) {
        addIds(change[key], into);
    }
}

}  // namespace

QSet<QString> extractServedIds(JsonView frame) {
    QSet<QString> ids;
    for (const std::string_view key :
         {"served_ids", "servedIds", "ids_servis", "contenir_ids", "contenirIds"}) {
        addIds(frame[key], ids);
    }
    const JsonView changes = frame["changes"];
    if (changes.isArray()) {
        const qsizetype n = changes.size();
        for (qsizetype i = 0; i < n; ++i) {
            const JsonView element = changes.at(i);
            if (element.isObject()) {
                addServedChange(element, ids);
            } else if (const std::optional<Json> decoded = WsMessageParser::asMapLoose(element)) {
                addServedChange(decoded->view(), ids);
            }
        }
    }
    return ids;
}

WsServiceDispatchTournees applyServedToTournees(const WsServiceDispatchTournees& runs,
                                                const QSet<QString>& served) {
    WsServiceDispatchTournees out;
    out.reserve(runs.size());
    for (const WsServiceDispatchTournee& run : runs) {
        QList<WsServiceDispatchItem> lines;
        lines.reserve(run.items.size());
        for (const WsServiceDispatchItem& item : run.items) {
            // Must come before the filtering, where an empty id list would look like a line served
            // in full and be dropped.
            if (item.contenirIds.isEmpty()) {
                lines.append(item);
                continue;
            }
            QStringList remaining;
            for (const QString& id : item.contenirIds) {
                if (!served.contains(id)) {
                    remaining.append(id);
                }
            }
            if (remaining.isEmpty()) {
                continue;
            }
            WsServiceDispatchItem line = item;
            const qint64 n = remaining.size();
            line.contenirIds = std::move(remaining);
            // The quantity becomes the number of ids left, even if the line had another quantity
            // or none before.
            line.quantite = n;
            const qint64 before = item.quantite.value_or(0);
            // Customers are cut only when the quantity really went down. With three units, three
            // customers and one unit served, n is 2 and the first two customers stay, whichever
            // unit was served.
            if (before > 0 && n < before && !item.clients.isEmpty() && item.clients.size() > n) {
                line.clients = item.clients.first(n);
            }
            // The joined name follows the list, as in "Anna & Paul"; a line without a customer
            // list keeps the name it had.
            if (!line.clients.isEmpty()) {
                line.nomClient = line.clients.join(u" & ");
            }
            lines.append(std::move(line));
        }
        if (lines.isEmpty()) {
            continue;
        }
        WsServiceDispatchTournee copy = run;
        // Counted before `lines` is moved from on the next statement.
        copy.counts = countsFromItems(lines);
        copy.items = std::move(lines);
        out.append(std::move(copy));
    }
    return out;
}

}  // namespace tavik
