#pragma once

// What the restaurants pages read: one page of the list per filter, one restaurant's detail, and
// its latest attestation (none when it has none); the dashboard's health and the prospects. Each is dropped
// when no screen watches it.
//
//   scope.listen(adminRestoDetailProvider(id), this, [this](const auto& value) { ... }, FireImmediately);

#include "features/admin/models/admin_attestation_286.h"
#include "features/admin/models/admin_health.h"
#include "features/admin/models/admin_lead.h"
#include "features/admin/models/admin_resto_detail.h"
#include "features/admin/models/admin_resto_row.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::admin {

extern const FutureProviderFamily<AdminRestoListResponse, AdminRestosFilter> adminRestosProvider;
extern const FutureProviderFamily<AdminRestoDetail, QString> adminRestoDetailProvider;
// A 404 reads as none: the restaurant has no attestation yet.
extern const FutureProviderFamily<std::optional<AdminAttestation286>, QString> adminLatestAttestationProvider;
// The platform's health, read once each time the dashboard opens.
extern const FutureProvider<AdminHealthResponse> adminHealthProvider;
// One page of prospects per filter.
extern const FutureProviderFamily<AdminLeadListResponse, AdminLeadsFilter> adminLeadsProvider;

}  // namespace tavik::admin
