/*
 * Builds the French warning for a suspected duplicate, and decides from raw status strings whether
 * linking may be offered; nothing here keeps state.
 */
#include "features/staff/achats/factures/widgets/doublon/doublon_ui.h"

using namespace Qt::StringLiterals;

namespace tavik::achats {

QString doublonScoreTexte(AchatDoublonScore score) {
    switch (score) {
        case AchatDoublonScore::certain:
            return u"Doublon certain"_s;
        case AchatDoublonScore::probable:
            return u"Doublon probable"_s;
        case AchatDoublonScore::possible:
            return u"Doublon possible"_s;
        case AchatDoublonScore::unknown:
            break;
    }
    return u"Doublon suspecté"_s;
}

// A count of 0 or 1 reads "une autre pièce"; `certain` with 3 and a blank motive gives "Doublon
// certain : cette facture ressemble à 3 autres pièces."
QString phraseBandeauDoublon(const QString& motif, qint64 nbMatches, AchatDoublonScore score) {
    const QString autres = nbMatches <= 1 ? u"une autre pièce"_s : u"%1 autres pièces"_s.arg(nbMatches);
    QString phrase = doublonScoreTexte(score) + u" : cette facture ressemble à "_s + autres + u"."_s;
    const QString precision = motif.trimmed();
    if (!precision.isEmpty()) {
        phrase += u' ' + precision;
    }
    return phrase;
}

// An empty `einvoiceStatut` matches neither accepted value, so the answer is false.
bool rapprochementProposable(bool estElectronique, const QString& statut, const QString& einvoiceStatut) {
    return estElectronique && statut != u"VALIDEE"_s &&
           (einvoiceStatut == u"EN_ATTENTE"_s || einvoiceStatut == u"RECEPTION_CREE"_s);
}

}  // namespace tavik::achats
