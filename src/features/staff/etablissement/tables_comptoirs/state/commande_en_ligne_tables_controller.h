#pragma once

// The current restaurant's locations for the online-ordering page, in tile order. A change shows
// at once and is sent; a refusal puts back only the locations of that change, unless a later
// change of them came meanwhile, and reaches the caller.

#include "core/models/resto_table.h"
#include "platform/state/state.h"

namespace tavik::etablissement {

class CommandeEnLigneTablesController : public AsyncNotifier<QList<RestoTable>> {
  public:
    QCoro::Task<QList<RestoTable>> build(Ref& ref) override;
    // Both do nothing before the list has loaded (and the second with no id).
    QCoro::Task<> toggleOrdering(QString tableId, bool enabled);
    QCoro::Task<> bulkSetOrdering(QStringList tableIds, bool enabled);
    // Fetches the list of `scope`'s controller again and waits for it (a failed load raises).
    static QCoro::Task<> recharger(Scope scope);

  private:
    QCoro::Task<> setOrdering(QStringList tableIds, bool enabled, bool bulk);
};

extern const AsyncNotifierProvider<CommandeEnLigneTablesController> commandeEnLigneTablesControllerProvider;

}  // namespace tavik::etablissement
