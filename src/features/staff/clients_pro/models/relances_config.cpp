/*
 * Looks up the settings of one reminder level in a flat record, and carries the whole record to
 * and from JSON. The four lookups each switch on the level and return the field that belongs to
 * it. fromJson and toJson use the same keys, so a key changed in one must change in the other.
 * toString and qHash work from the result of toJson, so the JSON form also decides what is printed
 * and hashed.
 */
#include "features/staff/clients_pro/models/relances_config.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::clients_pro {

// Reads the level's own switch and does not look at relancesActives: with relancesActives false
// and amiableActive true, relanceAmiable still gives true. A caller that wants the master switch
// to count must test it as well.
bool RelancesConfig::active(NiveauRelance niveau) const {
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            return amiableActive;
        case NiveauRelance::relanceFerme:
            return fermeActive;
        case NiveauRelance::miseEnDemeure:
            return miseEnDemeureActive;
    }
    return false;
}

// Returns the stored number of days as it is, with no bounds applied. The 0 after the switch, for
// a value that matches no case, looks the same as a stored 0.
qint64 RelancesConfig::delai(NiveauRelance niveau) const {
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            return delaiRelanceAmiableJours;
        case NiveauRelance::relanceFerme:
            return delaiRelanceFermeJours;
        case NiveauRelance::miseEnDemeure:
            return delaiMiseEnDemeureJours;
    }
    return 0;
}

// An empty result means either that the level has no subject stored or that no case matched; the
// caller cannot tell the two apart.
std::optional<QString> RelancesConfig::templateObjet(NiveauRelance niveau) const {
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            return templateAmiableObjet;
        case NiveauRelance::relanceFerme:
            return templateFermeObjet;
        case NiveauRelance::miseEnDemeure:
            return templateMiseEnDemeureObjet;
    }
    return std::nullopt;
}

std::optional<QString> RelancesConfig::templateCorps(NiveauRelance niveau) const {
    switch (niveau) {
        case NiveauRelance::relanceAmiable:
            return templateAmiableCorps;
        case NiveauRelance::relanceFerme:
            return templateFermeCorps;
        case NiveauRelance::miseEnDemeure:
            return templateMiseEnDemeureCorps;
    }
    return std::nullopt;
}

RelancesConfig RelancesConfig::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // field moved in the header has to move here too.
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .relancesActives = r.boolean("relances_actives"),
        .delaiRelanceAmiableJours = r.integer("delai_relance_amiable_jours"),
        .delaiRelanceFermeJours = r.integer("delai_relance_ferme_jours"),
        .delaiMiseEnDemeureJours = r.integer("delai_mise_en_demeure_jours"),
        .amiableActive = r.boolean("amiable_active"),
        .fermeActive = r.boolean("ferme_active"),
        .miseEnDemeureActive = r.boolean("mise_en_demeure_active"),
        .templateAmiableObjet = r.optString("template_amiable_objet"),
        .templateAmiableCorps = r.optString("template_amiable_corps"),
        .templateFermeObjet = r.optString("template_ferme_objet"),
        .templateFermeCorps = r.optString("template_ferme_corps"),
        .templateMiseEnDemeureObjet = r.optString("template_mise_en_demeure_objet"),
        .templateMiseEnDemeureCorps = r.optString("template_mise_en_demeure_corps"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json RelancesConfig::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"relances_actives", relancesActives},
        {"delai_relance_amiable_jours", delaiRelanceAmiableJours},
        {"delai_relance_ferme_jours", delaiRelanceFermeJours},
        {"delai_mise_en_demeure_jours", delaiMiseEnDemeureJours},
        {"amiable_active", amiableActive},
        {"ferme_active", fermeActive},
        {"mise_en_demeure_active", miseEnDemeureActive},
        {"template_amiable_objet", templateAmiableObjet},
        {"template_amiable_corps", templateAmiableCorps},
        {"template_ferme_objet", templateFermeObjet},
        {"template_ferme_corps", templateFermeCorps},
        {"template_mise_en_demeure_objet", templateMiseEnDemeureObjet},
        {"template_mise_en_demeure_corps", templateMiseEnDemeureCorps},
        {"created_at", json::formatInstant(createdAt)},
        {"updated_at", json::formatInstant(updatedAt)},
    });
}

QString RelancesConfig::toString() const {
    return recordText(u"RelancesConfig", toJson());
}

// Hashes the JSON form, while operator== compares the members themselves. A new field left out of
// toJson would count for equality but not for the hash.
size_t qHash(const RelancesConfig& config, size_t seed) {
    return recordHash(u"RelancesConfig", config.toJson(), seed);
}

}  // namespace tavik::clients_pro
