#pragma once

// An invoice's credit notes, and the actions that create, issue or abandon one. The controller
// keeps the credit note of its last action (or its failure) and raises failures again to the
// calling screen; after each action the invoice's list reads its credit notes again.

#include "features/staff/clients_pro/avoirs/models/avoir_b2b.h"
#include "platform/state/state.h"

#include <optional>

namespace tavik::clients_pro {

// Keyed on the invoice's id.
extern const FutureProviderFamily<QList<AvoirB2B>, QString> avoirsParFactureProvider;

class AvoirController : public AsyncNotifier<std::optional<AvoirB2B>> {
  public:
    QCoro::Task<std::optional<AvoirB2B>> build(Ref&) override;

    QCoro::Task<AvoirB2B> emettreBrouillon(QString avoirId, QString factureId);
    QCoro::Task<> abandonnerBrouillon(QString avoirId, QString factureId);
    // Creates the draft then issues it. A draft left by a failed issue shows in the invoice's list.
    QCoro::Task<AvoirB2B> emettreMontantLibre(QString factureId, QString motif, double montantTtc);
    QCoro::Task<AvoirB2B> emettreParSelection(QString factureId, QList<int> indices, QString motif);

  private:
    QCoro::Task<AvoirB2B> creerPuisEmettre(QCoro::Task<AvoirB2B> creating, QString factureId);
    QCoro::Task<AvoirB2B> emettreCree(AvoirB2B cree, QString factureId);
    void fail(const std::exception_ptr& error);
};

extern const AsyncNotifierProvider<AvoirController> avoirControllerProvider;

}  // namespace tavik::clients_pro
