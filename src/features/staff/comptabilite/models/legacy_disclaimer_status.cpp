/*
 * Maps the acceptance state of the terms between JSON, a value struct and a readable text.
 */
#include "features/staff/comptabilite/models/legacy_disclaimer_status.h"

#include "core/utils/json_reader.h"
#include "features/staff/comptabilite/models/compta_record_text.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// The flag and the acceptance time are read independently: neither is derived from the other, so a
// caller must not assume that accepted implies a time.
LegacyDisclaimerStatus LegacyDisclaimerStatus::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.accepted = r.boolean("accepted"),
            .acceptedAt = r.optDateTime("accepted_at"),
            .disclaimerText = r.string("disclaimer_text")};
}

Json LegacyDisclaimerStatus::toJson() const {
    return Json::object(
        {{"accepted", accepted}, {"accepted_at", acceptedAt}, {"disclaimer_text", disclaimerText}});
}

QString LegacyDisclaimerStatus::toString() const {
    // The full wording of the terms goes into this text, which can therefore be long.
    return comptaRecordText("LegacyDisclaimerStatus", {{"accepted", accepted ? u"true"_s : u"false"_s},
                                                       {"acceptedAt", comptaOptText(acceptedAt)},
                                                       {"disclaimerText", disclaimerText}});
}

}  // namespace tavik::comptabilite
