/*
 * Derives from status texts which e-invoice actions to offer and how to present the goods receipt,
 * with no state or request. The tests run in order of priority, and an unrecognised e-invoice
 * status leads to no action.
 */
#include "features/staff/achats/factures/utils/actions_einvoice.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

QList<ActionEinvoice> actionsEinvoiceDisponibles(bool litigeDisponible, const QString& statutAchat,
                                                 const QString& statutEinvoice) {
    // This test comes before the one on the purchase, so a validated purchase whose e-invoice is
    // set aside still offers to put it back.
    if (statutEinvoice == u"IGNOREE"_s) {
        return {ActionEinvoice::reintegrer};
    }
    if (statutAchat == u"VALIDEE"_s) {
        return {};
    }
    if (statutEinvoice != u"EN_ATTENTE"_s && statutEinvoice != u"RECEPTION_CREE"_s) {
        return {};
    }
    QList<ActionEinvoice> actions;
    if (litigeDisponible) {
        actions.append(ActionEinvoice::contester);
    }
    actions.append(ActionEinvoice::refuser);
    actions.append(ActionEinvoice::ignorer);
    return actions;
}

LienEntreeStock lienEntreeStock(const std::optional<QString>& fournisseurId,
                                const std::optional<EinvoiceReceptionRef>& reception,
                                const QString& statutEinvoice) {
    // The supplier and the e-invoice's status count only while there is no receipt; once one
    // exists, its own status decides alone, and any status but "VALIDEE" means resuming it.
    if (!reception) {
        return statutEinvoice == u"EN_ATTENTE"_s && fournisseurId && !fournisseurId->isEmpty()
                   ? LienEntreeStock::proposer
                   : LienEntreeStock::aucun;
    }
    return reception->statut == u"VALIDEE"_s ? LienEntreeStock::validee : LienEntreeStock::reprendre;
}

std::optional<QString> numeroReceptionAffichable(const std::optional<EinvoiceReceptionRef>& reception) {
    if (!reception || reception->statut != u"VALIDEE"_s) {
        return std::nullopt;
    }
    const QString numero = reception->numero.trimmed();
    if (numero.isEmpty() || numero.compare(u"BROUILLON"_s, Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    return numero;
}

}  // namespace tavik::achats
