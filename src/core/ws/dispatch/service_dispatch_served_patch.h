#pragma once

// Order units that have just been served ("commande_lines_served_patch") leave the dispatch.

#include "core/utils/json.h"
#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QSet>
#include <QString>

namespace tavik {

// The unit ids the frame says were served: every id under "served_ids", "servedIds", "ids_servis",
// "contenir_ids" and "contenirIds" (lists nested in lists included), and those of the "changes"
// entries whose status reads SERVI, SERVI_AU_COMPTOIR or SERVED in any case.
QSet<QString> extractServedIds(JsonView frame);

// Removes the served units from the runs: a line keeps its other units (and as many of its
// customers), a line left without units and a run left without lines go, and the counts of the
// remaining runs are recomputed. A line that carries no unit ids cannot be named by a patch and
// stays as it is.
WsServiceDispatchTournees applyServedToTournees(const WsServiceDispatchTournees& runs,
                                                const QSet<QString>& served);

}  // namespace tavik
