#pragma once

// What the accounting health page reads and does: one page of the outbox per filter, the
// counters, and the retry of one item or the processing of a batch. The actions notifier lives
// for the application's life; its state drives the busy and enabled buttons.
//
//   auto retrying = scope.notifier(adminOutboxActionsProvider).relancer(entry.id);
//   const AdminOutboxRelanceResultat outcome = co_await retrying;

#include <QCoro/QCoroTask>

#include "features/admin/models/admin_outbox.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

extern const FutureProviderFamily<QList<AdminOutboxEntry>, AdminOutboxFilter> adminOutboxListProvider;
extern const FutureProvider<AdminOutboxStats> adminOutboxStatsProvider;

struct AdminOutboxActionsState {
    std::optional<QString> relanceEnCoursId{};
    bool lotEnCours = false;

    bool isIdle() const { return !relanceEnCoursId && !lotEnCours; }
    bool operator==(const AdminOutboxActionsState&) const = default;
};

// The item after its retry, or the message of the failure.
struct AdminOutboxRelanceResultat {
    std::optional<AdminOutboxEntry> entree{};
    std::optional<QString> erreur{};
};

struct AdminOutboxLotResultat {
    std::optional<AdminOutboxBatchResult> resultat{};
    std::optional<QString> erreur{};
};

class AdminOutboxActionsNotifier : public Notifier<AdminOutboxActionsState> {
  public:
    AdminOutboxActionsState build(Ref& ref) override;

    // Both reload the list and the counters whatever the outcome.
    QCoro::Task<AdminOutboxRelanceResultat> relancer(QString id);
    QCoro::Task<AdminOutboxLotResultat> traiterLeLot();

  private:
    void invalider();
};

extern const NotifierProvider<AdminOutboxActionsNotifier> adminOutboxActionsProvider;

}  // namespace tavik::admin
