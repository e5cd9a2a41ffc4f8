/*
 * Renders the wizard's argument as text, telling a creation from a modification by whether an
 * order id is present.
 */
#include "features/staff/achats/bc/state/bon_commande_form_args.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QString BonCommandeFormArgs::toString() const {
    if (!bonCommandeId) {
        return u"BonCommandeFormArgs.create()"_s;
    }
    return u"BonCommandeFormArgs.modify(bonCommandeId: "_s + *bonCommandeId + u')';
}

}  // namespace tavik::achats
