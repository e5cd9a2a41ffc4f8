#pragma once

// The stored documents of the purchasing side (a supplier invoice's PDF or photo, the documents of
// a goods receipt, the PDF of a received e-invoice), the answer of a download, and what the server
// read in an uploaded Factur-X file.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::achats {

struct DoublonEinvoiceRef {
    QString id;
    QString statut;
    TAVIK_VALUE_RECORD(DoublonEinvoiceRef, id, statut)

    static DoublonEinvoiceRef fromJson(JsonView json);
    Json toJson() const;
};

struct FacturXUploadPreview {
    QString numeroFacture;
    PreciseDateTime dateFacture;
    QString fournisseurNom;
    std::optional<QString> fournisseurSiret;
    double montantHt = 0.0;
    double montantTva = 0.0;
    double montantTtc = 0.0;
    QString devise;
    QString profile;
    bool hasLines = false;
    std::optional<QString> typeDocument;
    std::optional<QString> typeCode;
    std::optional<QString> typeWarning;
    bool hasTvaBreakdown = false;
    QStringList warnings;
    std::optional<DoublonEinvoiceRef> doublonEinvoice;
    TAVIK_VALUE_RECORD(FacturXUploadPreview, numeroFacture, dateFacture, fournisseurNom, fournisseurSiret,
                       montantHt, montantTva, montantTtc, devise, profile, hasLines, typeDocument, typeCode,
                       typeWarning, hasTvaBreakdown, warnings, doublonEinvoice)

    static FacturXUploadPreview fromJson(JsonView json);
    Json toJson() const;
};

struct DocumentStock {
    QString id;
    QString type;
    QString nomOriginal;
    QString nomFichier;
    QString mimeType;
    qint64 tailleOctets = 0;
    std::optional<QString> receptionId;
    std::optional<QString> achatId;
    QString idResto;
    std::optional<QString> idUser;
    std::optional<QString> userNom;
    PreciseDateTime createdAt;
    bool isFacturx = false;
    std::optional<FacturXUploadPreview> facturxPreview;
    std::optional<QString> facturxExistingAchatId;
    TAVIK_VALUE_RECORD(DocumentStock, id, type, nomOriginal, nomFichier, mimeType, tailleOctets, receptionId,
                       achatId, idResto, idUser, userNom, createdAt, isFacturx, facturxPreview,
                       facturxExistingAchatId)

    static DocumentStock fromJson(JsonView json);
    Json toJson() const;
};

// The server answers with the content in Base64 or with a temporary link to it.
struct DocumentStockDownload {
    QString id;
    QString nomOriginal;
    QString nomFichier;
    QString mimeType;
    qint64 tailleOctets = 0;
    std::optional<QString> fileBase64;
    std::optional<QString> downloadUrl;
    std::optional<qint64> downloadUrlExpiresIn;
    TAVIK_VALUE_RECORD(DocumentStockDownload, id, nomOriginal, nomFichier, mimeType, tailleOctets, fileBase64,
                       downloadUrl, downloadUrlExpiresIn)

    static DocumentStockDownload fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
