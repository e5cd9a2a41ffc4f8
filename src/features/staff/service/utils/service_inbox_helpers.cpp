/*
 * Counts, orders, filters and labels the requests shown in the service inbox. Counting and
 * filtering use the same kind values, which ties each tab's number to its list. Sorting takes its
 * own copy of the items and returns a new list, leaving the caller's untouched.
 */
#include "features/staff/service/utils/service_inbox_helpers.h"

#include "core/ws/ws_message_parser.h"

#include <algorithm>

namespace tavik::service {

int InboxCounts::forOnglet(const QString& onglet) const {
    if (onglet == QLatin1StringView(kInboxKindCommandeOpen)) {
        return ouvertures;
    }
    if (onglet == QLatin1StringView(kInboxKindCancel)) {
        return annulations;
    }
    if (onglet == QLatin1StringView(kInboxKindService)) {
        return divers;
    }
    // The all-requests tab, like a tab name not matched above, gets the full total.
    return toutes;
}

InboxCounts countInbox(const QList<WsServiceInboxItem>& items) {
    InboxCounts counts;
    // The total includes items of an absent or unknown kind, which no counter below records: 5
    // items with one such kind give 5 here but 4 across the three others.
    counts.toutes = int(items.size());
    for (const WsServiceInboxItem& item : items) {
        const QString kind = item.kind.value_or(QString());
        if (kind == QLatin1StringView(kInboxKindCommandeOpen)) {
            ++counts.ouvertures;
        } else if (kind == QLatin1StringView(kInboxKindCancel)) {
            ++counts.annulations;
        } else if (kind == QLatin1StringView(kInboxKindService)) {
            ++counts.divers;
        }
    }
    return counts;
}

QList<WsServiceInboxItem> sortInboxBySortDate(QList<WsServiceInboxItem> items) {
    // Each date is parsed once and kept beside its item, instead of being parsed again at every
    // comparison.
    QList<std::pair<std::optional<QDateTime>, WsServiceInboxItem>> dated;
    dated.reserve(items.size());
    for (WsServiceInboxItem& item : items) {
        std::optional<QDateTime> at;
        if (item.sortDate) {
            const Json text(*item.sortDate);
            at = WsMessageParser::parseWsDate(text);
        }
        // The item is moved only after its date has been read; from here on the source entry must
        // not be used.
        dated.append({at, std::move(item)});
    }
    // Items without a usable date come first, then the oldest to the newest. Two undated items
    // compare as equal, as a valid ordering requires, and the stable sort keeps their incoming
    // order: 12:10, none, 12:05 becomes none, 12:05, 12:10.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) {
            return !a.first && b.first.has_value();
        }
        return *a.first < *b.first;
    });
    QList<WsServiceInboxItem> sorted;
    sorted.reserve(dated.size());
    for (auto& entry : dated) {
        sorted.append(std::move(entry.second));
    }
    return sorted;
}

QList<WsServiceInboxItem> filterInboxByOnglet(const QList<WsServiceInboxItem>& items, const QString& onglet) {
    if (onglet == QLatin1StringView(kOngletToutes)) {
        return items;
    }
    QList<WsServiceInboxItem> kept;
    for (const WsServiceInboxItem& item : items) {
        // An item without a kind is compared as empty text, so it appears under the all-requests
        // tab but not under a named kind.
        if (item.kind.value_or(QString()) == onglet) {
            kept.append(item);
        }
    }
    return kept;
}

bool inboxItemHidden(const WsServiceInboxItem& item) {
    // Both conditions are needed: a cancellation with another status stays visible. The counts
    // above do not consult this rule.
    return item.kind.value_or(QString()) == QLatin1StringView(kInboxKindCancel) &&
           item.status.value_or(QString()) == u"PENDING";
}

int inboxCrossAxisCount(double width) {
    // The bounds belong to the wider layout: 1099 gives one column, 1100 gives two and 1200 gives
    // three.
    if (width < 1100) {
        return 1;
    }
    return width < 1200 ? 2 : 3;
}

QString libellePastilleInboxService(const WsServiceInboxItem& item) {
    const QString label = item.tableLabel.value_or(QString()).trimmed();
    // A "+" marks joined tables, so "4+5" gives "Tables 4+5" even when a table number is set.
    // Without it, the number comes before the label.
    if (label.contains(u'+')) {
        return QStringLiteral("Tables ") + label;
    }
    if (item.numeroTable) {
        return QStringLiteral("Table ") + QString::number(*item.numeroTable);
    }
    if (!label.isEmpty()) {
        return QStringLiteral("Table ") + label;
    }
    return QStringLiteral("Emplacement");
}

}  // namespace tavik::service
