/*
 * Gives the supplier form's state its text and its hash, both built from the same three parts: the
 * submitting flag, the field errors and the global error.
 */
#include "features/staff/achats/fournisseurs/state/fournisseur_form_state.h"

#include <QHash>
#include <QStringList>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// With one error under "nom" the text reads "FournisseurFormState(isSubmitting: false,
// fieldErrors: {nom: message}, globalError: null)".
QString FournisseurFormState::toString() const {
    QStringList entries;
    for (auto it = fieldErrors.cbegin(); it != fieldErrors.cend(); ++it) {
        entries.append(it.key() + u": "_s + it.value());
    }
    return u"FournisseurFormState(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) +
           u", fieldErrors: {"_s + entries.join(u", "_s) + u"}, globalError: "_s +
           globalError.value_or(u"null"_s) + u')';
}

size_t qHash(const FournisseurFormState& state, size_t seed) {
    // has_value() goes in too because value_or gives the same empty string for no global error and
    // for an empty one.
    size_t h = qHashMulti(seed, QByteArrayView("FournisseurFormState"), state.isSubmitting,
                          state.globalError.value_or(QString()), state.globalError.has_value());
    for (auto it = state.fieldErrors.cbegin(); it != state.fieldErrors.cend(); ++it) {
        h = qHashMulti(h, it.key(), it.value());
    }
    return h;
}

}  // namespace tavik::achats
