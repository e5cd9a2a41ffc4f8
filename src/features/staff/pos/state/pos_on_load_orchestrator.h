#pragma once

// What a till page runs when it is first shown: drops the server's basket, chooses the table or
// counter to serve, resumes the cart after a lock or starts a new order, loads the catalogue
// into the cart and copies the catalogue and the counters for use without network. No failed
// request stops it: each one is logged and the sequence goes on, ending in one of three outcomes.

#include "core/models/table_entity.h"
#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::pos {

class CurrentTableNotifier;
class PosCartNotifier;
class PosMenuCompositionNotifier;

enum class PosOnLoadOutcome {
    // The till can be used.
    ready,
    // No table served and the restaurant has no counter.
    noComptoir,
    // No current restaurant.
    noCurrentUser,
};

class PosOnLoadOrchestrator {
  public:
    explicit PosOnLoadOrchestrator(Ref& ref) : ref_(&ref) {}

    QCoro::Task<PosOnLoadOutcome> run();
    // Copies the catalogue (when there is a table and a catalogue) and the counters the counters
    // provider holds now into the offline cache. Never fails: a failure is logged.
    QCoro::Task<> warmOfflineCache(QString restoId, std::optional<QString> tableId,
                                   QList<CategoryWithProducts> catalogue);

    // The container is going away: a run under way stops at its next step, touching nothing.
    void markDisposed() { disposed_ = true; }

  private:
    Ref* ref_;
    bool disposed_ = false;
};

extern const Provider<std::shared_ptr<PosOnLoadOrchestrator>> posOnLoadOrchestratorProvider;

// Moves the till to another table or counter: nothing when it is the table served or one of the
// same group of linked tables; otherwise the cart is reset (server basket dropped), the table
// becomes current and a new order starts for it.
QCoro::Task<> changePosTable(PosCartNotifier& cart, PosMenuCompositionNotifier& composition,
                             std::optional<TableEntity> current, TableEntity next,
                             CurrentTableNotifier& tables);

}  // namespace tavik::pos
