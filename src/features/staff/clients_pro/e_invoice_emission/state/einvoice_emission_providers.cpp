/*
 * Reads transmissions through the API object and sends an invoice through a controller whose state
 * mirrors the call. The two readers watch their dependencies, so they rerun when one changes.
 * Sending takes the state from loading to data or failure, while the caller awaiting `emit` gets
 * the same result or exception.
 */
#include "features/staff/clients_pro/e_invoice_emission/state/einvoice_emission_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/e_invoice_emission/data/einvoice_emission_api.h"

namespace tavik::clients_pro {

const FutureProvider<QList<EInvoiceEmission>> emissionsByRestoProvider{
    "emissionsByRestoProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<EInvoiceEmission>> {
        // Both watches come before the early return, so the list also depends on them while no
        // establishment is chosen and loads once one is.
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        const std::shared_ptr<EInvoiceEmissionApi> api = ref.watch(eInvoiceEmissionApiProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<EInvoiceEmission>();
        }
        auto loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<std::optional<EInvoiceEmission>, QString> emissionByFactureProvider{
    "emissionByFactureProvider", AutoDispose,
    [](Ref& ref, const QString& factureId) -> QCoro::Task<std::optional<EInvoiceEmission>> {
        // Copied into the coroutine's frame: the reference parameter may not outlive a suspension.
        const QString id = factureId;
        const std::shared_ptr<EInvoiceEmissionApi> api = ref.watch(eInvoiceEmissionApiProvider);
        auto loading = api->getByFacture(id);
        co_return co_await loading;
    }};

QCoro::Task<std::optional<EInvoiceEmission>> EmitController::build(Ref&) {
    co_return std::nullopt;
}

QCoro::Task<EInvoiceEmission> EmitController::emit(QString factureId) {
    auto keep = retain();
    setState(state().toLoading());
    const std::shared_ptr<EInvoiceEmissionApi> api = ref().read(eInvoiceEmissionApiProvider);
    try {
        auto sending = api->emit(factureId);
        EInvoiceEmission emission = co_await sending;
        setData(emission);
        co_return emission;
    } catch (...) {
        // The state takes the error only while the controller is mounted; the rethrow reaches the
        // caller either way.
        if (mounted()) {
            setState(state().toFailure(std::current_exception()));
        }
        throw;
    }
}

const AsyncNotifierProvider<EmitController> emitControllerProvider{"emitControllerProvider", AutoDispose};

}  // namespace tavik::clients_pro
