#pragma once

// The state of the order wizard: the step, the supplier, the basket, the delivery date, the note,
// the sending options and the progress of a load or a save. A refused save is the form's message
// (the wizard has no field messages).

#include "core/models/value_record.h"
#include "core/state/form_state.h"
#include "features/staff/achats/bc/state/ligne_bon_commande_draft.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

struct BonCommandeFormState : FormState<> {
    int etape = 1;  // 1 supplier, 2 catalogue and basket, 3 recap
    bool isModify = false;
    QList<LigneBonCommandeDraft> lignesSelectioned{};  // in the order lines were added
    std::optional<Fournisseur> checkedFournisseur{};
    // The supplier the basket was started for, recorded when step 1 is left.
    std::optional<QString> pastCheckedFournisseur{};
    std::optional<QDateTime> livraisonDate{};
    std::optional<QString> livraisonDateView{};
    std::optional<QString> noteAuFournisseur{};
    bool doSendMail = false;
    bool doSendSms = false;
    bool doTelecharger = false;
    // Saving as a draft stays switched off: nothing changes it.
    bool brouillonDesactivateTemp = true;
    // The articles under threshold were proposed, or are not wanted, for this basket.
    bool alertsPrefilled = false;
    std::optional<QString> bcId{};  // the order modified, then the order last saved
    bool isLoadingEntry = false;
    bool entryRefused = false;  // the order to modify is no longer a draft

    bool fournisseurChoisi() const { return checkedFournisseur && !checkedFournisseur->id.isEmpty(); }

    TAVIK_VALUE_RECORD(BonCommandeFormState, etape, isModify, lignesSelectioned, checkedFournisseur,
                       pastCheckedFournisseur, livraisonDate, livraisonDateView, noteAuFournisseur,
                       doSendMail, doSendSms, doTelecharger, brouillonDesactivateTemp, alertsPrefilled, bcId,
                       isSubmitting, isLoadingEntry, entryRefused, globalError)
};

}  // namespace tavik::achats
