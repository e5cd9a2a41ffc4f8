/*
 * Declares one provider for all includers; extern gives the namespace-level const external
 * linkage, which its definition needs.
 */
#pragma once

#include "core/api/api_providers.h"
#include "features/staff/settings/data/document_branding_api.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik::settings {

extern const Provider<std::shared_ptr<DocumentBrandingApi>> documentBrandingApiProvider;

}  // namespace tavik::settings
