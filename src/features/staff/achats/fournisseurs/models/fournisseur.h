#pragma once

// A supplier of the current establishment.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::achats {

struct Fournisseur {
    QString id{};
    QString nom{};
    bool actif = true;
    QString idResto{};
    PreciseDateTime createdAt{};
    PreciseDateTime updatedAt{};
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

    TAVIK_VALUE_RECORD(Fournisseur, id, nom, actif, idResto, createdAt, updatedAt, siret, iban, bic,
                       description, telephone, email, adresse, tvaIntraCommunautaire, rcs,
                       nbBonsCommandeEnCours, nbArticlesAssocies)
};

}  // namespace tavik::achats
