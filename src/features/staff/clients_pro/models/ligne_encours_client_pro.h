#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::clients_pro {

// One consumption charged to a professional customer and not yet invoiced.
struct LigneEncoursClientPro {
    QString id{};
    QString idClientPro{};
    std::optional<QString> idTicketAddition{};
    std::optional<QString> idConsommateurPro{};
    std::optional<QString> consommateurPrenom{};
    std::optional<QString> consommateurNom{};
    QDateTime dateConsommation{};
    double montantHt = 0;
    double montantTva = 0;
    double montantTtc = 0;
    QString libelle{};
    std::optional<QString> idFactureB2b{};  // once invoiced
    QDateTime createdAt{};

    // An amount sent as text, a missing required key or a bad date fails.
    static LigneEncoursClientPro fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LigneEncoursClientPro&) const = default;
};

size_t qHash(const LigneEncoursClientPro& ligne, size_t seed = 0);

}  // namespace tavik::clients_pro
