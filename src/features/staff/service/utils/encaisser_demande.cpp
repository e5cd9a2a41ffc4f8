/*
 * Decides whether a payment demand can be cashed and prepares what the bill needs to open. The
 * functions keep no state and depend only on their arguments, so they can be called in any order.
 */
#include "features/staff/service/utils/encaisser_demande.h"

namespace tavik::service {

bool peutEncaisser(const std::optional<UserRole>& role) {
    if (!role) {
        return false;
    }
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added role.
    switch (*role) {
        case UserRole::admin:
        case UserRole::patron:
        case UserRole::manager:
        case UserRole::serveur:
        case UserRole::barman:
        case UserRole::cuisinier:
        case UserRole::caissier:
            return true;
        case UserRole::respSalle:
        case UserRole::autre:
        case UserRole::unknown:
            return false;
    }
    // Reached only by a value that matches no enumerator, which is denied.
    return false;
}

bool estDemandePaiement(const WsServiceInboxItem& item) {
    const QString type = item.requestType.value_or(QString());
    return item.kind.value_or(QString()) == QLatin1StringView(kInboxKindService) &&
           (type == u"PAYMENT_CASH" || type == u"PAYMENT_TPE");
}

VerdictEncaissementDemande verdictEncaissementDemande(const std::optional<BillOverviewResp>& overview) {
    // An overview that could not be obtained opens the bill too. Sections to pay win over online
    // payments: with one of each, the verdict is `ouvrir`.
    if (!overview || !overview->sectionsToPay.isEmpty()) {
        return VerdictEncaissementDemande::ouvrir;
    }
    if (!overview->sectionsStripeProcessing.isEmpty()) {
        return VerdictEncaissementDemande::paiementEnLigneEnCours;
    }
    return VerdictEncaissementDemande::rienAPayer;
}

std::optional<exploitation::AdditionRouteArgs> additionArgsDepuisDemande(const WsServiceInboxItem& item) {
    // Trimming comes before the test, so an id made only of spaces counts as missing.
    const QString commandeId = item.commandeId.value_or(QString()).trimmed();
    const QString tableId = item.tableId.value_or(QString()).trimmed();
    if (commandeId.isEmpty() || tableId.isEmpty()) {
        return std::nullopt;
    }
    exploitation::AdditionRouteArgs args;
    args.commandeId = commandeId;
    args.idTable = tableId;
    const QString label = item.tableLabel.value_or(QString()).trimmed();
    // The label wins over the number: " 4+5 " with table number 4 gives "4+5". With neither, the
    // text is empty and the bill still opens.
    args.numTable = !label.isEmpty()   ? label
                    : item.numeroTable ? QString::number(*item.numeroTable)
                                       : QString();
    args.numCmd = item.numeroTicket ? QString::number(*item.numeroTicket) : QStringLiteral("-");
    args.isComptoir = false;
    return args;
}

QString cleDemande(const WsServiceInboxItem& item) {
    // A service request id that is present but empty is returned as is; `id` is used only when the
    // first is absent.
    if (item.serviceRequestId) {
        return *item.serviceRequestId;
    }
    return item.id.value_or(QString());
}

}  // namespace tavik::service
