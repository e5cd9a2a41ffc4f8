/*
 * Reads a journal from JSON; an unrecognised type becomes `inconnu`, and a journal without an
 * `actif` field counts as active.
 */
#include "features/staff/comptabilite/socle_compta/models/journal_comptable.h"

#include "core/utils/json_reader.h"

namespace tavik::comptabilite {

JournalComptable JournalComptable::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .code = r.string("code"),
        .libelle = r.string("libelle"),
        .type = typeJournalDepuisJson(r["type"]),
        .actif = r.boolOr("actif", true),
    };
}

}  // namespace tavik::comptabilite
