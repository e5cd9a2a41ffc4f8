#pragma once

// The waiters' view of a raw dispatch snapshot. Ready runs are split into those to take to the
// tables, those served at the counter (a line has a pickup code) and click-and-collect (take-away
// with a pickup code); each run's identical lines are gathered into one; in the view by order
// ("COMMANDE") all runs of one order become one card with a waiting-time text.
//
//   const WsServiceDispatch view = rebuildServiceDispatchView(raw, QStringLiteral("COMMANDE"));

#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavik {

inline constexpr char kServiceViewModeTournee[] = "TOURNEE";
inline constexpr char kServiceViewModeCommande[] = "COMMANDE";

// The gathered lines of the runs of the last view built: a run whose lines are the very list of a
// run of that view (shared, not an equal copy), with the same run id, first update and waiting
// time, takes that run's gathered lines (the same list) instead of gathering them again.
class ServiceDispatchGatheredLines {
  public:
    // The lines of `run` gathered, with the run's details, as the view shows them.
    QList<WsServiceDispatchItem> of(const WsServiceDispatchTournee& run);
    // The view is built: what it did not ask for is forgotten.
    void endView();
    // Appends the lines of `run` gathered.
    static void gather(const WsServiceDispatchTournee& run, QList<WsServiceDispatchItem>& out);

  private:
    struct Entry {
        // The run's own lines, held so that their address names no other list.
        QList<WsServiceDispatchItem> lines;
        std::optional<QString> tourneeId;
        std::optional<QString> firstUpdatedAt;
        std::optional<qint64> etaSeconds;
        QList<WsServiceDispatchItem> gathered;
    };
    QHash<const void*, Entry> current_;
    QHash<const void*, Entry> previous_;
};

// Any mode but exactly "COMMANDE" gives the view by run. With `memo`, runs of the last view built
// through it keep their gathered lines; the view is the same.
WsServiceDispatch rebuildServiceDispatchView(const WsServiceDispatch& snapshot, const QString& mode,
                                             ServiceDispatchGatheredLines* memo = nullptr);

// The waiting time of a merged ready-soon order: "< 1 min", "45 sec", "~2 min", "~1h", "~1h02".
QString formatServiceEta(qint64 seconds);

}  // namespace tavik
