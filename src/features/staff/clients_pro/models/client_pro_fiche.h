#pragma once

// What an account and its overview both carry, as the server sends it: identity, address,
// contact, billing address, terms and notes. `ClientPro` and `ClientProOverview` each add their
// own fields; `client_pro_fields.h` pairs each member with its key once, for both.

#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

struct ClientProFiche {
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
    std::optional<QString> notesInternes{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    bool operator==(const ClientProFiche&) const = default;
};

}  // namespace tavik::clients_pro
