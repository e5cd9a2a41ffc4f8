#include "features/staff/achats/factures/widgets/doublon/doublon_ui.h"

using namespace Qt::StringLiterals;

namespace tavik::achats {

QString phraseBandeauDoublon(const QString& motif, qint64 nbMatches, AchatDoublonScore score) {
    const QString autres = nbMatches <= 1 ? u"une autre pièce"_s : u"%1 autres pièces"_s.arg(nbMatches);
    QString libelle;
    switch (score) {
        case AchatDoublonScore::certain:
            libelle = u"Doublon certain"_s;
            break;
        case AchatDoublonScore::probable:
            libelle = u"Doublon probable"_s;
            break;
        case AchatDoublonScore::possible:
            libelle = u"Doublon possible"_s;
            break;
        case AchatDoublonScore::unknown:
            libelle = u"Doublon suspecté"_s;
            break;
    }
    QString phrase = libelle + u" : cette facture ressemble à "_s + autres + u"."_s;
    const QString precision = motif.trimmed();
    if (!precision.isEmpty()) {
        phrase += u' ' + precision;
    }
    return phrase;
}

bool rapprochementProposable(bool estElectronique, const QString& statut, const QString& einvoiceStatut) {
    return estElectronique && statut != u"VALIDEE"_s &&
           (einvoiceStatut == u"EN_ATTENTE"_s || einvoiceStatut == u"RECEPTION_CREE"_s);
}

}  // namespace tavik::achats
