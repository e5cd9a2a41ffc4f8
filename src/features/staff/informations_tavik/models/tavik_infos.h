#pragma once

// What the publisher information page reads: the publisher's identity and change log, and the
// publisher's individual anti-fraud VAT attestation for an establishment.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::informations_tavik {

// The publisher's legal identity; a missing text reads as empty.
struct EditeurInfos {
    QString raisonSociale{};
    QString siren{};
    QString adresse{};
    QString hebergeur{};

    static EditeurInfos fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const EditeurInfos&) const = default;
};

// One release note.
struct ChangelogEntry {
    QDateTime date{};
    QString version{};
    QString titre{};
    QString description{};

    static ChangelogEntry fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ChangelogEntry&) const = default;
};

// The same for every establishment. A missing or null change log is empty; the publisher is
// required.
struct TavikInfos {
    EditeurInfos editeur{};
    QList<ChangelogEntry> changelog{};

    static TavikInfos fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const TavikInfos&) const = default;
};

// The attestation of article 286-I-3° bis of the tax code for one establishment. Revoked when
// `revoqueeAt` is set; the digest and signature are kept as received, not checked.
struct Attestation286Cgi {
    QString id{};
    QString numeroAttestation{};
    QDateTime emiseAt{};
    QString emiseAVille{};
    QString logicielVersion{};
    QString logicielNomCommercial{};
    QString perimetreCouvert{};
    QString perimetreNonCouvert{};
    QString editeurRaisonSociale{};
    QString editeurFormeJuridique{};
    QString editeurSiret{};
    QString pdfSha256{};
    QString signatureShort{};
    std::optional<QDateTime> revoqueeAt{};
    std::optional<QString> motifRevocation{};
    std::optional<QString> motifRevocationLibre{};

    bool isRevoked() const { return revoqueeAt.has_value(); }
    // The reason shown for a revoked attestation: the free text when set, else the code; none when
    // valid or when the chosen one is empty.
    std::optional<QString> shownRevocationReason() const;

    static Attestation286Cgi fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Attestation286Cgi&) const = default;
};

}  // namespace tavik::informations_tavik
