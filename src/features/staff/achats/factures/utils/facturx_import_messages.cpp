/*
 * Decides whether an imported document can become a purchase and words the failures of each step
 * for the user. Upload failures are sorted by the error's kind and then by status, creation
 * failures by the server's code and then by status. For a document already imported,
 * achatDejaImporteDepuis extracts the existing purchase's id while messageErreurCreationFacturx
 * supplies the sentence.
 */
#include "features/staff/achats/factures/utils/facturx_import_messages.h"

namespace tavik::achats {

namespace {

const QString kCreationEchouee = QStringLiteral(
    "La création a échoué. Réessayez, ou saisissez la pièce vous-même : le fichier est déjà envoyé.");
const QString kDejaImportee = QStringLiteral(
    "Cette pièce a déjà été importée dans Tavik. Retrouvez-la dans la liste des factures d’achat.");

}  // namespace

bool facturxCreationPossible(const FacturXUploadPreview& preview) {
    // " eur " passes; "EURO" and an empty currency do not.
    return preview.devise.trimmed().toUpper() == QStringLiteral("EUR");
}

std::optional<QString> achatDejaImporteDepuis(const AppException& error) {
    // An error without a code compares as different from the text, so it leaves here too. The test
    // on the extra data must come before it is dereferenced below.
    if (error.code() != QStringLiteral("ACHAT_FACTURX_DEJA_IMPORTE") || !error.extra()) {
        return std::nullopt;
    }
    const JsonView id = error.extra()->view()["achat_id"];
    // The id has to be a JSON string: a number, a missing key or an empty string gives none.
    if (!id.isString() || id.toString().isEmpty()) {
        return std::nullopt;
    }
    return id.toString();
}

QString messageErreurCreationFacturx(const AppException& error) {
    // Tested before the status, so a duplicate is recognised whatever status comes with it. A 409
    // without this code gets the same sentence below.
    if (error.code() == QStringLiteral("ACHAT_FACTURX_DEJA_IMPORTE")) {
        return kDejaImportee;
    }
    switch (error.statusCode().value_or(0)) {
        case 400:
            return QStringLiteral(
                "Ce PDF n’est pas une facture électronique lisible, ou il n’est pas en euros. Saisissez la "
                "pièce vous-même : le fichier est déjà envoyé.");
        case 403:
            return QStringLiteral("Vous n'avez pas l'autorisation de créer une pièce d'achat.");
        case 409:
            return kDejaImportee;
        default:
            return kCreationEchouee;
    }
}

QString messageErreurEnvoiPiece(const AppException& error, AchatDocumentKind nature) {
    // The kind is looked at before the status, so a forbidden or network error is settled here
    // even if it also carries a status.
    if (error.kind() == AppErrorKind::forbidden) {
        return nature == AchatDocumentKind::avoir
                   ? QStringLiteral("Vous n'avez pas l'autorisation d'ajouter une pièce jointe d'avoir.")
                   : QStringLiteral("Vous n'avez pas l'autorisation d'ajouter une pièce jointe de facture.");
    }
    if (error.kind() == AppErrorKind::network) {
        return QStringLiteral("Connexion impossible. Vérifiez votre réseau et réessayez.");
    }
    // No status reads as 0 and gets the general upload failure.
    switch (error.statusCode().value_or(0)) {
        case 413:
            return QStringLiteral("Fichier trop volumineux : la limite est de 10 Mo.");
        case 415:
            return messageFormatRefuse();
        default:
            return QStringLiteral("L'envoi de la pièce jointe a échoué. Réessayez.");
    }
}

// One Mo is counted as 1,048,576 bytes: 11,010,048 bytes read "10.5". The cast comes before the
// division to keep the fraction, and QString::number writes a point whatever the user's locale.
QString messageFichierTropLourd(qint64 tailleOctets) {
    // One decimal with a point, as the size is usually written on the file itself.
    const QString mo = QString::number(static_cast<double>(tailleOctets) / 1048576.0, 'f', 1);
    return QStringLiteral("Ce fichier pèse ") + mo +
           QStringLiteral(
               " Mo : la limite est de 10 Mo. Photographiez la facture en qualité normale ou envoyez "
               "le PDF.");
}

QString messageFormatRefuse() {
    return QStringLiteral("Format non accepté. Choisissez un PDF, un PNG ou un JPG.");
}

// The comparison is exact, so "avoir" in lower case gives none. An absent type equals neither text
// and also falls through to none.
std::optional<AchatDocumentKind> natureDepuisTypeDocument(const std::optional<QString>& typeDocument) {
    if (typeDocument == QStringLiteral("AVOIR")) {
        return AchatDocumentKind::avoir;
    }
    if (typeDocument == QStringLiteral("FACTURE")) {
        return AchatDocumentKind::facture;
    }
    return std::nullopt;
}

}  // namespace tavik::achats
