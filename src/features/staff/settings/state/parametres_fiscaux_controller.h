#pragma once

// The current establishment's fiscal parameters as the three VAT cards of the legal page read and
// change them; kept while the application runs, loaded again when the establishment changes.

#include "core/models/parametres_fiscaux.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

class ParametresFiscauxController : public AsyncNotifier<ParametresFiscaux> {
  public:
    // GET "/parametres-fiscaux/by-resto/{id}"; without an establishment NoRestoSelectedError.
    QCoro::Task<ParametresFiscaux> build(Ref& ref) override;
    // One PATCH carrying one key; the answer becomes the state (never passing through loading). A
    // failure reaches the card and keeps the record; an answer arriving once another
    // establishment is current is dropped.
    QCoro::Task<> changeRegimeTva(RegimeTva regime);
    QCoro::Task<> changeExigibiliteTva(ExigibiliteTva exigibilite);
    // `rateText` ("20", "5.5") goes out as a number; a text that is not one fails before any request.
    QCoro::Task<> changeTauxTvaParDefaut(QString rateText);

  private:
    enum class Change { regime, exigibilite, taux };
    QCoro::Task<> change(Change kind, RegimeTva regime, ExigibiliteTva exigibilite, QString rateText);
};

extern const AsyncNotifierProvider<ParametresFiscauxController> parametresFiscauxControllerProvider;

}  // namespace tavik::settings
