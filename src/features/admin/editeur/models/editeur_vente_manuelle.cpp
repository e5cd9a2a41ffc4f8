#include "features/admin/editeur/models/editeur_vente_manuelle.h"

#include "features/admin/editeur/models/editeur_json.h"

#include "core/utils/json_reader.h"

#include <QHash>

namespace tavik::editeur {

namespace {

Json texteOuNullVente(const std::optional<QString>& texte) {
    return texte ? Json(*texte) : Json();
}

// A JSON number read as an integer, its fraction dropped; 0 when absent.
qint64 entierVente(const JsonReader& r, std::string_view key) {
    return r.isAbsent(key) ? 0 : static_cast<qint64>(r.number(key));
}

}  // namespace

EditeurVenteManuelle EditeurVenteManuelle::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurVenteManuelle v;
    v.id = r.string("id");
    v.dateEncaissement = editeurDateRequise(r, "date_encaissement");
    v.libelle = r.string("libelle");
    v.clientPays = r.string("client_pays");
    v.montantHt = editeurMontantFromJson(r["montant_ht"]);
    v.montantTva = editeurMontantFromJson(r["montant_tva"]);
    v.devise = r.string("devise");
    v.mecanisme = editeurEnumRequis<EditeurMecanismeVente>(r, "mecanisme");
    v.createdAt = r.dateTime("created_at");
    v.updatedAt = r.dateTime("updated_at");
    v.estAvoir = r.isAbsent("est_avoir") ? false : r.boolean("est_avoir");
    v.dateFacture = editeurDateOptionnelle(r, "date_facture");
    v.numeroFacture = r.optString("numero_facture");
    v.clientNom = r.optString("client_nom");
    v.clientTvaIntra = r.optString("client_tva_intra");
    v.taux = editeurMontantNullableFromJson(r["taux"]);
    v.pieceStorageKey = r.optString("piece_storage_key");
    v.pieceNomOrigine = r.optString("piece_nom_origine");
    v.notes = r.optString("notes");
    return v;
}

Json EditeurVenteManuelle::toJson() const {
    return Json::object({{"id", id},
                         {"date_encaissement", editeurDateNullableToJson(dateEncaissement)},
                         {"libelle", libelle},
                         {"client_pays", clientPays},
                         {"montant_ht", montantHt},
                         {"montant_tva", montantTva},
                         {"devise", devise},
                         {"mecanisme", editeurWire(mecanisme)},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"est_avoir", estAvoir},
                         {"date_facture", editeurDateNullableToJson(dateFacture)},
                         {"numero_facture", texteOuNullVente(numeroFacture)},
                         {"client_nom", texteOuNullVente(clientNom)},
                         {"client_tva_intra", texteOuNullVente(clientTvaIntra)},
                         {"taux", texteOuNullVente(taux)},
                         {"piece_storage_key", texteOuNullVente(pieceStorageKey)},
                         {"piece_nom_origine", texteOuNullVente(pieceNomOrigine)},
                         {"notes", texteOuNullVente(notes)}});
}

EditeurVenteManuelleListe EditeurVenteManuelleListe::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurVenteManuelleListe l;
    l.items = r.listOrEmpty("items", &EditeurVenteManuelle::fromJson);
    l.total = entierVente(r, "total");
    l.offset = entierVente(r, "offset");
    l.limit = entierVente(r, "limit");
    l.totalHt = editeurMontantFromJson(r["total_ht"]);
    l.totalTva = editeurMontantFromJson(r["total_tva"]);
    return l;
}

EditeurVenteManuellePeriode EditeurVenteManuellePeriode::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id"),
            r.string("libelle"),
            editeurDateRequise(r, "date_debut"),
            editeurDateRequise(r, "date_fin"),
            r.string("statut"),
            r.boolean("est_figee")};
}

Json EditeurVenteManuellePeriode::toJson() const {
    return Json::object({{"id", id},
                         {"libelle", libelle},
                         {"date_debut", editeurDateNullableToJson(dateDebut)},
                         {"date_fin", editeurDateNullableToJson(dateFin)},
                         {"statut", statut},
                         {"est_figee", estFigee}});
}

QList<EditeurAvertissement> EditeurVenteManuelleDetail::critiques() const {
    QList<EditeurAvertissement> r;
    for (const EditeurAvertissement& a : avertissements) {
        if (a.estCritique()) {
            r.append(a);
        }
    }
    return r;
}

EditeurVenteManuelleDetail EditeurVenteManuelleDetail::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.record("vente", &EditeurVenteManuelle::fromJson),
            r.optRecord("periode", &EditeurVenteManuellePeriode::fromJson),
            r.listOrEmpty("avertissements", &EditeurAvertissement::fromJson)};
}

EditeurVentesManuellesFiltre EditeurVentesManuellesFiltre::copyWith(qint64 nouvelOffset,
                                                                    const Copie& changement) const {
    EditeurVentesManuellesFiltre f = *this;
    f.offset = nouvelOffset;
    if (changement.q) {
        f.q = *changement.q;
    }
    if (changement.mecanisme) {
        f.mecanisme = *changement.mecanisme;
    }
    if (changement.estAvoir) {
        f.estAvoir = *changement.estAvoir;
    }
    return f;
}

bool EditeurVentesManuellesFiltre::aUnFiltre() const {
    return (q && !q->trimmed().isEmpty()) || mecanisme.has_value() || estAvoir.has_value();
}

size_t qHash(const EditeurVentesManuellesFiltre& f, size_t seed) {
    return qHashMulti(seed, f.q.value_or(QString()), f.q.has_value(),
                      f.mecanisme ? static_cast<int>(*f.mecanisme) : -1,
                      f.estAvoir ? static_cast<int>(*f.estAvoir) : -1, f.offset);
}

}  // namespace tavik::editeur
