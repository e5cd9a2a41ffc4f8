#include "features/admin/editeur/utils/editeur_panorama_achats.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/utils/editeur_montants.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

QList<EditeurChiffreAchats> panoramaAchats(const EditeurAchatListe& liste, bool avoirs) {
    const qsizetype lus = liste.items.size();
    const bool partiel = lus < liste.total;
    const QString prefixe = partiel ? u"≥ "_s : QString();
    QList<MontantTexte> ttc;
    QList<MontantTexte> tva;
    QList<MontantTexte> reste;
    qsizetype nonSoldees = 0;
    qsizetype brouillons = 0;
    for (const EditeurAchat& a : liste.items) {
        ttc.append(a.montantTtcEur);
        tva.append(a.montantTvaEur);
        if (a.statutPaiement != EditeurStatutPaiement::paye) {
            reste.append(a.resteAPayer());
            ++nonSoldees;
        }
        if (a.statutSaisie == EditeurStatutSaisie::brouillon) {
            ++brouillons;
        }
    }
    const QString sousTitreTotal =
        partiel ? u"Sur les %1 pièces les plus récentes (%2 au total)"_s.arg(lus).arg(liste.total)
                : u"%1 pièce(s)"_s.arg(liste.total);
    QString sousTitreReste = u"%1 pièce(s) non soldée(s)"_s.arg(nonSoldees);
    if (brouillons > 0) {
        sousTitreReste += u" · %1 brouillon(s)"_s.arg(brouillons);
    }
    return {
        {u"Total TTC"_s, prefixe + formaterMontantEur(sommeMontants(ttc)), sousTitreTotal},
        {u"TVA portée par les pièces"_s, prefixe + formaterMontantEur(sommeMontants(tva)),
         u"Montants proclamés — la TVA réellement déductible dépend du mécanisme et du coefficient "
         "d’admission"_s},
        {avoirs ? u"Reste à recevoir"_s : u"Reste à payer"_s,
         prefixe + formaterMontantEur(sommeMontants(reste)), sousTitreReste},
    };
}

}  // namespace tavik::editeur
