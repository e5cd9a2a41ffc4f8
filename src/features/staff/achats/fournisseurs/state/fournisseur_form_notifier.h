#pragma once

// Creates or updates a supplier from the form's texts, and keeps the form's messages.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "core/state/form_notifier.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_form_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::achats {

// The ten texts of the form as typed.
struct FournisseurFormTexts {
    QString nom{};
    QString description{};
    QString siret{};
    QString tvaIntraCommunautaire{};
    QString iban{};
    QString bic{};
    QString telephone{};
    QString email{};
    QString adresse{};
    QString rcs{};
};

class FournisseurFormNotifier : public FormNotifier<FournisseurFormState> {
  public:
    // Creates (`editing` none, always active) or updates the supplier, its active flag unchanged.
    // True when saved: the state then stays submitting, the form closing. False with field errors
    // (a 422) or a global error otherwise. Never throws.
    QCoro::Task<bool> submit(FournisseurFormTexts texts, std::optional<Fournisseur> editing);

    // The trimmed text, or none when blank.
    static std::optional<QString> nullIfBlank(const QString& text);
};

// Starts afresh at each opening of the form.
extern const NotifierProvider<FournisseurFormNotifier> fournisseurFormNotifierProvider;

}  // namespace tavik::achats
