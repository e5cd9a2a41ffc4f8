#pragma once

// The waiters' view of a raw dispatch snapshot. Ready runs are split into those to take to the
// tables, those served at the counter (a line has a pickup code) and click-and-collect (take-away
// with a pickup code); each run's identical lines are gathered into one; in the view by order
// ("COMMANDE") all runs of one order become one card with a waiting-time text.
//
//   const WsServiceDispatch view = rebuildServiceDispatchView(raw, QStringLiteral("COMMANDE"));

#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QString>

namespace tavik {

inline constexpr char kServiceViewModeTournee[] = "TOURNEE";
inline constexpr char kServiceViewModeCommande[] = "COMMANDE";

// Pure. Any mode but exactly "COMMANDE" gives the view by run.
WsServiceDispatch rebuildServiceDispatchView(const WsServiceDispatch& snapshot, const QString& mode);

// The waiting time of a merged ready-soon order: "< 1 min", "45 sec", "~2 min", "~1h", "~1h02".
QString formatServiceEta(qint64 seconds);

}  // namespace tavik
