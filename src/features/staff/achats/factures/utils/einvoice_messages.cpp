/*
 * Translates refusal reasons between their enum value, their wire code and their French label, and
 * turns failed e-invoice calls into sentences for the user. wire, label and
 * refuseReasonCodeFromWire all read the same table, so the directions cannot drift apart. Failure
 * texts are picked from fixed French sentences by server code or HTTP status, and nothing from the
 * server is copied into them. The two functions returning an optional each answer for one server
 * code.
 */
#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "core/api/error_texts.h"

#include <array>

namespace tavik::achats {

namespace {

struct ReasonRow {
    RefuseReasonCode code;
    const char16_t* wire;
    const char16_t* label;
};

// The `unknown` row has to stay last, because rowOf returns the last row when nothing matches. A
// new enum value needs a row here too, otherwise it is written and labelled as `unknown`.
constexpr std::array kReasons{
    ReasonRow{RefuseReasonCode::txTvaErr, u"TX_TVA_ERR", u"Taux de TVA incorrect"},
    ReasonRow{RefuseReasonCode::montantTotalErr, u"MONTANTTOTAL_ERR", u"Montant total incorrect"},
    ReasonRow{RefuseReasonCode::calculErr, u"CALCUL_ERR", u"Erreur de calcul"},
    ReasonRow{RefuseReasonCode::nonConforme, u"NON_CONFORME", u"Facture non conforme"},
    ReasonRow{RefuseReasonCode::doublon, u"DOUBLON", u"Doublon (facture déjà reçue)"},
    ReasonRow{RefuseReasonCode::destErr, u"DEST_ERR", u"Destinataire erroné"},
    ReasonRow{RefuseReasonCode::transacInc, u"TRANSAC_INC", u"Transaction incomplète"},
    ReasonRow{RefuseReasonCode::emmetInc, u"EMMET_INC", u"Émetteur inconnu"},
    ReasonRow{RefuseReasonCode::contratTerm, u"CONTRAT_TERM", u"Contrat résilié"},
    ReasonRow{RefuseReasonCode::doubleFact, u"DOUBLE_FACT", u"Double facturation"},
    ReasonRow{RefuseReasonCode::cmdErr, u"CMD_ERR", u"Erreur de commande"},
    ReasonRow{RefuseReasonCode::adrErr, u"ADR_ERR", u"Adresse erronée"},
    ReasonRow{RefuseReasonCode::refCtAbsent, u"REF_CT_ABSENT", u"Référence de contrat manquante"},
    ReasonRow{RefuseReasonCode::unknown, u"__unknown__", u"Motif inconnu"},
};

// The returned reference points into the constant table, so it stays valid after the call. A value
// without a row gives "__unknown__" and "Motif inconnu" rather than an error.
const ReasonRow& rowOf(RefuseReasonCode code) {
    for (const ReasonRow& row : kReasons) {
        if (row.code == code) {
            return row;
        }
    }
    return kReasons.back();
}

// The server code is optional: it is tested before being read, so an error without one matches
// nothing.
bool hasCode(const AppException& error, QStringView code) {
    return error.code() && *error.code() == code;
}

}  // namespace

QString wire(RefuseReasonCode code) {
    return QString::fromUtf16(rowOf(code).wire);
}

QString label(RefuseReasonCode code) {
    return QString::fromUtf16(rowOf(code).label);
}

// The match is exact, with no trimming or change of case: "DOUBLON" gives `doublon`, while
// "doublon" gives `unknown`.
RefuseReasonCode refuseReasonCodeFromWire(QStringView text) {
    for (const ReasonRow& row : kReasons) {
        // The `unknown` row is skipped because its wire text is a placeholder, not a reason to be
        // recognised as such.
        if (row.code != RefuseReasonCode::unknown && text == QStringView(row.wire)) {
            return row.code;
        }
    }
    return RefuseReasonCode::unknown;
}

// The server code wins over the status: a 409 carrying EINVOICE_ACHAT_DEJA_LIE gets its own
// explanation, a 409 with an unlisted code or none gets the general sentence about the invoice's
// current state.
QString messageErreurEinvoiceFr(const AppException& error) {
    // The row count is written in the type, so adding a row means raising it: too many rows do not
    // compile, too few leave null pairs at the end. The literals of one text are joined as they
    // stand, so each piece must carry its own space at the joint.
    static const std::array<std::pair<const char16_t*, const char16_t*>, 6> byCode{{
        {u"EINVOICE_DEJA_COMPTABILISEE",
         u"Cette facture est déjà comptabilisée et approuvée auprès du fournisseur. Pour la corriger, "
         u"demandez-lui "
         u"un avoir."},
        {u"EINVOICE_RECEPTION_VALIDEE",
         u"L'entrée de stock liée est validée : les quantités sont déjà entrées en stock. Utilisez « "
         u"Contester » "
         u"pour signaler le désaccord au fournisseur."},
        {u"EINVOICE_REFUS_SIREN_MANQUANT",
         u"Le SIREN du fournisseur est absent de la facture : le refus ne peut pas être transmis à la "
         u"Plateforme "
         u"Agréée. Utilisez « Contester » ou « Ignorer »."},
        {u"EINVOICE_LITIGE_INDISPONIBLE",
         u"La contestation n'est pas disponible pour cette facture. Utilisez « Ignorer » ou « Refuser »."},
        {u"EINVOICE_ACHAT_DEJA_LIE",
         u"Cette facture existante porte déjà une pièce électronique : elle ne peut pas être liée une "
         u"seconde fois."},
        {u"EINVOICE_TYPE_INCOMPATIBLE",
         u"Impossible de lier une facture à un avoir (ou l'inverse) : les deux pièces doivent être de même "
         u"nature."},
    }};
    for (const auto& [code, text] : byCode) {
        if (hasCode(error, QStringView(code))) {
            return QString::fromUtf16(text);
        }
    }
    // A missing status becomes 0, which no case lists, so it ends in the general failure text just
    // like a 500.
    switch (error.statusCode().value_or(0)) {
        case 400:
            return QStringLiteral(
                "La Plateforme Agréée n'a pas accepté l'envoi : rien n'a été transmis au "
                "fournisseur. Réessayez dans un instant.");
        case 403:
            return QStringLiteral("Vous n'avez pas les droits pour cette action.");
        case 404:
            return QStringLiteral("Facture électronique introuvable.");
        case 409:
            return QStringLiteral("Action impossible dans l’état actuel de la facture.");
        case 422:
            return QStringLiteral("Motif invalide : vérifiez votre saisie.");
        default:
            break;
    }
    return unexpectedFailureMessage();
}

std::optional<QString> messageSuppressionEinvoiceInterditeFr(const AppException& error) {
    // Only the code decides here: a 403 or 409 without it still returns none.
    if (!hasCode(error, u"ACHAT_EINVOICE_SUPPRIMER_INTERDIT")) {
        return std::nullopt;
    }
    return QStringLiteral(
        "Cette facture est arrivée par la Plateforme Agréée : elle ne peut pas être supprimée. "
        "Mettez-la de côté avec « Ignorer » — c’est réversible et sans effet auprès du "
        "fournisseur.");
}

std::optional<QString> messageFactureNonValideeFr(const AppException& error) {
    // An error with no server code at all also gives none, since hasCode is then false.
    if (!hasCode(error, u"FACTURE_NON_VALIDEE")) {
        return std::nullopt;
    }
    return QStringLiteral("Validez cette facture pour pouvoir la payer.");
}

}  // namespace tavik::achats
