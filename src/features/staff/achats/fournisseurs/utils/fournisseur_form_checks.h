#pragma once

// The supplier form's own checks, run before anything is sent, and the text helpers of its
// company lookups.

#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"

#include <QMap>
#include <QString>

namespace tavik::achats {

// Every failing field with its message, keyed by the field's server key. The IBAN and BIC are
// checked only once their compact form differs from the stored one (`initialIban`, `initialBic`,
// compacted; empty in creation), so a stored value the checks would refuse stays acceptable until
// the user changes it.
QMap<QString, QString> fournisseurClientErrors(const FournisseurFormTexts& texts, const QString& initialIban,
                                               const QString& initialBic);

// Every character other than 0 to 9 removed.
QString digitsOnly(const QString& text);

// The suggestion's address, else its postal code and town joined by a blank; none when neither.
std::optional<QString> adresseComplete(const EntrepriseSuggestion& suggestion);

}  // namespace tavik::achats
