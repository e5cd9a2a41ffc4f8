#pragma once

// An accounting journal of the establishment (sales, purchases, bank...).

#include "core/utils/json.h"
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <QString>

namespace tavik::comptabilite {

struct JournalComptable {
    QString id;
    QString code;
    QString libelle;
    TypeJournalComptable type = TypeJournalComptable::inconnu;
    bool actif = true;

    static JournalComptable fromJson(JsonView json);
    bool operator==(const JournalComptable&) const = default;
};

}  // namespace tavik::comptabilite
