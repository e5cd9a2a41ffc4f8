/*
 * Works out what the dispatch view shows and which line ids its buttons send. Id lookups read only
 * a snapshot's `readyNow` runs, so counter and click-and-collect runs are first copied into that
 * field and then go through the same lookups. The remaining functions are independent rules for
 * filtering, counting and labelling, and none of them changes the snapshot it is given.
 */
#include "features/staff/service/utils/service_dispatch_helpers.h"

#include "core/utils/date_format.h"
#include "core/ws/dispatch/service_dispatch_view_builder.h"

namespace tavik::service {

QStringList getContenirIdsByTourneeId(const QString& tourneeId, const WsServiceDispatch& snapshot) {
    QStringList ids;
    for (const WsServiceDispatchTournee& run : snapshot.readyNow.value_or(WsServiceDispatchTournees())) {
        for (const WsServiceDispatchItem& item : run.items) {
            // The run id is compared on each line, not on the enclosing run, because one entry can
            // hold lines of several runs.
            if (item.tourneeId.value_or(QString()) == tourneeId) {
                ids.append(item.contenirIds);
            }
        }
    }
    return ids;
}

QStringList getContenirIdsByCommandeId(const QString& commandeId, const WsServiceDispatch& snapshot) {
    QStringList ids;
    for (const WsServiceDispatchTournee& run : snapshot.readyNow.value_or(WsServiceDispatchTournees())) {
        // Here the order id belongs to the entry, so a match takes all of its lines, whatever
        // their run.
        if (run.commandeId.value_or(QString()) != commandeId) {
            continue;
        }
        for (const WsServiceDispatchItem& item : run.items) {
            ids.append(item.contenirIds);
        }
    }
    return ids;
}

WsServiceDispatch counterContenirSource(const std::optional<WsServiceDispatch>& view) {
    WsServiceDispatchTournees runs;
    if (view) {
        runs.append(view->servedCounter.value_or(WsServiceDispatchTournees()));
        runs.append(view->clickAndCollect.value_or(WsServiceDispatchTournees()));
    }
    // The other fields keep their defaults; this snapshot exists only for the id lookups.
    WsServiceDispatch source;
    source.readyNow = runs;
    return source;
}

QStringList contenirIdsForCard(const std::optional<WsServiceDispatch>& view,
                               const WsServiceDispatchTournee& tournee, const QString& mode,
                               bool fromCounter) {
    // A missing view gives an empty source, and therefore an empty list of ids.
    const WsServiceDispatch source =
        fromCounter ? counterContenirSource(view) : view.value_or(WsServiceDispatch());
    // The card supplies only the id to look for; the ids sent come from the source, so they can
    // cover lines held in other entries. In run mode, a card without a run id matches the lines
    // that have none.
    if (mode == QLatin1StringView(kServiceViewModeTournee)) {
        return getContenirIdsByTourneeId(tournee.tourneeId.value_or(QString()), source);
    }
    return getContenirIdsByCommandeId(tournee.commandeId.value_or(QString()), source);
}

bool tourneeDansMesTables(const QStringList& selectedTableIds, const std::optional<QString>& tableId,
                          const QStringList& tableIds) {
    // An empty selection means no filter, not that nothing is selected.
    if (selectedTableIds.isEmpty()) {
        return true;
    }
    if (tableId && selectedTableIds.contains(*tableId)) {
        return true;
    }
    // With table 7 selected, a run at table 4 whose joined tables are 4 and 7 is kept by this
    // loop.
    for (const QString& id : tableIds) {
        if (selectedTableIds.contains(id)) {
            return true;
        }
    }
    return false;
}

QString libelleBadgeTableService(const WsServiceDispatchTournee& tournee) {
    // An empty label counts as missing, so the number is used instead.
    if (tournee.tableLabel && !tournee.tableLabel->isEmpty()) {
        return u'T' + *tournee.tableLabel;
    }
    return u'T' + QString::number(tournee.numeroTable.value_or(0));
}

int aServirCount(const std::optional<WsServiceDispatch>& view) {
    if (!view) {
        return 0;
    }
    // These are entries, not lines: 3 ready, 1 at the counter and 2 to collect give 6, however
    // many dishes they hold.
    return int(view->readyNow.value_or(WsServiceDispatchTournees()).size() +
               view->servedCounter.value_or(WsServiceDispatchTournees()).size() +
               view->clickAndCollect.value_or(WsServiceDispatchTournees()).size());
}

bool startsTournee(const QList<WsServiceDispatchItem>& items, qsizetype index) {
    if (index <= 0) {
        return true;
    }
    // Only neighbours are compared, so runs A, A, B, A start at indexes 0, 2 and 3. The index must
    // be below the list's size.
    return items.at(index).tourneeId != items.at(index - 1).tourneeId;
}

QString serviceRelativeDate(const std::optional<QString>& iso, bool compact, const QDateTime& now) {
    const QString text = formatRelativeDateFr(iso.value_or(QString()), compact, now);
    // The fallback depends on the formatter's result, so it applies whenever that text comes back
    // empty.
    return text.isEmpty() ? QStringLiteral("il y a 2 min") : text;
}

}  // namespace tavik::service
