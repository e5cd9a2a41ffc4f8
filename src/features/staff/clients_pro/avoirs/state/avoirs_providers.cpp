/*
 * Loads an invoice's credit notes and runs the actions that change them, with the controller's
 * state going from loading to a result or a failure. Creation is a two-step chain: the public
 * method starts the creating request, creerPuisEmettre waits for the draft, and emettreCree issues
 * it. Once a draft exists, success and failure both invalidate the invoice's list before the
 * outcome is published, so the list follows the server in either case. Failures are stored in the
 * state and then thrown again to the caller.
 */
#include "features/staff/clients_pro/avoirs/state/avoirs_providers.h"

#include "features/staff/clients_pro/avoirs/data/avoirs_b2b_api.h"

namespace tavik::clients_pro {

const FutureProviderFamily<QList<AvoirB2B>, QString> avoirsParFactureProvider{
    "avoirsParFactureProvider", AutoDispose,
    [](Ref& ref, const QString& factureId) -> QCoro::Task<QList<AvoirB2B>> {
        // A coroutine keeps a reference parameter as a reference, so the id is copied before the
        // first suspension.
        const QString id = factureId;
        const std::shared_ptr<AvoirsB2BApi> api = ref.watch(avoirsB2BApiProvider);
        auto loading = api->listerParFacture(id);
        co_return co_await loading;
    }};

QCoro::Task<std::optional<AvoirB2B>> AvoirController::build(Ref&) {
    co_return std::nullopt;
}

void AvoirController::fail(const std::exception_ptr& error) {
    // The actions get here after an await, when the notifier may no longer be mounted; its state
    // is then left alone.
    if (mounted()) {
        setState(state().toFailure(error));
    }
}

QCoro::Task<AvoirB2B> AvoirController::emettreBrouillon(QString avoirId, QString factureId) {
    // Held in a local so that it lasts across the await, since the provider is declared
    // AutoDispose.
    auto keep = retain();
    setState(state().toLoading());
    const std::shared_ptr<AvoirsB2BApi> api = ref().read(avoirsB2BApiProvider);
    std::exception_ptr failure;
    std::optional<AvoirB2B> emis;
    try {
        auto issuing = api->emettre(avoirId);
        emis = co_await issuing;
    } catch (...) {
        failure = std::current_exception();
    }
    // Placed after the try block so that it runs for both outcomes. The exception is held in
    // failure until then, and past the test below emis is certain to be set.
    ref().invalidate(avoirsParFactureProvider(factureId));
    if (failure) {
        fail(failure);
        std::rethrow_exception(failure);
    }
    setData(emis);
    co_return *emis;
}

QCoro::Task<> AvoirController::abandonnerBrouillon(QString avoirId, QString factureId) {
    auto keep = retain();
    setState(state().toLoading());
    const std::shared_ptr<AvoirsB2BApi> api = ref().read(avoirsB2BApiProvider);
    std::exception_ptr failure;
    try {
        auto abandoning = api->abandonnerBrouillon(avoirId);
        co_await abandoning;
    } catch (...) {
        failure = std::current_exception();
    }
    ref().invalidate(avoirsParFactureProvider(factureId));
    if (failure) {
        fail(failure);
        std::rethrow_exception(failure);
    }
    setData(std::nullopt);
}

// Second step of a creation. It neither retains nor sets the loading state, because
// creerPuisEmettre has done both and its hold lasts until this task ends.
QCoro::Task<AvoirB2B> AvoirController::emettreCree(AvoirB2B cree, QString factureId) {
    const std::shared_ptr<AvoirsB2BApi> api = ref().read(avoirsB2BApiProvider);
    std::exception_ptr failure;
    std::optional<AvoirB2B> emis;
    try {
        auto issuing = api->emettre(cree.id);
        emis = co_await issuing;
    } catch (...) {
        failure = std::current_exception();
    }
    // Issued or left as a draft, the credit note now exists: the list shows it.
    ref().invalidate(avoirsParFactureProvider(factureId));
    if (failure) {
        fail(failure);
        std::rethrow_exception(failure);
    }
    setData(emis);
    co_return *emis;
}

// QCoro tasks start eagerly, so the creating request is already under way when its task is handed
// over here.
QCoro::Task<AvoirB2B> AvoirController::creerPuisEmettre(QCoro::Task<AvoirB2B> creating, QString factureId) {
    auto keep = retain();
    setState(state().toLoading());
    std::optional<AvoirB2B> cree;
    try {
        cree = co_await creating;
    } catch (...) {
        // Nothing was created: the invoice's list stays as it is.
        fail(std::current_exception());
        throw;
    }
    auto issuing = emettreCree(*cree, factureId);
    co_return co_await issuing;
}

QCoro::Task<AvoirB2B> AvoirController::emettreMontantLibre(QString factureId, QString motif,
                                                           double montantTtc) {
    auto creating = ref().read(avoirsB2BApiProvider)->creerMontantLibre(factureId, motif, montantTtc);
    auto issuing = creerPuisEmettre(std::move(creating), factureId);
    co_return co_await issuing;
}

QCoro::Task<AvoirB2B> AvoirController::emettreParSelection(QString factureId, QList<int> indices,
                                                           QString motif) {
    auto creating = ref().read(avoirsB2BApiProvider)->creerParSelection(factureId, indices, motif);
    auto issuing = creerPuisEmettre(std::move(creating), factureId);
    co_return co_await issuing;
}

// With AutoDispose the controller lives on its listeners, so a widget that runs an action keeps a
// subscription until the action has ended.
const AsyncNotifierProvider<AvoirController> avoirControllerProvider{"avoirControllerProvider", AutoDispose};

}  // namespace tavik::clients_pro
