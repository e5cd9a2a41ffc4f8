#pragma once

// Pure rules of the service page's dispatch view: which order-line ids a serve button sends, the
// table filter, the table badge, the "À servir" count and the run sub-headers of the view by order.

#include "core/ws/dispatch/ws_service_dispatch.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace tavik::service {

// The ids of the lines, in `snapshot`'s ready-now runs, whose run is `tourneeId` (a line without
// run counts as the empty text). In order, not de-duplicated; empty when nothing matches.
QStringList getContenirIdsByTourneeId(const QString& tourneeId, const WsServiceDispatch& snapshot);
// The ids of every line of the ready-now runs of that order.
QStringList getContenirIdsByCommandeId(const QString& commandeId, const WsServiceDispatch& snapshot);

// A snapshot whose ready-now runs are the view's counter runs followed by its click-and-collect
// runs: where "Récupéré" and "Tournée récupérée" find their ids.
WsServiceDispatch counterContenirSource(const std::optional<WsServiceDispatch>& view);

// The ids a card's button sends: "Récupéré" (`fromCounter`) from the counter source, "Tout
// servir" from the view; by run in mode "TOURNEE", by order in any other mode.
QStringList contenirIdsForCard(const std::optional<WsServiceDispatch>& view,
                               const WsServiceDispatchTournee& tournee, const QString& mode,
                               bool fromCounter);

// Whether a run shows under the table filter: always without selection, otherwise when its table
// or one of its joined tables is selected.
bool tourneeDansMesTables(const QStringList& selectedTableIds, const std::optional<QString>& tableId,
                          const QStringList& tableIds);

// "T" and the table label, or "T" and the table number, or "T0".
QString libelleBadgeTableService(const WsServiceDispatchTournee& tournee);

// Runs ready now, served at the counter and click-and-collect; the ready-soon ones are not counted.
int aServirCount(const std::optional<WsServiceDispatch>& view);

// Whether the line at `index` starts a run in a card by order: the first line, or one whose run
// differs from the line before.
bool startsTournee(const QList<WsServiceDispatchItem>& items, qsizetype index);

// How often the service page counts its runs' and requests' ages again: a minute's change shows
// within a quarter of it.
inline constexpr std::chrono::seconds kServiceAgeRefresh{15};

// The relative time of a run or a request ("il y a 12 min"), or "il y a 2 min" for a run or a
// request without date.
QString serviceRelativeDate(const std::optional<QString>& iso, bool compact, const QDateTime& now);

}  // namespace tavik::service
