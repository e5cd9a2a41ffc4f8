#pragma once

// The two lists the chart of accounts is made of: the root accounts with their class, and the
// detailed accounts attached to one of them.

#include "core/utils/json.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct CompteComptableRacine {
    QString id;
    QString numero;
    QString libelle;
    std::optional<ClasseComptable> classe;

    static CompteComptableRacine fromJson(JsonView json);
    bool operator==(const CompteComptableRacine&) const = default;
};

struct LigneCompteComptable {
    QString id;
    QString numero;
    QString libelle;
    QString idCompte;  // the root account
    std::optional<QString> description;

    static LigneCompteComptable fromJson(JsonView json);
    bool operator==(const LigneCompteComptable&) const = default;
};

}  // namespace tavik::comptabilite
