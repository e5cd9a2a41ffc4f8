/*
 * Derives a supplier's name and a period's label from the cached supplier and period reads,
 * without a request of its own, so a row and a detail view of the same id share one answer.
 */
#include "features/admin/editeur/state/editeur_libelles_providers.h"

#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"

namespace tavik::editeur {

const FutureProviderFamily<QString, QString> editeurFournisseurNomProvider{
    "editeurFournisseurNomProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<QString> {
        // Watched, not just read, so the name depends on the supplier's entry; a failure there is
        // not caught here.
        auto loading = ref.watchFuture(editeurFournisseurProvider(fournisseurId));
        co_return (co_await loading).nom;
    }};

const FutureProviderFamily<QString, QString> editeurPeriodeLibelleProvider{
    "editeurPeriodeLibelleProvider", AutoDispose,
    [](Ref& ref, const QString& periodeId) -> QCoro::Task<QString> {
        auto loading = ref.watchFuture(editeurPeriodeProvider(periodeId));
        co_return (co_await loading).libelle;
    }};

}  // namespace tavik::editeur
