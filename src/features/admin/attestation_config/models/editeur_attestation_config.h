#pragma once

// The publisher's legal identity that the server prints on conformity attestations: company,
// registered office, legal representative, the software's names and versioning, its market-release
// date and whether a handwritten signature image is stored. One exists at most.

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::admin {

struct EditeurAttestationConfig {
    QString id{};
    QString raisonSociale{};
    QString formeJuridique{};
    QString siret{};
    QString siren{};
    std::optional<QString> tvaIntra{};
    std::optional<QString> rcs{};
    std::optional<QString> capitalSocial{};
    QString adresseLigne1{};
    std::optional<QString> adresseLigne2{};
    QString codePostal{};
    QString ville{};
    QString pays{};
    QString representantLegalCivilite{};
    QString representantLegalPrenom{};
    QString representantLegalNom{};
    QString representantLegalQualite{};
    QString logicielNomCommercial{};
    QString logicielNomComplet{};
    QString racineVersionMajeure{};
    QString formatVersionsMineures{};
    std::optional<QDate> logicielDateMiseMarche{};
    bool hasSignatureImage = false;
    std::optional<QDateTime> signatureImageUploadedAt{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    static EditeurAttestationConfig fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EditeurAttestationConfig&) const = default;
};

// The share capital as text whatever the server sent: null or blank text gives none, text is
// trimmed, a number gives its shortest decimal text ("50000", "50000.5"), anything else its JSON
// text.
std::optional<QString> capitalFromJson(JsonView value);
// Null or empty gives none; a date or a date-time gives its calendar day as written.
std::optional<QDate> dateMiseMarcheFromJson(JsonView value);
// "2024-03-01", or null.
Json dateMiseMarcheToJson(const std::optional<QDate>& date);

}  // namespace tavik::admin
