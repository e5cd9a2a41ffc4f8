#pragma once

// One account with its figures, as the detail page reads it.

#include "core/utils/json.h"
#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// The account's figures, computed by the server.
struct ClientProOverviewStats {
    double encoursTotalEur = 0;
    double encoursRetardEur = 0;
    qint64 nbFacturesImpayees = 0;
    qint64 nbFacturesEnRetard = 0;
    double caEmis12MoisEur = 0;

    static ClientProOverviewStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProOverviewStats&) const = default;
};

// The account as ClientPro carries it, without the ledger account, with its figures.
struct ClientProOverview {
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
    std::optional<QString> facturationAdresseLigne1{};
    std::optional<QString> facturationAdresseLigne2{};
    std::optional<QString> facturationCodePostal{};
    std::optional<QString> facturationVille{};
    std::optional<QString> facturationPays{};
    std::optional<QString> facturationEmail{};
    std::optional<QString> contactNom{};
    QString contactEmail{};
    std::optional<QString> contactTelephone{};
    StatutClientPro statut = StatutClientPro::actif;
    std::optional<double> encoursMaxEur{};
    qint64 delaiPaiementJours = 0;
    FrequenceFacturation frequenceFacturation = FrequenceFacturation::mensuelle;
    std::optional<qint64> jourFacturation{};
    MoyenPaiementB2BPref moyenPaiementPrefere = MoyenPaiementB2BPref::virement;
    std::optional<QString> notesInternes{};
    ClientProOverviewStats stats{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    // Fails on an unknown status or without `stats`.
    static ClientProOverview fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ClientProOverview&) const = default;
};

size_t qHash(const ClientProOverviewStats& stats, size_t seed = 0);
size_t qHash(const ClientProOverview& overview, size_t seed = 0);

}  // namespace tavik::clients_pro
