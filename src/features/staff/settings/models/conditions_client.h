#pragma once

// The establishment's terms of sale and booking for its own customers, as the server answers
// them: the template with the passages only the establishment can write, the values the document
// takes over from other settings, the mediator, what still prevents publication, and the
// published versions.
//
// Reading rules shared by every record here: a text with a default gives "" when absent or null;
// an optional text is trimmed and a blank, null or non-text value gives nothing; a list keeps its
// JSON objects only (anything but a list gives an empty list); a date-time is kept only when it is
// ISO 8601 text. Any other key of another JSON type than expected fails the whole reading.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik::settings {

// The stored draft: passage key to its text (blank texts dropped).
struct ConditionsClientBrouillon {
    QList<QPair<QString, QString>> completions{};
    std::optional<QString> templateCode{};
    std::optional<QString> templateVersion{};
    std::optional<QDateTime> updatedAt{};

    bool operator==(const ConditionsClientBrouillon&) const = default;
    static ConditionsClientBrouillon fromJson(JsonView json);
};

// One fill-in passage of the template.
struct ConditionsClientEmplacement {
    QString cle{};
    QString libelle{};
    QString aide{};
    bool obligatoire = false;
    std::optional<QString> exemple{};
    std::optional<QString> valeur{};

    bool operator==(const ConditionsClientEmplacement&) const = default;
    static ConditionsClientEmplacement fromJson(JsonView json);
};

// One value the document takes over from other settings ("adresse_complete", "siret",
// "mediateur_nom"...); `renseigne` is the server's word on whether it is filled.
struct ConditionsClientChampRequis {
    QString cle{};
    QString libelle{};
    QString aide{};
    QString ouLeRenseigner{};
    bool renseigne = false;

    bool operator==(const ConditionsClientChampRequis&) const = default;
    static ConditionsClientChampRequis fromJson(JsonView json);
};

struct ConditionsClientGabarit {
    std::optional<QString> code{};
    std::optional<QString> version{};
    QString avertissement{};
    QList<ConditionsClientEmplacement> emplacements{};
    QList<ConditionsClientChampRequis> champsRequis{};

    bool operator==(const ConditionsClientGabarit&) const = default;
    static ConditionsClientGabarit fromJson(JsonView json);
};

struct ConditionsClientMediateur {
    std::optional<QString> mediateurNom{};
    std::optional<QString> mediateurSiteWeb{};
    std::optional<QString> mediateurAdresse{};
    std::optional<QString> mediateurEmail{};

    bool operator==(const ConditionsClientMediateur&) const = default;
    static ConditionsClientMediateur fromJson(JsonView json);
};

// One item still preventing publication: a passage of the template ("emplacement") or a required
// field, named by its key.
struct ConditionsClientManquant {
    QString type{};
    QString cle{};
    QString libelle{};

    bool estEmplacement() const { return type == QLatin1StringView("emplacement"); }

    bool operator==(const ConditionsClientManquant&) const = default;
    static ConditionsClientManquant fromJson(JsonView json);
};

// A published version in a list, or the version in force.
struct ConditionsClientVersionResume {
    QString id{};
    qint64 numero = 0;
    std::optional<QDateTime> publishedAt{};
    bool estActive = false;
    QString urlHtml{};
    std::optional<QString> publishedByNom{};

    bool operator==(const ConditionsClientVersionResume&) const = default;
    static ConditionsClientVersionResume fromJson(JsonView json);
};

// One version in full: its number and the frozen document.
struct ConditionsClientVersion {
    qint64 numero = 0;
    QString contenuMarkdown{};

    bool operator==(const ConditionsClientVersion&) const = default;
    static ConditionsClientVersion fromJson(JsonView json);
};

// One page of the published versions, newest first.
struct ConditionsClientVersionsPage {
    QList<ConditionsClientVersionResume> items{};
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    // This page's items followed by those of `suivante` not listed yet (by id), with the further
    // page's total, offset and limit.
    ConditionsClientVersionsPage plus(const ConditionsClientVersionsPage& suivante) const;

    bool operator==(const ConditionsClientVersionsPage&) const = default;
    static ConditionsClientVersionsPage fromJson(JsonView json);
};

// The terms state: the answer of the state request and of the draft and mediator saves.
struct ConditionsClientEtat {
    QString apercuMarkdown{};
    QList<ConditionsClientManquant> manquants{};
    bool identiqueALaVersionActive = false;
    ConditionsClientGabarit gabarit{};
    ConditionsClientMediateur mediateur{};
    QString aideMediateur{};
    std::optional<ConditionsClientVersionResume> versionActive{};
    ConditionsClientBrouillon brouillon{};
    std::optional<bool> publiable{};
    std::optional<qint64> nbVersions{};

    bool operator==(const ConditionsClientEtat&) const = default;
    static ConditionsClientEtat fromJson(JsonView json);
};

}  // namespace tavik::settings
