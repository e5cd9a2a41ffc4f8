#pragma once

#include "core/api/api_client.h"
#include "features/staff/settings/models/document_branding.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::settings {

// The branding requests of an establishment. Failures are the AppException kinds, passed on
// unchanged; an answer that is not a JSON object fails with a JsonError.
class DocumentBrandingApi {
  public:
    explicit DocumentBrandingApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET "/document-branding/{id}".
    QCoro::Task<DocumentBrandingConfig> getConfig(const QString& restoId);
    // PUT "/document-branding/{id}" with exactly the keys given; the whole settings come back.
    QCoro::Task<DocumentBrandingConfig> updateConfig(const QString& restoId, Json changes);
    // GET "/document-branding/{id}/preview/bon-commande?bc_logo_enabled=..&bc_footer_text=..": a
    // sample purchase order with these values, saved or not (the footer sent also when empty).
    QCoro::Task<DocumentBrandingPreview> previewBonCommande(const QString& restoId, const QString& footerText,
                                                            bool logoShown);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::settings
