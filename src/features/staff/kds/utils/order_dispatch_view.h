#pragma once

// Turns the kitchen's open runs, the pending cancellation requests and the screen's settings into
// the cards shown. Pure: the same input always gives the same cards.
//
// Each unit under a request shows as a line of its own; like waiting lines of a run merge into
// one; a run lists what cooks longest first, each waiting line with the seconds of preparation
// queued before it; in the "COMMANDE" mode the runs of one order make one card. Cards are ordered
// by their date text, undated ones first.

#include "features/staff/kds/models/ws_order_dispatch.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <optional>

namespace tavik::kds {

struct OrderDispatchViewInput {
    QList<WsOrderCancelRequest> cancelRequests{};
    QString channelFilter = kFilterAll;
    QString prepStationFilter = kFilterAll;
    WsOrderDispatch source{};
    QString viewMode = kViewModeTournee;
};

WsOrderDispatch buildOrderDispatchView(const OrderDispatchViewInput& input);

// Gives the cards buildOrderDispatchView gives, rebuilding only those whose runs, or the requests
// on their units, changed since the previous build with the same filters and mode; the others are
// the previous cards themselves (their lines shared), so that an event costs what it touches.
class OrderDispatchViewCache {
  public:
    WsOrderDispatch build(const OrderDispatchViewInput& input);
    // Cards the last build made anew.
    qsizetype rebuiltByLastBuild() const { return rebuilt_; }

  private:
    struct RunEntry {
        WsOrderTournee source;
        // The run's lines that pass the filters; nothing when none does.
        std::optional<WsOrderTournee> filtered;
        // Its card, by run only.
        std::optional<WsOrderTournee> card;
    };
    struct CommandeEntry {
        QList<WsOrderTournee> runs;
        WsOrderTournee card;
    };

    bool primed_ = false;
    QString channel_;
    QString station_;
    QString viewMode_;
    QList<WsOrderCancelRequest> requests_;
    QMultiHash<QString, RunEntry> runs_;
    QHash<QString, CommandeEntry> commandes_;
    qsizetype rebuilt_ = 0;
};

// The key under which waiting lines of a run merge.
QString itemGroupKey(const WsOrderItem& item);

}  // namespace tavik::kds
