#pragma once

// The current establishment's e-invoice transmissions, one invoice's transmission, and sending
// an invoice.

#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::clients_pro {

// The first 50; empty without a current establishment (no request).
extern const FutureProvider<QList<EInvoiceEmission>> emissionsByRestoProvider;
// Keyed on the invoice's id; none when it was never transmitted.
extern const FutureProviderFamily<std::optional<EInvoiceEmission>, QString> emissionByFactureProvider;

// Holds the transmission its last `emit` returned; a failure is kept as its error and raised
// again to the caller. It reloads nothing: the caller invalidates the lists.
class EmitController : public AsyncNotifier<std::optional<EInvoiceEmission>> {
  public:
    QCoro::Task<std::optional<EInvoiceEmission>> build(Ref&) override;
    QCoro::Task<EInvoiceEmission> emit(QString factureId);
};

extern const AsyncNotifierProvider<EmitController> emitControllerProvider;

}  // namespace tavik::clients_pro
