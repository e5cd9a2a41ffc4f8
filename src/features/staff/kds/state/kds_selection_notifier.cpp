/*
 * Keeps the picked unit ids as a list without duplicates and sends them grouped by order. Lines,
 * runs and cards are all reduced to ids and go through one toggle. submit matches the ids against
 * the cards of the current kitchen view, makes its requests one after the other and then empties
 * the selection. The two predicates at the end leave out lines under a cancellation request, as
 * the run and card toggles do, so what is shown as selected agrees with what a tap changes.
 */
#include "features/staff/kds/state/kds_selection_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/kds/data/kds_api.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "platform/crash/crash_event.h"

#include <QSet>

namespace tavik::kds {
namespace {

// A null tourneeId takes the lines of every run; otherwise the line's own run must match.
QStringList kdsUnitsWithoutRequest(const QList<WsOrderItem>& items, const QString* tourneeId) {
    QStringList ids;
    for (const WsOrderItem& item : items) {
        if (item.isCancelRequested || (tourneeId && item.tourneeId != *tourneeId)) {
            continue;
        }
        ids.append(item.contenirIds);
    }
    return ids;
}

}  // namespace

QString kdsSubmitActionText(KdsSubmitAction action) {
    return action == KdsSubmitAction::prets ? QStringLiteral("KdsSubmitAction.prets")
                                            : QStringLiteral("KdsSubmitAction.annule");
}

void KdsSelectionNotifier::toggleIds(const QStringList& ids) {
    if (ids.isEmpty()) {
        return;
    }
    const QStringList& current = state();
    // Only a fully selected group is removed; a partly selected one is completed. With A selected,
    // toggling A and B gives A, B, and toggling them again gives an empty list.
    const bool allSelected =
        std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return current.contains(id); });
    QStringList next = current;
    if (allSelected) {
        const QSet<QString> gone(ids.cbegin(), ids.cend());
        next.removeIf([&](const QString& id) { return gone.contains(id); });
    } else {
        for (const QString& id : ids) {
            if (!next.contains(id)) {
                next.append(id);
            }
        }
    }
    setState(std::move(next));
}

void KdsSelectionNotifier::toggleItem(const QStringList& contenirIds) {
    toggleIds(contenirIds);
}

void KdsSelectionNotifier::toggleTournee(const QList<WsOrderItem>& cardItems, const QString& tourneeId) {
    toggleIds(kdsUnitsWithoutRequest(cardItems, &tourneeId));
}

void KdsSelectionNotifier::toggleCard(const QList<WsOrderItem>& cardItems) {
    toggleIds(kdsUnitsWithoutRequest(cardItems, nullptr));
}

void KdsSelectionNotifier::clear() {
    setState({});
}

QCoro::Task<bool> KdsSelectionNotifier::submit(KdsSubmitAction action) {
    // Checked before lastError_ is reset, so a second call leaves the running submit's result
    // alone.
    if (submitting_) {
        co_return false;
    }
    auto keep = retain();
    lastError_.reset();
    const QStringList selection = state();
    if (selection.isEmpty()) {
        co_return false;
    }
    const QSet<QString> selected(selection.cbegin(), selection.cend());
    QStringList orders;
    QHash<QString, QStringList> idsByOrder;
    const WsOrderDispatchState& kitchen = ref().read(wsOrderDispatchNotifierProvider);
    // The view decides what is sent: a selected id that is on none of its cards joins no group.
    for (const WsOrderTournee& card : kitchen.view.tournees) {
        const QString commandeId = card.commandeId.value_or(QString());
        if (commandeId.isEmpty()) {
            continue;
        }
        for (const WsOrderItem& item : card.items) {
            for (const QString& id : item.contenirIds) {
                if (!selected.contains(id)) {
                    continue;
                }
                QStringList& group = idsByOrder[commandeId];
                // The list keeps the order of the cards, which the hash does not. An order shown
                // on two cards, with u1 on one and u2 on the other, still gets one entry and one
                // request for u1 and u2.
                if (group.isEmpty() && !orders.contains(commandeId)) {
                    orders.append(commandeId);
                }
                if (!group.contains(id)) {
                    group.append(id);
                }
            }
        }
    }
    if (orders.isEmpty()) {
        clear();
        co_return false;
    }
    const std::shared_ptr<KdsApi> api = ref().read(kdsApiProvider);
    submitting_ = true;
    bool allSent = true;
    for (const QString& commandeId : orders) {
        const QString what = QStringLiteral("[submit] ") + kdsSubmitActionText(action) +
                             QStringLiteral(" commande=") + commandeId;
        // A failure is noted and the loop goes on: with three orders and the second failing, the
        // first and third are still sent and the result is false.
        try {
            if (action == KdsSubmitAction::annule) {
                co_await api->markAnnule(commandeId, idsByOrder.value(commandeId));
            } else {
                co_await api->markPrets(commandeId, idsByOrder.value(commandeId));
            }
        } catch (const AppException& e) {
            lastError_ = std::shared_ptr<const AppException>(e.clone());
            ErrorReporter::reportCaughtError(std::current_exception(), log_names::kKds,
                                             what + QStringLiteral(" code=") + e.code().value_or(QString()));
            allSent = false;
        } catch (...) {
            // Such a failure sets no lastError_, so a false result can come without one.
            ErrorReporter::reportCaughtError(std::current_exception(), CrashStackTrace::current(),
                                             log_names::kKds, what);
            allSent = false;
        }
    }
    submitting_ = false;
    if (mounted()) {
        clear();
    }
    co_return allSent;
}

bool isOrderTourneeSelected(const QList<WsOrderItem>& cardItems, const QStringList& selection,
                            const QString& tourneeId) {
    if (selection.isEmpty()) {
        return false;
    }
    const QStringList ids = kdsUnitsWithoutRequest(cardItems, &tourneeId);
    return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return selection.contains(id); });
}

bool isOrderCardFullySelected(const QList<WsOrderItem>& cardItems, const QStringList& selection) {
    if (cardItems.isEmpty() || selection.isEmpty()) {
        return false;
    }
    bool anyLine = false;
    for (const WsOrderItem& item : cardItems) {
        if (item.isCancelRequested) {
            continue;
        }
        // Without this flag a card whose lines are all under a request would count as selected, as
        // no unit would be found missing.
        anyLine = true;
        for (const QString& id : item.contenirIds) {
            if (!selection.contains(id)) {
                return false;
            }
        }
    }
    return anyLine;
}

const NotifierProvider<KdsSelectionNotifier> kdsSelectionProvider{"kdsSelectionProvider"};

}  // namespace tavik::kds
