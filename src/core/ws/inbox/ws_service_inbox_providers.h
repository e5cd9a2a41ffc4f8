#pragma once

// The waiters' inbox of customer requests, newest first, and its length (the "Demandes" badge).
// The list belongs to the signed-in user and the current restaurant: either changing empties it.
//
//   scope.listen(wsServiceInboxProvider, this, [this](const QList<WsServiceInboxItem>& items) {
//       fill(items);
//   }, FireImmediately);
//   // After the server's replay of the current inbox:
//   scope.notifier(wsServiceInboxProvider).replaceAll(items);

#include "core/ws/inbox/ws_service_inbox_item.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

namespace tavik {

class WsServiceInboxNotifier : public Notifier<QList<WsServiceInboxItem>> {
  public:
    QList<WsServiceInboxItem> build(Ref& ref) override;

    // Puts the item in the place of the one of the same kind and id, or in front, then orders the
    // list by sort date, newest first (an unreadable date last). An item without id or kind is
    // ignored.
    void upsert(const WsServiceInboxItem& item);
    // Removes the items of that kind and id; the others keep their order.
    void removeByKindAndId(const QString& kind, const QString& id);
    // The list as the server replays it, in its order.
    void replaceAll(QList<WsServiceInboxItem> items) { setState(std::move(items)); }
};

extern const NotifierProvider<WsServiceInboxNotifier> wsServiceInboxProvider;

extern const Provider<int> wsServiceInboxCountProvider;

// Reads the server's replay of the inbox (a list of items in their JSON form). Throws
// JsonReadError when it is not a list of well-formed items.
QList<WsServiceInboxItem> readServiceInboxReplay(JsonView list);

}  // namespace tavik
