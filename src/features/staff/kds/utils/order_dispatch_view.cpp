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

void sortByDate(QList<WsOrderTournee>& tournees) {
    std::stable_sort(tournees.begin(), tournees.end(), [](const WsOrderTournee& a, const WsOrderTournee& b) {
        return a.date.value_or(QString()) < b.date.value_or(QString());
    });
}

WsOrderTournee regroupTournee(const WsOrderTournee& tournee) {
    WsOrderTournee card = tournee;
    card.items = regroupedLines(tournee);
    return withCounts(std::move(card));
}

QList<WsOrderTournee> mergeByCommande(const QList<WsOrderTournee>& tournees) {
    const QString unknown = QStringLiteral("unknown");
    QStringList keys;
    QHash<QString, QList<WsOrderTournee>> groups;
    for (const WsOrderTournee& t : tournees) {
        const QString key = t.commandeId.value_or(QString()).isEmpty() ? unknown : *t.commandeId;
        auto it = groups.find(key);
        if (it == groups.end()) {
            keys.append(key);
            it = groups.insert(key, {});
        }
        it->append(t);
    }
    QList<WsOrderTournee> cards;
    cards.reserve(keys.size());
    for (const QString& key : keys) {
        QList<WsOrderTournee> runs = groups.value(key);
        sortByDate(runs);
        WsOrderTournee card = runs.first();
        card.items.clear();
        QStringList ids;
        std::optional<QString> earliest;
        bool emporter = false;
        for (const WsOrderTournee& run : runs) {
            card.items.append(regroupedLines(run));
            if (!run.tourneeId.value_or(QString()).isEmpty()) {
                ids.append(*run.tourneeId);
            }
            const QString date = run.date.value_or(QString());
            if (!date.isEmpty() && (!earliest || date < *earliest)) {
                earliest = date;
            }
            emporter = emporter || run.isEmporter;
        }
        card.tourneeId = ids.isEmpty() ? std::nullopt : std::optional<QString>(ids.join(QLatin1Char(',')));
        card.commandeId = key == unknown ? std::nullopt : std::optional<QString>(key);
        card.date = earliest;
        card.isEmporter = emporter;
        cards.append(withCounts(std::move(card)));
    }
    return cards;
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
    QHash<QString, const WsOrderCancelRequest*> requestByUnit;
    for (const WsOrderCancelRequest& request : input.cancelRequests) {
        if (!request.contenirId.isEmpty()) {
            requestByUnit.insert(request.contenirId, &request);
        }
    }
    QList<WsOrderTournee> filtered;
    filtered.reserve(input.source.tournees.size());
    for (const WsOrderTournee& tournee : input.source.tournees) {
        QList<WsOrderItem> lines =
            filteredViewLines(tournee.items, channel, input.prepStationFilter, requestByUnit);
        if (lines.isEmpty()) {
            continue;
        }
        WsOrderTournee kept = tournee;
        kept.items = std::move(lines);
        filtered.append(std::move(kept));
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

}  // namespace tavik::kds
