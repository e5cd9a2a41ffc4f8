/*
 * Turns a filter, an id or a duplicate key into one request to the purchases client and caches the
 * answer under that key. The two list reads share one helper that maps the filter to request
 * options, so they differ only in the window of rows they ask for. The keyed reads copy their key
 * before they suspend, since it arrives by reference, then await the client's task.
 */
#include "features/admin/editeur/state/editeur_achats_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_achats_api.h"

namespace tavik::editeur {

namespace {

// Takes the client and the filter by value, so both stay in this coroutine's frame until the
// answer is in, whatever the caller does meanwhile.
QCoro::Task<EditeurAchatListe> listerFiltre(std::shared_ptr<EditeurAchatsApi> api, EditeurAchatsFiltre f,
                                            qint64 offset, qint64 limit) {
    EditeurAchatsListeOptions options;
    options.fournisseurId = f.fournisseurId;
    options.statutSaisie = f.statutSaisie;
    options.statutPaiement = f.statutPaiement;
    // The request accepts several mechanisms but the filter carries at most one: with none set,
    // the option keeps its default instead of receiving an empty value.
    if (f.mecanisme) {
        options.mecanismes = {*f.mecanisme};
    }
    options.q = f.q;
    options.dateDebut = f.dateDebut;
    options.dateFin = f.dateFin;
    options.offset = offset;
    auto loading = api->lister({f.type}, f.periodeId, limit, options);
    co_return co_await loading;
}

}  // namespace

// Watching the shared client rebuilds this one when it changes; the reads below do not rerun for
// that alone, as they only read this provider.
const Provider<std::shared_ptr<EditeurAchatsApi>> editeurAchatsApiProvider{
    "editeurAchatsApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurAchatsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurAchatListe, EditeurAchatsFiltre> editeurAchatsProvider{
    "editeurAchatsProvider", AutoDispose,
    [](Ref& ref, const EditeurAchatsFiltre& filtre) -> QCoro::Task<EditeurAchatListe> {
        const EditeurAchatsFiltre f = filtre;
        auto loading = listerFiltre(ref.read(editeurAchatsApiProvider), f, f.offset, f.limit);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurAchatListe, EditeurAchatsFiltre> editeurAchatsPanoramaProvider{
    "editeurAchatsPanoramaProvider", AutoDispose,
    [](Ref& ref, const EditeurAchatsFiltre& filtre) -> QCoro::Task<EditeurAchatListe> {
        const EditeurAchatsFiltre f = filtre;
        auto loading = listerFiltre(ref.read(editeurAchatsApiProvider), f, 0, 200);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurAchatDetail, QString> editeurAchatDetailProvider{
    "editeurAchatDetailProvider", AutoDispose,
    [](Ref& ref, const QString& achatId) -> QCoro::Task<EditeurAchatDetail> {
        const QString id = achatId;
        auto loading = ref.read(editeurAchatsApiProvider)->lire(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurAchatDoublon, EditeurDoublonCle> editeurDoublonProvider{
    "editeurDoublonProvider", AutoDispose,
    [](Ref& ref, const EditeurDoublonCle& cle) -> QCoro::Task<EditeurAchatDoublon> {
        const EditeurDoublonCle c = cle;
        // Trimmed before both the test and the request: " F12 " is sent as "F12", while three
        // spaces count as blank and get the default answer.
        const QString numero = c.numero.trimmed();
        if (numero.isEmpty()) {
            co_return EditeurAchatDoublon{};
        }
        auto loading =
            ref.read(editeurAchatsApiProvider)->detecterDoublon(c.achatId, c.fournisseurId, numero, c.type);
        co_return co_await loading;
    }};

const FutureProvider<EditeurReferentielQualification> editeurReferentielQualificationProvider{
    "editeurReferentielQualificationProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<EditeurReferentielQualification> {
        auto loading = ref.read(editeurAchatsApiProvider)->referentielQualification();
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
