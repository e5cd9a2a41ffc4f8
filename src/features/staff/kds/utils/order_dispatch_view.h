#pragma once

// Turns the kitchen's open runs, the pending cancellation requests and the screen's settings into
// the cards shown. Pure: the same input always gives the same cards.
//
// Each unit under a request shows as a line of its own; like waiting lines of a run merge into
// one; a run lists what cooks longest first, each waiting line with the seconds of preparation
// queued before it; in the "COMMANDE" mode the runs of one order make one card. Cards are ordered
// by their date text, undated ones first.

#include "features/staff/kds/models/ws_order_dispatch.h"

#include <QList>
#include <QString>

namespace tavik::kds {

struct OrderDispatchViewInput {
    QList<WsOrderCancelRequest> cancelRequests{};
    QString channelFilter = kFilterAll;
    QString prepStationFilter = kFilterAll;
    WsOrderDispatch source{};
    QString viewMode = kViewModeTournee;
};

WsOrderDispatch buildOrderDispatchView(const OrderDispatchViewInput& input);

// The key under which waiting lines of a run merge.
QString itemGroupKey(const WsOrderItem& item);

}  // namespace tavik::kds
