/*
 * Converts a server warning to and from JSON; a missing severity becomes AVERTISSEMENT, so neither
 * estCritique nor estInfo holds for it.
 */
#include "features/admin/editeur/models/editeur_avertissement.h"

#include "core/utils/json_reader.h"

namespace tavik::editeur {

EditeurAvertissement EditeurAvertissement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("code"), r.string("message"), r.stringOr("severite", QStringLiteral("AVERTISSEMENT"))};
}

Json EditeurAvertissement::toJson() const {
    return Json::object({{"code", code}, {"message", message}, {"severite", severite}});
}

}  // namespace tavik::editeur
