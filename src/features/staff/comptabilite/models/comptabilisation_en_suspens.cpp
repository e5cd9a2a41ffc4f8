/*
 * Converts a pending posting to and from JSON, and composes the French sentence that describes it.
 */
#include "features/staff/comptabilite/models/comptabilisation_en_suspens.h"

#include "core/models/comptabilisation_source.h"
#include "core/models/record_text.h"
#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"
#include "core/utils/money.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// The source label and the state are always present; the number, date, amount and error each bring
// their own separator, so leaving one out leaves no stray punctuation.
QString ComptabilisationEnSuspens::ligne() const {
    QString texte = libelleSourceOutbox(sourceType);
    if (numeroPiece && !numeroPiece->isEmpty()) {
        texte += u' ' + *numeroPiece;
    }
    if (createdAt.isValid()) {
        // Converted to local time first, because the day can change: 23:30 UTC on 14/12 is already
        // 15/12 at UTC+1.
        texte += u" du "_s + formatDateNumeriqueFr(createdAt.toLocalTime());
    }
    if (montant && !montant->isEmpty()) {
        texte += u" ("_s + formatCentimesEuros(montantEnCentimes(*montant)) + u" €)"_s;
    }
    // Any status other than "FAILED" reads as waiting, including one this client does not know.
    texte += enEchec() ? u" — en échec"_s : u" — en attente"_s;
    // Added in both states, so a posting waiting for another attempt also shows why the last one
    // failed.
    if (lastError && !lastError->isEmpty()) {
        texte += u" : "_s + *lastError;
    }
    return texte;
}

ComptabilisationEnSuspens ComptabilisationEnSuspens::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .sourceType = r.string("source_type"),
        .status = r.string("status"),
        .createdAt = r.dateTime("created_at"),
        .lastError = r.optString("last_error"),
        .numeroPiece = r.optString("numero_piece"),
        .montant = r.optString("montant"),
    };
}

Json ComptabilisationEnSuspens::toJson() const {
    return Json::object({
        {"id", id},
        {"source_type", sourceType},
        {"status", status},
        {"created_at", createdAt},
        {"last_error", lastError},
        {"numero_piece", numeroPiece},
        {"montant", montant},
    });
}

QString ComptabilisationEnSuspens::toString() const {
    return recordText(u"ComptabilisationEnSuspens", toJson());
}

}  // namespace tavik::comptabilite
