#include "features/staff/kds/utils/order_dispatch_view.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tavik::kds {
namespace {

bool isSetAsideFromGrouping(const WsOrderItem& item) {
    return item.isCancelRequested || !item.launchedAt.isEmpty();
}

WsOrderItem withoutCancelFields(WsOrderItem item) {
    item.isCancelRequested = false;
    item.cancelRequestId.clear();
    item.cancelStatus.clear();
    item.cancelReason.clear();
    return item;
}

// The lines of one run that pass both filters, units under request split into lines of one.
QList<WsOrderItem> filteredViewLines(const QList<WsOrderItem>& items, const QString& channel,
                                     const QString& station,
                                     const QHash<QString, const WsOrderCancelRequest*>& requestByUnit) {
    QList<WsOrderItem> lines;
    for (const WsOrderItem& item : items) {
        if (channel != kFilterAll && item.poste.toUpper() != channel) {
            continue;
        }
        if (station != kFilterAll && !item.prepStations.contains(station)) {
            continue;
        }
        QStringList others;
        QStringList requested;
        for (const QString& id : item.contenirIds) {
            (requestByUnit.contains(id) ? requested : others).append(id);
        }
        if (!others.isEmpty()) {
            WsOrderItem rest = withoutCancelFields(item);
            rest.contenirIds = others;
            rest.quantite = others.size();
            rest.startOffset = 0;
            lines.append(std::move(rest));
        }
        for (const QString& id : requested) {
            const WsOrderCancelRequest& request = *requestByUnit.value(id);
            WsOrderItem unit = item;
            unit.contenirIds = {id};
            unit.quantite = 1;
            unit.isCancelRequested = true;
            unit.cancelRequestId = request.cancelRequestId;
            unit.cancelStatus = request.status;
            unit.cancelReason = request.reason;
            unit.startOffset = 0;
            lines.append(std::move(unit));
        }
    }
    return lines;
}

QList<WsOrderItem> withTourneeInfo(QList<WsOrderItem> items, const WsOrderTournee& tournee) {
    const QString id = tournee.tourneeId.value_or(QString());
    const QString date = tournee.date.value_or(QString());
    for (WsOrderItem& item : items) {
        item.tourneeId = id;
        item.tourneeDate = date;
        item.prepStations.clear();
    }
    return items;
}

// A group of like waiting lines: the first line's fields, the summed quantity, every unit once.
class MergedOrderItem {
  public:
    static MergedOrderItem from(const WsOrderItem& item) {
        MergedOrderItem merged;
        merged.first_ = item;
        merged.quantite_ = item.quantite;
        merged.ids_ = item.contenirIds;
        merged.seen_ = QSet<QString>(item.contenirIds.cbegin(), item.contenirIds.cend());
        return merged;
    }
    void absorb(const WsOrderItem& item) {
        quantite_ += item.quantite;
        for (const QString& id : item.contenirIds) {
            if (!seen_.contains(id)) {
                seen_.insert(id);
                ids_.append(id);
            }
        }
    }
    WsOrderItem toStruct() const {
        WsOrderItem item = withoutCancelFields(first_);
        item.quantite = quantite_;
        item.contenirIds = ids_;
        item.prepStations.clear();
        item.startOffset = 0;
        return item;
    }

  private:
    WsOrderItem first_;
    qint64 quantite_ = 0;
    QStringList ids_;
    QSet<QString> seen_;
};

QList<WsOrderItem> groupItems(const QList<WsOrderItem>& items) {
    QList<MergedOrderItem> groups;
    QHash<QString, qsizetype> groupByKey;
    QList<WsOrderItem> setAside;
    for (const WsOrderItem& item : items) {
        if (isSetAsideFromGrouping(item)) {
            setAside.append(item);
            continue;
        }
        const QString key = itemGroupKey(item);
        const auto it = groupByKey.constFind(key);
        if (it == groupByKey.cend()) {
            groupByKey.insert(key, groups.size());
            groups.append(MergedOrderItem::from(item));
        } else {
            groups[*it].absorb(item);
        }
    }
    QList<WsOrderItem> result;
    result.reserve(groups.size() + setAside.size());
    for (const MergedOrderItem& group : groups) {
        result.append(group.toStruct());
    }
    result.append(setAside);
    return result;
}

QList<WsOrderItem> computeSchedulingOffsets(const QList<WsOrderItem>& items) {
    QList<WsOrderItem> waiting;
    QList<WsOrderItem> setAside;
    for (const WsOrderItem& item : items) {
        if (isSetAsideFromGrouping(item)) {
            WsOrderItem aside = item;
            aside.startOffset = 0;
            setAside.append(std::move(aside));
        } else {
            waiting.append(item);
        }
    }
    std::stable_sort(waiting.begin(), waiting.end(), [](const WsOrderItem& a, const WsOrderItem& b) {
        if (a.tempsCuisson != b.tempsCuisson) {
            return a.tempsCuisson > b.tempsCuisson;
        }
        return a.tempsPreparation < b.tempsPreparation;
    });
    qint64 total = 0;
    for (WsOrderItem& item : waiting) {
        item.startOffset = total;
        total += item.tempsPreparation * item.quantite;
    }
    waiting.append(setAside);
    return waiting;
}

QList<WsOrderItem> regroupedLines(const WsOrderTournee& tournee) {
    return computeSchedulingOffsets(groupItems(withTourneeInfo(tournee.items, tournee)));
}

const QString& dateTextOf(const WsOrderTournee& tournee) {
    static const QString undated;
    return tournee.date ? *tournee.date : undated;
}

void sortByDate(QList<WsOrderTournee>& tournees) {
    const auto earlier = [](const WsOrderTournee& a, const WsOrderTournee& b) {
        return dateTextOf(a) < dateTextOf(b);
    };
    // Runs mostly arrive in date order: then the cards need no moving.
    if (!std::is_sorted(tournees.cbegin(), tournees.cend(), earlier)) {
        std::stable_sort(tournees.begin(), tournees.end(), earlier);
    }
}

WsOrderTournee regroupTournee(const WsOrderTournee& tournee) {
    WsOrderTournee card = tournee;
    card.items = regroupedLines(tournee);
    return withCounts(std::move(card));
}

const QString& unknownCommandeKey() {
    static const QString unknown = QStringLiteral("unknown");
    return unknown;
}

// The key under which the runs of one order make one card.
QString commandeKeyOf(const WsOrderTournee& tournee) {
    const QString id = tournee.commandeId.value_or(QString());
    return id.isEmpty() ? unknownCommandeKey() : id;
}

// The runs grouped by order, in order of first appearance.
QList<std::pair<QString, QList<WsOrderTournee>>> runsByCommande(const QList<WsOrderTournee>& tournees) {
    QList<std::pair<QString, QList<WsOrderTournee>>> groups;
    QHash<QString, qsizetype> groupByKey;
    for (const WsOrderTournee& t : tournees) {
        const QString key = commandeKeyOf(t);
        const auto it = groupByKey.constFind(key);
        if (it == groupByKey.cend()) {
            groupByKey.insert(key, groups.size());
            groups.append({key, {t}});
        } else {
            groups[*it].second.append(t);
        }
    }
    return groups;
}

// One order's card: its runs' lines in date order under the first run's fields.
WsOrderTournee commandeCard(const QString& key, QList<WsOrderTournee> runs) {
    sortByDate(runs);
    WsOrderTournee card = runs.first();
    card.items.clear();
    QStringList ids;
    std::optional<QString> earliest;
    bool emporter = false;
    for (const WsOrderTournee& run : std::as_const(runs)) {
        card.items.append(regroupedLines(run));
        if (!run.tourneeId.value_or(QString()).isEmpty()) {
            ids.append(*run.tourneeId);
        }
        const QString& date = dateTextOf(run);
        if (!date.isEmpty() && (!earliest || date < *earliest)) {
            earliest = date;
        }
        emporter = emporter || run.isEmporter;
    }
    card.tourneeId = ids.isEmpty() ? std::nullopt : std::optional<QString>(ids.join(QLatin1Char(',')));
    card.commandeId = key == unknownCommandeKey() ? std::nullopt : std::optional<QString>(key);
    card.date = earliest;
    card.isEmporter = emporter;
    return withCounts(std::move(card));
}

QList<WsOrderTournee> mergeByCommande(const QList<WsOrderTournee>& tournees) {
    QList<WsOrderTournee> cards;
    for (const auto& [key, runs] : runsByCommande(tournees)) {
        cards.append(commandeCard(key, runs));
    }
    return cards;
}

using RequestByUnit = QHash<QString, const WsOrderCancelRequest*>;

// The last request of each unit.
RequestByUnit requestsByUnit(const QList<WsOrderCancelRequest>& requests) {
    RequestByUnit byUnit;
    for (const WsOrderCancelRequest& request : requests) {
        if (!request.contenirId.isEmpty()) {
            byUnit.insert(request.contenirId, &request);
        }
    }
    return byUnit;
}

// The run with only its lines that pass the filters; nothing when none does.
std::optional<WsOrderTournee> filteredRun(const WsOrderTournee& tournee, const QString& channel,
                                          const QString& station, const RequestByUnit& requestByUnit) {
    QList<WsOrderItem> lines = filteredViewLines(tournee.items, channel, station, requestByUnit);
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    WsOrderTournee kept = tournee;
    kept.items = std::move(lines);
    return kept;
}

}  // namespace

QString itemGroupKey(const WsOrderItem& item) {
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{item.produitId,    item.remarques,
                       flag(item.isMenu), item.nomMenu,
                       item.poste,        componentFingerprint(item.component),
                       item.tourneeId,    flag(item.remarqueCorrigee)}
        .join(QLatin1Char('|'));
}

WsOrderDispatch buildOrderDispatchView(const OrderDispatchViewInput& input) {
    const QString channel = input.channelFilter.toUpper();
    const RequestByUnit requestByUnit = requestsByUnit(input.cancelRequests);
    QList<WsOrderTournee> filtered;
    filtered.reserve(input.source.tournees.size());
    for (const WsOrderTournee& tournee : input.source.tournees) {
        if (std::optional<WsOrderTournee> kept =
                filteredRun(tournee, channel, input.prepStationFilter, requestByUnit)) {
            filtered.append(std::move(*kept));
        }
    }
    WsOrderDispatch view;
    if (input.viewMode == kViewModeCommande) {
        view.tournees = mergeByCommande(filtered);
    } else {
        view.tournees.reserve(filtered.size());
        for (const WsOrderTournee& tournee : filtered) {
            view.tournees.append(regroupTournee(tournee));
        }
    }
    sortByDate(view.tournees);
    return view;
}

// ---- the cache ----

namespace {

// A run's identity across events; equal runs are then told apart by value.
QString runCacheKey(const WsOrderTournee& tournee) {
    return tournee.tourneeId.value_or(QString()) + QLatin1Char('|') + tournee.commandeId.value_or(QString()) +
           QLatin1Char('|') + dateTextOf(tournee);
}

// The units whose pending request differs between the two lists.
QSet<QString> unitsWithChangedRequest(const QList<WsOrderCancelRequest>& before,
                                      const QList<WsOrderCancelRequest>& after) {
    QSet<QString> units;
    if (before == after) {
        return units;
    }
    const RequestByUnit old = requestsByUnit(before);
    const RequestByUnit now = requestsByUnit(after);
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        const WsOrderCancelRequest* other = now.value(it.key());
        if (!other || !(*other == **it)) {
            units.insert(it.key());
        }
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!old.contains(it.key())) {
            units.insert(it.key());
        }
    }
    return units;
}

bool holdsAnyUnit(const WsOrderTournee& tournee, const QSet<QString>& units) {
    if (units.isEmpty()) {
        return false;
    }
    for (const WsOrderItem& item : tournee.items) {
        for (const QString& id : item.contenirIds) {
            if (units.contains(id)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

WsOrderDispatch OrderDispatchViewCache::build(const OrderDispatchViewInput& input) {
    const QString channel = input.channelFilter.toUpper();
    const bool sameSettings =
        primed_ && channel == channel_ && input.prepStationFilter == station_ && input.viewMode == viewMode_;
    const QSet<QString> changedUnits =
        sameSettings ? unitsWithChangedRequest(requests_, input.cancelRequests) : QSet<QString>();
    const RequestByUnit requestByUnit = requestsByUnit(input.cancelRequests);
    const bool byCommande = input.viewMode == kViewModeCommande;

    // Built aside and swapped in at the end, so that a failure leaves the previous build intact.
    QMultiHash<QString, RunEntry> runs;
    runs.reserve(input.source.tournees.size());
    QList<WsOrderTournee> filtered;
    QList<WsOrderTournee> cards;
    (byCommande ? filtered : cards).reserve(input.source.tournees.size());
    qsizetype rebuilt = 0;
    for (const WsOrderTournee& tournee : input.source.tournees) {
        const QString key = runCacheKey(tournee);
        std::optional<RunEntry> entry;
        if (sameSettings && !holdsAnyUnit(tournee, changedUnits)) {
            for (auto it = runs_.find(key); it != runs_.end() && it.key() == key; ++it) {
                if (it->source == tournee) {
                    entry = std::move(*it);
                    runs_.erase(it);
                    break;
                }
            }
        }
        if (!entry) {
            entry =
                RunEntry{tournee, filteredRun(tournee, channel, input.prepStationFilter, requestByUnit), {}};
            if (entry->filtered && !byCommande) {
                entry->card = regroupTournee(*entry->filtered);
                ++rebuilt;
            }
        }
        if (entry->filtered) {
            (byCommande ? filtered : cards).append(byCommande ? *entry->filtered : *entry->card);
        }
        runs.insert(key, std::move(*entry));
    }

    QHash<QString, CommandeEntry> commandes;
    if (byCommande) {
        for (auto& [key, group] : runsByCommande(filtered)) {
            const auto it = sameSettings ? commandes_.constFind(key) : commandes_.cend();
            if (it != commandes_.cend() && it->runs == group) {
                cards.append(it->card);
                commandes.insert(key, *it);
                continue;
            }
            WsOrderTournee card = commandeCard(key, group);
            cards.append(card);
            commandes.insert(key, CommandeEntry{std::move(group), std::move(card)});
            ++rebuilt;
        }
    }
    sortByDate(cards);

    primed_ = true;
    channel_ = channel;
    station_ = input.prepStationFilter;
    viewMode_ = input.viewMode;
    requests_ = input.cancelRequests;
    runs_ = std::move(runs);
    commandes_ = std::move(commandes);
    rebuilt_ = rebuilt;
    return WsOrderDispatch{std::move(cards)};
}

}  // namespace tavik::kds
