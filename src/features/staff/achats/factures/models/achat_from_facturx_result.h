#pragma once

// The answer of a purchase created directly from a Factur-X file: the purchase, what the server
// read in the file and how it matched the seller with the restaurant's suppliers.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "features/staff/achats/factures/models/facture.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::achats {

struct FacturXParsingMeta {
    QString profile;
    bool hasLines = false;
    qint64 linesCount = 0;
    QString fournisseurNom;
    std::optional<QString> fournisseurSiret;
    QStringList warnings;
    TAVIK_VALUE_RECORD(FacturXParsingMeta, profile, hasLines, linesCount, fournisseurNom, fournisseurSiret,
                       warnings)

    static FacturXParsingMeta fromJson(JsonView json);
    Json toJson() const;
};

struct FacturXMatchingMeta {
    bool fournisseurMatched = false;
    QString fournisseurMatchReason;
    std::optional<QString> fournisseurMatchedId;
    TAVIK_VALUE_RECORD(FacturXMatchingMeta, fournisseurMatched, fournisseurMatchReason, fournisseurMatchedId)

    static FacturXMatchingMeta fromJson(JsonView json);
    Json toJson() const;
};

struct AchatFromFacturxResult {
    Facture achat;
    FacturXParsingMeta parsingMeta;
    FacturXMatchingMeta matchingMeta;
    TAVIK_VALUE_RECORD(AchatFromFacturxResult, achat, parsingMeta, matchingMeta)

    static AchatFromFacturxResult fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
