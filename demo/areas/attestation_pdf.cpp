/*
 * Draws the compliance attestation of a till software as a PDF and keeps that PDF inside the
 * attestation's own row. The text is built from the row's fields, then the bytes are stored in
 * base64 beside their size and SHA-256. Reading it back decodes the stored bytes and draws
 * nothing, so a document already sealed does not follow later changes to the row's fields.
 */
#include "areas/attestation_pdf.h"

#include "areas/text_pdf.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace tavik::demo::attestation_pdf {

namespace {

using namespace Qt::StringLiterals;

// A missing field gives an empty text, so its label is still printed with nothing after it.
QString champ(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// "31/01/2026" from an ISO instant, in the restaurant's time.
QString jourDe(const QJsonObject& row, const char* key) {
    // The local day can differ from the one in the text: at UTC+1, "2026-01-30T23:30:00.000Z"
    // gives 31/01/2026. An unreadable instant gives an empty text.
    const QDateTime at = QDateTime::fromString(champ(row, key), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString(u"dd/MM/yyyy"_s) : QString();
}

}  // namespace

QByteArray attestationPdf(const QJsonObject& a) {
    // simplified() removes the extra spaces the join leaves when the title or a name is missing.
    const QString representant =
        QStringList{champ(a, "editeur_representant_civilite"), champ(a, "editeur_representant_prenom"),
                    champ(a, "editeur_representant_nom")}
            .join(u' ')
            .simplified();
    QStringList lignes{
        u"Attestation individuelle de conformité d'un logiciel ou système de caisse (article 286, I-3° bis "
        u"du "
        "code général des impôts)"_s,
        QString(),
        u"L'éditeur"_s,
        u"Raison sociale : "_s + champ(a, "editeur_raison_sociale"),
        u"Forme juridique : "_s + champ(a, "editeur_forme_juridique"),
        u"SIRET : "_s + champ(a, "editeur_siret"),
        u"Représenté par : "_s + representant + u", "_s + champ(a, "editeur_representant_qualite"),
        QString(),
        u"Le logiciel"_s,
        u"Nom commercial : "_s + champ(a, "logiciel_nom_commercial"),
        u"Nom complet : "_s + champ(a, "logiciel_nom_complet"),
        u"Version : "_s + champ(a, "logiciel_version"),
        u"Racine de la version majeure : "_s + champ(a, "logiciel_version_racine_majeure"),
        u"Format des versions mineures : "_s + champ(a, "logiciel_format_versions_mineures"),
        u"Mis sur le marché le : "_s + jourDe(a, "logiciel_date_mise_marche"),
        QString(),
        u"L'établissement"_s,
        u"Raison sociale : "_s + champ(a, "client_raison_sociale"),
        u"SIRET : "_s + champ(a, "client_siret"),
    };
    // The address is the one line left out when empty; the empty strings in the list set the
    // sections apart.
    if (!champ(a, "client_adresse").isEmpty()) {
        lignes << u"Adresse : "_s + champ(a, "client_adresse");
    }
    lignes << QString() << u"Périmètre couvert : "_s + champ(a, "perimetre_couvert")
           << u"Périmètre non couvert : "_s + champ(a, "perimetre_non_couvert") << QString()
           << u"L'éditeur atteste que ce logiciel, dans la version citée et ses versions mineures, satisfait "
              "aux conditions d'inaltérabilité, de sécurisation, de conservation et d'archivage des données "
              "prévues par la loi."_s
           << QString() << u"Fait à "_s + champ(a, "emise_a_ville") + u", le "_s + jourDe(a, "emise_at")
           << u"Signature : "_s + champ(a, "signature_short");
    return area::textPdf(
        u"Attestation "_s + champ(a, "numero_attestation") + u" — "_s + champ(a, "editeur_raison_sociale"),
        lignes);
}

// Drawn once, so that the stored copy, the size and the hash all describe the same bytes. Fill in
// the printed fields before calling it: a field changed later needs a new call to reach the PDF.
QJsonObject sealed(QJsonObject attestation) {
    const QByteArray pdf = attestationPdf(attestation);
    attestation.insert(u"_pdf"_s, QString::fromLatin1(pdf.toBase64()));
    // The size of the PDF itself, not of its base64 text, which is about a third longer.
    attestation.insert(u"pdf_size_bytes"_s, qint64(pdf.size()));
    attestation.insert(
        u"pdf_sha256"_s,
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
    return attestation;
}

// A row that was never sealed gives an empty array.
QByteArray pdfOf(const QJsonObject& attestation) {
    return QByteArray::fromBase64(attestation.value("_pdf"_L1).toString().toLatin1());
}

}  // namespace tavik::demo::attestation_pdf
