/*
 * Reads the bank product and its two nested records from JSON, writes them back under the same
 * keys, and gives them their text and hash. The texts are made from toJson, so a field added there
 * also shows up in toString. The hashes list their fields by hand and have to follow the structs
 * separately.
 */
#include "features/staff/stocks/models/banque_produit.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::stocks {

BanqueProduitTvaAchat BanqueProduitTvaAchat::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .taux = r.number("taux"), .libelle = r.optString("libelle")};
}

Json BanqueProduitTvaAchat::toJson() const {
    return Json::object({{"id", id}, {"taux", taux}, {"libelle", libelle}});
}

QString BanqueProduitTvaAchat::toString() const {
    return recordText(u"BanqueProduitTvaAchat", toJson());
}

BanqueProduitLigneCompteAchat BanqueProduitLigneCompteAchat::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .numero = r.string("numero"), .libelle = r.string("libelle")};
}

Json BanqueProduitLigneCompteAchat::toJson() const {
    return Json::object({{"id", id}, {"numero", numero}, {"libelle", libelle}});
}

QString BanqueProduitLigneCompteAchat::toString() const {
    return recordText(u"BanqueProduitLigneCompteAchat", toJson());
}

BanqueProduit BanqueProduit::fromJson(JsonView json) {
    const JsonReader r(json);
    // The suggested ids and the nested records are read independently: an id may come without its
    // record, and nothing here checks that the two agree.
    return {
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .unite = r.string("unite"),
        .marque = r.optString("marque"),
        .type = r.optString("type"),
        .idTvaAchatSuggere = r.optString("id_tva_achat_suggere"),
        .tvaAchat = r.optRecord("tva_achat", &BanqueProduitTvaAchat::fromJson),
        .idLigneCompteAchatSuggere = r.optString("id_ligne_compte_achat_suggere"),
        .ligneCompteAchat = r.optRecord("ligne_compte_achat", &BanqueProduitLigneCompteAchat::fromJson),
    };
}

Json BanqueProduit::toJson() const {
    // The keys must stay the same as those fromJson reads, or a written product would not read
    // back equal.
    return Json::object({
        {"id", id},
        {"libelle", libelle},
        {"unite", unite},
        {"marque", marque},
        {"type", type},
        {"id_tva_achat_suggere", idTvaAchatSuggere},
        {"tva_achat", tvaAchat},
        {"id_ligne_compte_achat_suggere", idLigneCompteAchatSuggere},
        {"ligne_compte_achat", ligneCompteAchat},
    });
}

QString BanqueProduit::toString() const {
    return recordText(u"BanqueProduit", toJson());
}

size_t qHash(const BanqueProduitTvaAchat& v, size_t seed) {
    // An absent label hashes like an empty one although the two compare unequal. That costs a
    // collision at most, since equal values still hash alike.
    return qHashMulti(seed, v.id, v.taux, v.libelle.value_or(QString()));
}

size_t qHash(const BanqueProduitLigneCompteAchat& v, size_t seed) {
    return qHashMulti(seed, v.id, v.numero, v.libelle);
}

size_t qHash(const BanqueProduit& v, size_t seed) {
    size_t h =
        qHashMulti(seed, v.id, v.libelle, v.unite, v.marque.value_or(QString()), v.type.value_or(QString()),
                   v.idTvaAchatSuggere.value_or(QString()), v.idLigneCompteAchatSuggere.value_or(QString()));
    // The running hash is passed as the seed, so the nested record is mixed with the fields before
    // it. An absent record leaves the hash unchanged.
    if (v.tvaAchat) {
        h = qHash(*v.tvaAchat, h);
    }
    if (v.ligneCompteAchat) {
        h = qHash(*v.ligneCompteAchat, h);
    }
    return h;
}

}  // namespace tavik::stocks
