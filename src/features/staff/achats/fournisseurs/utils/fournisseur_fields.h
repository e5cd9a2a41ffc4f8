#pragma once

// The supplier form's fields, declared once: each row is one request key with its caption, its
// check, its keyboard, the text it starts with in edition, how the request carries it, and where
// and how wide the form shows it. The rows come in the request body's order (the name first); the
// form lays them out by their place. Also the rule between two fields (a BIC of another bank than
// the IBAN's) and the text helpers of the company lookups. A new field of the supplier is one row.

#include "core/forms/field_spec.h"
#include "core/state/form_state.h"
#include "features/staff/achats/fournisseurs/models/entreprise_suggestion.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::achats {

struct FournisseurField {
    FieldSpec<Fournisseur> spec;
    int place = 0;    // its rank from the top of the form
    int width = 500;  // the field's greatest width
};

// The fields of the form editing `stored` (an empty supplier in creation). The IBAN and BIC are
// checked only once their compact form differs from the stored one, so a stored value the checks
// would refuse stays acceptable until the user changes it; in creation any IBAN or BIC is checked.
// Every text goes trimmed, the name always, any other left out when blank.
QList<FournisseurField> fournisseurFields(const Fournisseur& stored = {});
// Their specs, in the body's order.
QList<FieldSpec<Fournisseur>> fournisseurSpecs(const QList<FournisseurField>& fields);

// The form's own checks on the texts by key: each field's, then the BIC against the bank the
// IBAN's bank code names (once either changed and both pass their own check). One message a key.
OrderedFormFieldErrors fournisseurClientErrors(const OrderedFormFieldErrors& fieldErrors,
                                               const QMap<QString, QString>& texts,
                                               const Fournisseur& stored);

// Every character other than 0 to 9 removed.
QString digitsOnly(const QString& text);

// The suggestion's address, else its postal code and town joined by a blank; none when neither.
std::optional<QString> adresseComplete(const EntrepriseSuggestion& suggestion);

// The keys the form handles beyond its row: the lookups of the name and the SIRET, the address's
// three-line field.
inline const QString kFournisseurNomKey = QStringLiteral("nom");
inline const QString kFournisseurSiretKey = QStringLiteral("siret");
inline const QString kFournisseurIbanKey = QStringLiteral("iban");
inline const QString kFournisseurBicKey = QStringLiteral("bic");
inline const QString kFournisseurAdresseKey = QStringLiteral("adresse");

}  // namespace tavik::achats
