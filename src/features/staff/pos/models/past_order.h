#pragma once

// One of the restaurant's orders, open or closed, as the till's past-orders sheet lists them.

#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::pos {

enum class CommandeStatut { ouverte, fermee };

inline constexpr WireName<CommandeStatut> kCommandeStatutWire[] = {
    {CommandeStatut::ouverte, "OUVERTE"},
    {CommandeStatut::fermee, "FERMEE"},
};

// "CommandeStatut.ouverte" or "CommandeStatut.fermee".
QString commandeStatutText(CommandeStatut statut);

// Reading fails (JsonReadError) on a missing required key, a value of another type or a status
// other than "OUVERTE" and "FERMEE".
struct PastOrder {
    QString id{};
    double total = 0.0;
    QDateTime dateHeure{};
    CommandeStatut statutCommande = CommandeStatut::ouverte;
    qint64 numeroCommande = 0;
    QString numeroCommandeCode{};
    QString idTable{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<qint64> numTable{};
    bool isComptoir = false;

    static PastOrder fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PastOrder&) const = default;
};

size_t qHash(const PastOrder& order, size_t seed = 0);

}  // namespace tavik::pos
