#pragma once

// Creates or updates a supplier from the form's fields, and keeps the form's messages.

#include "core/state/form_notifier.h"
#include "core/utils/json.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_form_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::achats {

class FournisseurFormNotifier : public FormNotifier<FournisseurFormState> {
  public:
    // Creates (`editing` none, always active) or updates the supplier, its active flag unchanged,
    // from the fields as the form writes them (`fields`). True when saved: the state then stays
    // submitting, the form closing. False with field errors (a 422) or a global error otherwise.
    // Never throws.
    QCoro::Task<bool> submit(Json fields, std::optional<Fournisseur> editing);
};

// Starts afresh at each opening of the form.
extern const NotifierProvider<FournisseurFormNotifier> fournisseurFormNotifierProvider;

}  // namespace tavik::achats
