#pragma once

// A supplier of the current establishment.

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::achats {

struct Fournisseur {
    QString id{};
    QString nom{};
    bool actif = true;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QString> siret{};
    std::optional<QString> iban{};
    std::optional<QString> bic{};
    std::optional<QString> description{};
    std::optional<QString> telephone{};
    std::optional<QString> email{};  // purchase orders are e-mailed to it by the server
    std::optional<QString> adresse{};
    std::optional<QString> tvaIntraCommunautaire{};
    std::optional<QString> rcs{};
    qint64 nbBonsCommandeEnCours = 0;  // filled by the list with statistics, else 0
    qint64 nbArticlesAssocies = 0;

    static Fournisseur fromJson(JsonView json);
    // Every key, absent values as null.
    Json toJson() const;
    QString toString() const;
    bool operator==(const Fournisseur&) const = default;
};

size_t qHash(const Fournisseur& fournisseur, size_t seed = 0);

}  // namespace tavik::achats
