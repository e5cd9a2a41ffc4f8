/*
 * Gives the French label of a queued posting's source from a fixed table, looked up by the exact
 * code, case included. A new kind needs one more row here and nothing else in this function.
 */
#include "core/models/comptabilisation_source.h"

#include <QHash>

namespace tavik {

using namespace Qt::StringLiterals;

QString libelleSourceOutbox(const QString& sourceType) {
    // Built on the first call and kept until the program ends; later calls only read it.
    static const QHash<QString, QString> labels{
        {u"TICKET_ADDITION_DIRECTE"_s, u"Vente encaissée"_s},
        {u"TICKET_ADDITION_B2B"_s, u"Vente à un client professionnel"_s},
        {u"REMBOURSEMENT"_s, u"Remboursement"_s},
        {u"PAIEMENT_FACTURE_B2B"_s, u"Paiement d'une facture client"_s},
        {u"AVOIR_B2B"_s, u"Avoir client"_s},
        {u"ACHAT"_s, u"Facture d'achat"_s},
        {u"FACTURE_RECUE"_s, u"Facture reçue"_s},
        {u"PAIEMENT_FOURNISSEUR"_s, u"Paiement fournisseur"_s},
        {u"STRIPE_PAYOUT"_s, u"Virement Stripe"_s},
        {u"VARIATION_STOCK"_s, u"Variation de stock"_s},
        {u"ECART_CAISSE_TICKET_Z"_s, u"Écart de caisse (ticket Z)"_s},
        {u"AVANCE_ACOMPTE_RESERVATION"_s, u"Acompte de réservation"_s},
        {u"REGUL_AVANCE_RESERVATION"_s, u"Régularisation d'acompte de réservation"_s},
        {u"REMBOURSEMENT_AVANCE_RESERVATION"_s, u"Remboursement d'acompte de réservation"_s},
    };
    // The code serves as its own default, so an unlisted kind still shows something the reader can
    // report, where a plain lookup would give an empty text.
    return labels.value(sourceType, sourceType);
}

}  // namespace tavik
