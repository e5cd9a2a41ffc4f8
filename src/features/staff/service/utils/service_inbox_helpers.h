#pragma once

// Pure rules of the service page's requests inbox: counts per kind, the order of the cards, the
// tab filter, the number of columns and the table pill.

#include "core/ws/inbox/ws_service_inbox_item.h"

#include <QList>
#include <QString>

namespace tavik::service {

inline constexpr char kOngletToutes[] = "TOUTES";

struct InboxCounts {
    int toutes = 0;
    int ouvertures = 0;
    int annulations = 0;
    int divers = 0;

    // The count shown on the tab of that key ("TOUTES" or a kind).
    int forOnglet(const QString& onglet) const;
    bool operator==(const InboxCounts&) const = default;
};

// Over the whole inbox, the hidden pending cancellations included.
InboxCounts countInbox(const QList<WsServiceInboxItem>& items);

// Oldest first by sort date; items without a readable date come first, in their order.
QList<WsServiceInboxItem> sortInboxBySortDate(QList<WsServiceInboxItem> items);

// The items of kind `onglet`, or all of them for "TOUTES".
QList<WsServiceInboxItem> filterInboxByOnglet(const QList<WsServiceInboxItem>& items, const QString& onglet);

// A cancellation still waiting for the kitchen's side ("PENDING") shows no card.
bool inboxItemHidden(const WsServiceInboxItem& item);

// 1 under 1100 px, 2 under 1200, 3 from 1200.
int inboxCrossAxisCount(double width);

// "Tables 4+5" for linked tables, "Table 7", "Table Terrasse" or "Emplacement".
QString libellePastilleInboxService(const WsServiceInboxItem& item);

}  // namespace tavik::service
