/*
 * Defines the provider that builds a shared DocumentBrandingApi on the client it watches through
 * apiClientProvider.
 */
#include "features/staff/settings/data/document_branding_api_provider.h"

namespace tavik::settings {

const Provider<std::shared_ptr<DocumentBrandingApi>> documentBrandingApiProvider{
    "documentBrandingApiProvider",
    [](Ref& ref) { return std::make_shared<DocumentBrandingApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::settings
