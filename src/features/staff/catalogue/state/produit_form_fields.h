#pragma once

// The product form's fields, declared once: each request key with its caption, its check, the
// text it shows from the form's state and the notifier's operation a change of it calls. The rows'
// order is the order in which the checks run and report (the page's toast names the first
// message). The page makes its text fields and takes its pickers by these keys, the notifier's
// `validate` runs their checks, and a refusal of the server shows under the field of each key it
// names. The request itself is `ProduitRequest`, a typed record (booleans, lists, the
// composition) written by `ProduitFormNotifier::toRequest`.

#include "core/forms/field_spec.h"
#include "features/staff/catalogue/state/produit_form_state.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavik::catalogue {

class ProduitFormNotifier;

// The request keys of the fields, which are also the keys of their messages.
namespace produit_keys {
inline const QString nom = QStringLiteral("nom");
inline const QString description = QStringLiteral("description");
inline const QString prix = QStringLiteral("prix");
inline const QString hhPrix = QStringLiteral("hh_prix");
inline const QString idTva = QStringLiteral("id_tva");
inline const QString idCategorie = QStringLiteral("id_categorie");
inline const QString idLigneCompte = QStringLiteral("id_ligne_compte");
inline const QString tempsPreparation = QStringLiteral("temps_preparation");
inline const QString tempsCuisson = QStringLiteral("temps_cuisson");
}  // namespace produit_keys

struct ProduitField {
    // Its text is the state's (`read`); a picker's is the id it holds.
    FieldSpec<ProduitFormState> spec;
    // What a change typed in its text field calls; none for a picker, which its sheet sets.
    std::function<void(ProduitFormNotifier&, const QString&)> set{};
    // Left out of the checks in this state (the happy-hour price while happy hour is off).
    std::function<bool(const ProduitFormState&)> leftOut{};
};

const QList<ProduitField>& produitFields();
QList<FieldSpec<ProduitFormState>> produitFieldSpecs();

// The checks of every field the state does not leave out, in the declared order.
ProduitFieldErrors checkProduitFields(const ProduitFormState& state);

}  // namespace tavik::catalogue
