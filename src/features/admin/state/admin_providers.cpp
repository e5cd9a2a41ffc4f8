/*
 * Defines the reads of the back office over AdminApi, one request to a provider, with the answer
 * passed on unchanged. Errors are left to travel out of the coroutine, except in the attestation
 * provider, where one of them counts as an answer.
 */
#include "features/admin/state/admin_providers.h"

#include "core/api/app_exception.h"
#include "features/admin/data/admin_api.h"

namespace tavik::admin {

// The filter is the key of the family, so the page size, the offset and the search text together
// pick which list is read.
const FutureProviderFamily<AdminRestoListResponse, AdminRestosFilter> adminRestosProvider{
    "adminRestosProvider", AutoDispose,
    [](Ref& ref, const AdminRestosFilter& filter) -> QCoro::Task<AdminRestoListResponse> {
        const std::shared_ptr<AdminApi> api = ref.read(adminApiProvider);
        co_return co_await api->restos(filter.limit, filter.offset, filter.q);
    }};

const FutureProviderFamily<AdminRestoDetail, QString> adminRestoDetailProvider{
    "adminRestoDetailProvider", AutoDispose,
    [](Ref& ref, const QString& id) -> QCoro::Task<AdminRestoDetail> {
        const std::shared_ptr<AdminApi> api = ref.read(adminApiProvider);
        co_return co_await api->restoDetail(id);
    }};

const FutureProviderFamily<std::optional<AdminAttestation286>, QString> adminLatestAttestationProvider{
    "adminLatestAttestationProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<std::optional<AdminAttestation286>> {
        const std::shared_ptr<AdminApi> api = ref.read(adminApiProvider);
        std::optional<AdminAttestation286> found;
        bool missing = false;
        try {
            // Only NotFoundException is turned into none. A lost connection or a refusal still
            // leaves as an error, so a screen can tell "no attestation" from "could not read it".
            found = co_await api->latestAttestation(restoId);
        } catch (const NotFoundException&) {
            missing = true;
        }
        if (missing) {
            co_return std::nullopt;
        }
        co_return found;
    }};

const FutureProvider<AdminHealthResponse> adminHealthProvider{
    "adminHealthProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AdminHealthResponse> {
        const std::shared_ptr<AdminApi> api = ref.read(adminApiProvider);
        co_return co_await api->health();
    }};

// AdminLeadsActionsNotifier goes through this family's members and invalidates them after a
// change, so a prospect list read from another provider would not be refreshed by it.
const FutureProviderFamily<AdminLeadListResponse, AdminLeadsFilter> adminLeadsProvider{
    "adminLeadsProvider", AutoDispose,
    [](Ref& ref, const AdminLeadsFilter& filter) -> QCoro::Task<AdminLeadListResponse> {
        const std::shared_ptr<AdminApi> api = ref.read(adminApiProvider);
        co_return co_await api->leads(filter.dateFrom, filter.dateTo, filter.offset, filter.statut);
    }};

}  // namespace tavik::admin
