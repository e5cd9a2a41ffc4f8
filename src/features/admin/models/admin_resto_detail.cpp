/*
 * Reads a restaurant's detail from JSON and writes it back under the same snake_case keys, with a
 * fromJson and toJson pair for each record. AdminRestoDetail::fromJson is the outermost reader: it
 * hands the nested objects to the patron, activity and conformity readers, and the activity reader
 * hands the elements of its list to the device reader. The text forms are built from toJson, so a
 * key changed there changes the text too.
 */
#include "features/admin/models/admin_resto_detail.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::admin {

AdminRestoPatron AdminRestoPatron::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers have to follow the declaration order of the members, here and in the
    // readers below; reordering a struct in the header without its reader stops the build.
    return {.nom = r.string("nom"), .email = r.optString("email")};
}

Json AdminRestoPatron::toJson() const {
    return Json::object({{"nom", nom}, {"email", email}});
}

QString AdminRestoPatron::toString() const {
    return recordText(u"AdminRestoPatron", toJson());
}

AdminRestoDevice AdminRestoDevice::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.nom = r.string("nom"), .type = r.optString("type"), .lastSeen = r.optDateTime("last_seen")};
}

Json AdminRestoDevice::toJson() const {
    return Json::object({{"nom", nom}, {"type", type}, {"last_seen", lastSeen}});
}

QString AdminRestoDevice::toString() const {
    return recordText(u"AdminRestoDevice", toJson());
}

AdminRestoActivite AdminRestoActivite::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .ca30jEur = r.optNumber("ca_30j_eur"),
        .tickets30j = r.optInteger("tickets_30j"),
        .derniereConnexionAt = r.optDateTime("derniere_connexion_at"),
        .devices = r.list("devices", AdminRestoDevice::fromJson),
    };
}

Json AdminRestoActivite::toJson() const {
    return Json::object({
        {"ca_30j_eur", ca30jEur},
        {"tickets_30j", tickets30j},
        {"derniere_connexion_at", derniereConnexionAt},
        {"devices", devices},
    });
}

QString AdminRestoActivite::toString() const {
    // Two keys are given the member's own spelling for the text form; the other keys are passed to
    // recordText without one.
    return recordText(u"AdminRestoActivite", toJson(),
                      {{"ca_30j_eur", u"ca30jEur"}, {"tickets_30j", u"tickets30j"}});
}

AdminRestoConformite AdminRestoConformite::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .chaineIntegre = r.optBool("chaine_integre"),
        .dernierBlocSha = r.optString("dernier_bloc_sha"),
        .derniereArchiveAt = r.optDateTime("derniere_archive_at"),
        .derniereVerifAt = r.optDateTime("derniere_verif_at"),
    };
}

Json AdminRestoConformite::toJson() const {
    // The optional itself is handed over, so a chain that was never verified is not flattened into
    // false.
    return Json::object({
        {"chaine_integre", chaineIntegre},
        {"dernier_bloc_sha", dernierBlocSha},
        {"derniere_archive_at", derniereArchiveAt},
        {"derniere_verif_at", derniereVerifAt},
    });
}

QString AdminRestoConformite::toString() const {
    return recordText(u"AdminRestoConformite", toJson());
}

AdminRestoDetail AdminRestoDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    // The patron is read as an optional record, while activity and conformity are read into plain
    // members; what may be unknown about those two is optional inside them.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .siret = r.optString("siret"),
        .idGroupe = r.optString("id_groupe"),
        .groupeNom = r.optString("groupe_nom"),
        .patron = r.optRecord("patron", AdminRestoPatron::fromJson),
        .activite = r.record("activite", AdminRestoActivite::fromJson),
        .conformite = r.record("conformite", AdminRestoConformite::fromJson),
    };
}

Json AdminRestoDetail::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"siret", siret},
        {"id_groupe", idGroupe},
        {"groupe_nom", groupeNom},
        {"patron", patron},
        {"activite", activite},
        {"conformite", conformite},
    });
}

QString AdminRestoDetail::toString() const {
    return recordText(u"AdminRestoDetail", toJson());
}

}  // namespace tavik::admin
