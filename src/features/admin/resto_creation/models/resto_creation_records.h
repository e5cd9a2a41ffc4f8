#pragma once

// What the restaurant creation wizard sends and receives: the restaurant, its first owner, the
// request that joins them, and the server's answer with the owner's temporary password (shown
// once, never in the record's text form).

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::admin {

struct WizardRestoInput {
    QString nom{};
    QString adresse{};
    QString codePostal{};
    QString ville{};
    QString telephone{};
    QString email{};
    QString siret{};
    QString siren{};
    QString formeJuridique{};
    QString rcs{};
    QString capital{};  // the share capital as typed
    QString tvaIntra{};

    Json toJson() const;
    QString toString() const;
    bool operator==(const WizardRestoInput&) const = default;
};

struct WizardPatronInput {
    QString firstName{};
    QString lastName{};
    QString email{};

    Json toJson() const;
    QString toString() const;
    bool operator==(const WizardPatronInput&) const = default;
};

struct CreateRestoWizardRequest {
    WizardRestoInput resto{};
    WizardPatronInput patron{};
    std::optional<QString> idGroupe{};

    // "id_groupe" only when there is one.
    Json toJson() const;
    QString toString() const;
    bool operator==(const CreateRestoWizardRequest&) const = default;
};

struct CreateRestoWizardResponse {
    QString restoId{};
    QString patronId{};
    QString patronEmail{};
    QString patronTemporaryPassword{};

    static CreateRestoWizardResponse fromJson(JsonView json);
    Json toJson() const;
    // Names the four fields; the password shows as "***".
    QString toString() const;
    bool operator==(const CreateRestoWizardResponse&) const = default;
};

size_t qHash(const WizardRestoInput& value, size_t seed = 0);
size_t qHash(const WizardPatronInput& value, size_t seed = 0);
size_t qHash(const CreateRestoWizardRequest& value, size_t seed = 0);
size_t qHash(const CreateRestoWizardResponse& value, size_t seed = 0);

}  // namespace tavik::admin
