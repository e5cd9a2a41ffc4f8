/*
 * Keeps the waiters' inbox list sorted and free of doubles, and derives its length from it. Pushed
 * items go through upsert or removeByKindAndId, which work on a copy of the state and hand it back
 * with setState. A full replay read by readServiceInboxReplay suits replaceAll, which does not
 * sort.
 */
#include "core/ws/inbox/ws_service_inbox_providers.h"

#include "core/utils/json_reader.h"
#include "core/ws/live/ws_live_scope.h"
#include "core/ws/ws_message_parser.h"

#include <algorithm>

namespace tavik {

QList<WsServiceInboxItem> WsServiceInboxNotifier::build(Ref& ref) {
    ref.watch(wsLiveScopeProvider);
    return {};
}

void WsServiceInboxNotifier::upsert(const WsServiceInboxItem& item) {
    // Kind and id together are the key, so an item lacking either could never be matched or
    // removed later.
    if (item.id.value_or(QString()).isEmpty() || item.kind.value_or(QString()).isEmpty()) {
        return;
    }
    QList<WsServiceInboxItem> items = state();
    const auto same = std::find_if(items.begin(), items.end(), [&](const WsServiceInboxItem& i) {
        return i.id == item.id && i.kind == item.kind;
    });
    if (same != items.end()) {
        *same = item;
    } else {
        // Being in front before the stable sort, a new item ends up ahead of older ones with an
        // equal date.
        items.prepend(item);
    }

    // Each date read once; an unreadable one counts as the epoch.
    QList<std::pair<qint64, WsServiceInboxItem>> keyed;
    keyed.reserve(items.size());
    for (WsServiceInboxItem& i : items) {
        const std::optional<QDateTime> at =
            i.sortDate ? WsMessageParser::parseWsDate(Json(*i.sortDate)) : std::nullopt;
        // Example: dates reading as 100, none and 300 get the keys 100, 0 and 300, and come out as
        // 300, 100, 0.
        keyed.append({at ? at->toMSecsSinceEpoch() : 0, std::move(i)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    items.clear();
    for (auto& [at, i] : keyed) {
        items.append(std::move(i));
    }
    setState(std::move(items));
}

// An item without a kind never matches, since an empty optional differs from any text.
void WsServiceInboxNotifier::removeByKindAndId(const QString& kind, const QString& id) {
    if (id.isEmpty()) {
        return;
    }
    QList<WsServiceInboxItem> items = state();
    items.removeIf([&](const WsServiceInboxItem& i) { return i.kind == kind && i.id == id; });
    setState(std::move(items));
}

QList<WsServiceInboxItem> readServiceInboxReplay(JsonView list) {
    return json::readList(list, [](JsonView item) { return WsServiceInboxItem::fromJson(item); });
}

const NotifierProvider<WsServiceInboxNotifier> wsServiceInboxProvider{"wsServiceInboxProvider"};

const Provider<int> wsServiceInboxCountProvider{
    "wsServiceInboxCountProvider",
    [](Ref& ref) { return static_cast<int>(ref.watch(wsServiceInboxProvider).size()); }};

}  // namespace tavik
