#pragma once

// The current establishment's document branding, loaded once and kept while the application
// runs; loaded again when the current establishment changes or the provider is invalidated (the
// establishment's identity save does so after a new logo).

#include "features/staff/settings/models/document_branding.h"
#include "features/staff/settings/state/no_resto_selected_error.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

// No establishment is selected: the branding can be neither read nor saved.
class NoRestoSelectedForBrandingException : public NoRestoSelectedError {};

class DocumentBrandingController : public AsyncNotifier<DocumentBrandingConfig> {
  public:
    // GET "/document-branding/{id}"; without an establishment NoRestoSelectedForBrandingException
    // and no request.
    QCoro::Task<DocumentBrandingConfig> build(Ref& ref) override;
    // PUT of the changed keys; the server's whole answer is held at once (no loading in between)
    // and handed back. A failure reaches the caller and keeps the state. An answer arriving once
    // another establishment is current is handed back but not held.
    QCoro::Task<DocumentBrandingConfig> save(Json changes);
};

extern const AsyncNotifierProvider<DocumentBrandingController> documentBrandingControllerProvider;

}  // namespace tavik::settings
