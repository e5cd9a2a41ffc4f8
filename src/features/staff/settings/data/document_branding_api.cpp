/*
 * Reads, changes and previews an establishment's document branding over the shared API client.
 * Each call awaits its request, checks that the answer is a JSON object and only then parses it.
 * Arguments passed by reference are used before the co_await, so they need not outlive the start
 * of the call.
 */
#include "features/staff/settings/data/document_branding_api.h"

#include "core/api/endpoints.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Stricter than a check for null: an array, a text or a number is refused too. The empty path in
// the error stands for the answer as a whole.
JsonView brandingObject(const ApiResponse& answer) {
    if (!answer.data.isObject()) {
        throw JsonReadError("", "the answer is not a JSON object");
    }
    return answer.data;
}

}  // namespace

QCoro::Task<DocumentBrandingConfig> DocumentBrandingApi::getConfig(const QString& restoId) {
    auto request = client_->get(Endpoints::documentBranding(restoId));
    const ApiResponse answer = co_await request;
    co_return DocumentBrandingConfig::fromJson(brandingObject(answer));
}

QCoro::Task<DocumentBrandingConfig> DocumentBrandingApi::updateConfig(const QString& restoId, Json changes) {
    // The changes are moved into the body as they are; no key is added or filled in from the
    // current settings.
    const RequestBody body(std::move(changes));
    auto request = client_->put(Endpoints::documentBranding(restoId), body);
    const ApiResponse answer = co_await request;
    co_return DocumentBrandingConfig::fromJson(brandingObject(answer));
}

QCoro::Task<DocumentBrandingPreview> DocumentBrandingApi::previewBonCommande(const QString& restoId,
                                                                             const QString& footerText,
                                                                             bool logoShown) {
    const QueryParams query{{u"bc_logo_enabled"_s, logoShown ? u"true"_s : u"false"_s},
                            // Sent also when empty: a null text would leave the key without its "=".
                            {u"bc_footer_text"_s, footerText.isNull() ? QString(u""_s) : footerText}};
    auto request = client_->get(Endpoints::documentBrandingPreviewBonCommande(restoId), query);
    const ApiResponse answer = co_await request;
    co_return DocumentBrandingPreview::fromJson(brandingObject(answer));
}

}  // namespace tavik::settings
