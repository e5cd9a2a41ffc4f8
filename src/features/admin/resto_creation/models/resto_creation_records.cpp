/*
 * Converts the wizard's records to JSON, reads the server's answer back from it, and derives each
 * record's text form and hash from that same JSON. A field added to a toJson therefore reaches the
 * text and the hash as well. Equality takes another path, the defaulted member-wise comparison, so
 * it also sees fields that toJson leaves out.
 */
#include "features/admin/resto_creation/models/resto_creation_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

// Writes all twelve keys, empty texts included; restoCreationBody starts from this full object and
// drops the blanks itself.
Json WizardRestoInput::toJson() const {
    return Json::object({
        {"nom", nom},
        {"adresse", adresse},
        {"code_postal", codePostal},
        {"ville", ville},
        {"telephone", telephone},
        {"email", email},
        {"siret", siret},
        {"siren", siren},
        {"forme_juridique", formeJuridique},
        {"rcs", rcs},
        {"capital", capital},
        {"tva_intra", tvaIntra},
    });
}

QString WizardRestoInput::toString() const {
    return recordText(u"WizardRestoInput", toJson());
}

Json WizardPatronInput::toJson() const {
    return Json::object({{"first_name", firstName}, {"last_name", lastName}, {"email", email}});
}

QString WizardPatronInput::toString() const {
    return recordText(u"WizardPatronInput", toJson());
}

Json CreateRestoWizardRequest::toJson() const {
    Json json = Json::object({{"resto", resto}, {"patron", patron}});
    // Tests presence only: an idGroupe holding "  " is still written here, whereas
    // restoCreationBody leaves it out.
    if (idGroupe) {
        json.set("id_groupe", Json(*idGroupe));
    }
    return json;
}

QString CreateRestoWizardRequest::toString() const {
    return recordText(u"CreateRestoWizardRequest", toJson());
}

CreateRestoWizardResponse CreateRestoWizardResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the declaration order of the struct's fields, so moving
    // a field there means moving it here.
    return {
        .restoId = r.string("resto_id"),
        .patronId = r.string("patron_id"),
        .patronEmail = r.string("patron_email"),
        .patronTemporaryPassword = r.string("patron_temporary_password"),
    };
}

Json CreateRestoWizardResponse::toJson() const {
    return Json::object({
        {"resto_id", restoId},
        {"patron_id", patronId},
        {"patron_email", patronEmail},
        {"patron_temporary_password", patronTemporaryPassword},
    });
}

QString CreateRestoWizardResponse::toString() const {
    return recordText(u"CreateRestoWizardResponse", toJson());
}

// Equal records give equal JSON and so equal hashes, which hashed containers need to agree with
// ==.
size_t qHash(const WizardRestoInput& value, size_t seed) {
    return recordHash(u"WizardRestoInput", value.toJson(), seed);
}

size_t qHash(const WizardPatronInput& value, size_t seed) {
    return recordHash(u"WizardPatronInput", value.toJson(), seed);
}

size_t qHash(const CreateRestoWizardRequest& value, size_t seed) {
    return recordHash(u"CreateRestoWizardRequest", value.toJson(), seed);
}

size_t qHash(const CreateRestoWizardResponse& value, size_t seed) {
    return recordHash(u"CreateRestoWizardResponse", value.toJson(), seed);
}

}  // namespace tavik::admin
