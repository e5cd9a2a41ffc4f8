#pragma once

// The table filter's two lists: the restaurant's tables (loaded when the panel opens) and the
// ids of the tables the waiter follows, kept on the device under "tavik.service.mesTablesIds"
// (one list per device, whoever signs in). Both live as long as the provider container.
//
//   launch(this, scope.notifier(mesTablesServiceProvider).load());
//   launch(this, scope.notifier(mesTablesIdsProvider).save(ids));

#include "features/staff/service/models/service_table.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

namespace tavik::service {

class MesTablesServiceNotifier : public Notifier<QList<Table>> {
  public:
    QList<Table> build(Ref& ref) override;
    // The current restaurant's tables; a failure is reported and keeps the list. Never throws.
    QCoro::Task<> load();
};

class MesTablesIdsNotifier : public Notifier<QStringList> {
  public:
    static inline const QString kKey = QStringLiteral("tavik.service.mesTablesIds");

    // The saved ids (empty when none or unreadable).
    QStringList build(Ref& ref) override;
    // The ids at once, then on the device; a failed write is logged and keeps the new ids.
    QCoro::Task<> save(QStringList ids);
};

extern const NotifierProvider<MesTablesServiceNotifier> mesTablesServiceProvider;
extern const NotifierProvider<MesTablesIdsNotifier> mesTablesIdsProvider;

}  // namespace tavik::service
