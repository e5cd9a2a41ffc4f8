/*
 * Gives invoice statuses and received payment methods their French screen labels, one switch per
 * enumeration, with the overload picked by the argument's type. A value outside the enumeration
 * yields a null QString.
 */
#include "features/staff/clients_pro/models/enums/facture_b2b_enums.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString label(StatutFactureB2B statut) {
    switch (statut) {
        case StatutFactureB2B::brouillon:
            return u"Brouillon"_s;
        // Kept apart from annulee, "Annulée" below, so a cancelled draft and a cancelled invoice
        // read differently.
        case StatutFactureB2B::brouillonAnnule:
            return u"Brouillon annulé"_s;
        case StatutFactureB2B::emise:
            return u"Émise"_s;
        case StatutFactureB2B::payee:
            return u"Payée"_s;
        case StatutFactureB2B::partiellementPayee:
            return u"Partiellement payée"_s;
        case StatutFactureB2B::irrecouvrable:
            return u"Irrécouvrable"_s;
        case StatutFactureB2B::annulee:
            return u"Annulée"_s;
    }
    return {};
}

QString label(MoyenPaiementB2BRecu moyen) {
    switch (moyen) {
        case MoyenPaiementB2BRecu::virement:
            return u"Virement"_s;
        // Worded differently from the customer's preferred method, where the Stripe value is
        // labelled "Lien Stripe": the two enumerations are separate types with their own wire
        // codes.
        case MoyenPaiementB2BRecu::stripe:
            return u"Paiement en ligne (Stripe)"_s;
        case MoyenPaiementB2BRecu::cheque:
            return u"Chèque"_s;
        case MoyenPaiementB2BRecu::carteBancaire:
            return u"Carte bancaire"_s;
        case MoyenPaiementB2BRecu::especes:
            return u"Espèces"_s;
        case MoyenPaiementB2BRecu::autre:
            return u"Autre"_s;
    }
    return {};
}

}  // namespace tavik::clients_pro
