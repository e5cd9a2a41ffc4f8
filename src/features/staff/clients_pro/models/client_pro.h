#pragma once

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One professional customer account: a business that consumes on account and is invoiced later.
// Every value is the server's.
struct ClientPro {
    QString id{};
    QString idResto{};
    QString codeCourt{};
    QString raisonSociale{};
    std::optional<QString> siret{};
    std::optional<QString> siren{};
    std::optional<QString> numeroTvaIntracommunautaire{};
    std::optional<QString> codeNaf{};
    QString adresseLigne1{};
    std::optional<QString> adresseLigne2{};
    QString codePostal{};
    QString ville{};
    QString pays{};
    std::optional<QString> contactNom{};
    QString contactEmail{};
    std::optional<QString> contactTelephone{};
    std::optional<QString> facturationAdresseLigne1{};
    std::optional<QString> facturationAdresseLigne2{};
    std::optional<QString> facturationCodePostal{};
    std::optional<QString> facturationVille{};
    std::optional<QString> facturationPays{};
    std::optional<QString> facturationEmail{};
    StatutClientPro statut = StatutClientPro::actif;
    std::optional<double> encoursMaxEur{};  // none: no ceiling
    FrequenceFacturation frequenceFacturation = FrequenceFacturation::mensuelle;
    // A weekday 1 (Monday) to 7 for a weekly account, else a day of the month.
    std::optional<qint64> jourFacturation{};
    qint64 delaiPaiementJours = 0;
    MoyenPaiementB2BPref moyenPaiementPrefere = MoyenPaiementB2BPref::virement;
    QString idLigneCompte411{};
    std::optional<QString> notesInternes{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // Fails with JsonReadError on a missing required key, a wrong type or an unknown status,
    // frequency or payment method.
    static ClientPro fromJson(JsonView json);
    // Every key in the server's order, absent values as null.
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientPro&) const = default;
};

size_t qHash(const ClientPro& client, size_t seed = 0);

}  // namespace tavik::clients_pro
