/*
 * Declares the value types that carry an attestation between JSON and the application, and the
 * small request used to issue one. fromJson and toJson are the two directions of that exchange,
 * while toString gives a text form. Revocation reasons are an enum with one text for the wire and
 * another for the enumerator's name.
 */
#pragma once

// A conformity attestation of a restaurant as the server returns it, and what the emission sheet
// answers.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::admin {

enum class MotifRevocationAttestation {
    nouvelleVersionMajeure,
    alterationDetectee,
    demandeClient,
    autre,
    // Differs from an empty motifRevocation: this is a reason held as unknown, the other is no
    // reason at all.
    unknown
};

QString wireValue(MotifRevocationAttestation value);
// "MotifRevocationAttestation.demandeClient".
QString enumText(MotifRevocationAttestation value);

struct AdminAttestation286 {
    QString id{};
    QString numeroAttestation{};
    QString idResto{};
    QString clientRaisonSociale{};
    std::optional<QString> clientSiret{};
    std::optional<QString> clientAdresse{};
    QString editeurRaisonSociale{};
    QString editeurFormeJuridique{};
    QString editeurSiret{};
    QString editeurRepresentantCivilite{};
    QString editeurRepresentantPrenom{};
    QString editeurRepresentantNom{};
    QString editeurRepresentantQualite{};
    QString logicielNomCommercial{};
    QString logicielNomComplet{};
    QString logicielVersion{};
    QString logicielVersionRacineMajeure{};
    QString logicielFormatVersionsMineures{};
    QDateTime logicielDateMiseMarche{};
    QString perimetreCouvert{};
    QString perimetreNonCouvert{};
    QDateTime emiseAt{};
    QString emiseAVille{};
    std::optional<QString> emiseByUserId{};
    QString pdfSha256{};
    qint64 pdfSizeBytes = 0;
    QString signatureShort{};
    qint64 chainVersion = 0;
    // The revocation fields are optional one by one; the type itself does not tie a date to a
    // reason or to a user.
    std::optional<QDateTime> revoqueeAt{};
    std::optional<MotifRevocationAttestation> motifRevocation{};
    std::optional<QString> motifRevocationLibre{};
    std::optional<QString> revoqueeByUserId{};
    QDateTime createdAt{};

    static AdminAttestation286 fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminAttestation286&) const = default;
};

// What the emission sheet closes with.
struct AttestationEmitRequest {
    // Off by default, so a reissue has to be asked for explicitly.
    bool forceReissue = false;
    // No town and an empty town are different values, and operator== tells them apart.
    std::optional<QString> ville{};

    bool operator==(const AttestationEmitRequest&) const = default;
};

}  // namespace tavik::admin
