/*
 * Loads one page of the search for a filter, or one full invoice for an id. The search depends on
 * the current restaurant and answers locally when there is none.
 */
#include "features/staff/achats/e_invoices/state/e_invoices_recues_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"

namespace tavik::achats {

const FutureProviderFamily<EInvoiceSearchResponse, EInvoiceRecuesFilter> eInvoicesRecuesSearchProvider{
    "eInvoicesRecuesSearchProvider", AutoDispose,
    [](Ref& ref, const EInvoiceRecuesFilter& filtre) -> QCoro::Task<EInvoiceSearchResponse> {
        // A missing restaurant and an empty id both become an empty string, so one test covers
        // them.
        const QString restoId = ref.watch(currentRestoIdProvider).value_or(QString());
        if (restoId.isEmpty()) {
            EInvoiceSearchResponse vide;
            vide.total = 0;
            // Keeps the requested position: a filter at offset 100 gets an empty page at offset
            // 100.
            vide.offset = filtre.offset;
            vide.limit = 50;
            co_return vide;
        }
        const std::shared_ptr<EInvoicesApi> api = ref.watch(eInvoicesApiProvider);
        // Trimming affects the request, not the key: "abc" and "abc " are separate entries that
        // search for the same text.
        auto searching = api->search(restoId, filtre.q.trimmed(), filtre.statuts, filtre.sort, filtre.offset);
        co_return co_await searching;
    }};

const FutureProviderFamily<EInvoiceDetail, QString> eInvoiceDetailProvider{
    "eInvoiceDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<EInvoiceDetail> {
        const std::shared_ptr<EInvoicesApi> api = ref.watch(eInvoicesApiProvider);
        auto reading = api->getById(id);
        co_return co_await reading;
    }};

}  // namespace tavik::achats
