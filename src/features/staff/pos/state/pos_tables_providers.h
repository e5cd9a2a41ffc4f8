#pragma once

// The table or counter the till serves, and the restaurant's counters and tables.

#include "core/models/table_entity.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"

#include <QList>

#include <optional>

namespace tavik::pos {

// None at start; set by the till's loading and its change of table.
class CurrentTableNotifier : public Notifier<std::optional<TableEntity>> {
  public:
    std::optional<TableEntity> build(Ref& ref) override;
    void set(TableEntity table) { setState(std::move(table)); }
    void clear() { setState(std::nullopt); }
};

// Lives as long as the application.
extern const NotifierProvider<CurrentTableNotifier> currentTableProvider;

// The current restaurant's counters, in the server's order; empty without a restaurant (no
// request then).
extern const FutureProvider<QList<TableEntity>> comptoirsByRestoProvider;
// The current restaurant's tables and counters (the phone till's list), the same way.
extern const FutureProvider<QList<TableEntity>> tablesByRestoProvider;

}  // namespace tavik::pos
