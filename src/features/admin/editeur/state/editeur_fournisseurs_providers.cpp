/*
 * Caches the supplier pages, single suppliers and company searches, with at most one request per
 * entry through a shared client. The page and the single supplier are separate entries, so a
 * change to a supplier must invalidate both to show everywhere.
 */
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_fournisseurs_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurFournisseursApi>> editeurFournisseursApiProvider{
    "editeurFournisseursApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurFournisseursApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurFournisseurListe, EditeurFournisseursFiltre> editeurFournisseursProvider{
    "editeurFournisseursProvider", AutoDispose,
    [](Ref& ref, const EditeurFournisseursFiltre& filtre) -> QCoro::Task<EditeurFournisseurListe> {
        // Filled by position, so the order here must follow the one the options type expects. It
        // also takes the values out of the key reference before the read suspends.
        const EditeurFournisseursListeOptions options{filtre.q, filtre.zone, filtre.actif, filtre.offset,
                                                      filtre.limit};
        auto loading = ref.read(editeurFournisseursApiProvider)->lister(options);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurFournisseur, QString> editeurFournisseurProvider{
    "editeurFournisseurProvider", AutoDispose,
    [](Ref& ref, const QString& fournisseurId) -> QCoro::Task<EditeurFournisseur> {
        const QString id = fournisseurId;
        auto loading = ref.read(editeurFournisseursApiProvider)->lire(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<EditeurEntrepriseSuggestion>, QString> editeurRechercheEntreprisesProvider{
    "editeurRechercheEntreprisesProvider", AutoDispose,
    [](Ref& ref, const QString& requete) -> QCoro::Task<QList<EditeurEntrepriseSuggestion>> {
        // The length is tested after trimming: "ab " counts as 2 and returns an empty list, " abc"
        // counts as 3 and is searched as "abc".
        const QString texte = requete.trimmed();
        if (texte.size() < 3) {
            co_return QList<EditeurEntrepriseSuggestion>{};
        }
        auto loading = ref.read(editeurFournisseursApiProvider)->rechercherEntreprises(texte);
        co_return (co_await loading).items;
    }};

}  // namespace tavik::editeur
