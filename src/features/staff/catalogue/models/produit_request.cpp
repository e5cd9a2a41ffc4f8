#include "features/staff/catalogue/models/produit_request.h"

#include "core/models/record_text.h"

namespace tavik::catalogue {

ProductComponentRequest ProductComponentRequest::fromDetail(const ProductComponentDetail& detail) {
    return {
        .libelle = detail.libelle,
        .inventoryItemId = detail.inventoryItemId,
        .prixUnitaire = detail.prixUnitaire,
        .quantite = detail.quantite,
        .unite = detail.unite,
    };
}

Json ProductComponentRequest::toJson() const {
    return Json::object({{"libelle", libelle},
                         {"inventory_item_id", inventoryItemId},
                         {"prix_unitaire", prixUnitaire},
                         {"quantite", quantite},
                         {"unite", unite}});
}

QString ProductComponentRequest::toString() const {
    return recordText(u"ProductComponentRequest", toJson());
}

SectionComponentRequest SectionComponentRequest::fromDetail(const SectionComponentDetail& detail) {
    SectionComponentRequest out{
        .nom = detail.nom, .quantiteMax = detail.quantiteMax, .quantiteMin = detail.quantiteMin};
    for (const ProductComponentDetail& c : detail.components) {
        out.components.append(ProductComponentRequest::fromDetail(c));
    }
    return out;
}

Json SectionComponentRequest::toJson() const {
    return Json::object({{"nom", nom},
                         {"quantite_max", quantiteMax},
                         {"quantite_min", quantiteMin},
                         {"components", components}});
}

QString SectionComponentRequest::toString() const {
    return recordText(u"SectionComponentRequest", toJson());
}

Json ProduitRequest::toJson() const {
    return Json::object({{"nom", nom},
                         {"description", description},
                         {"prix", prix},
                         {"hh_prix", hhPrix},
                         {"is_happy_hour", isHappyHour},
                         {"id_resto", idResto},
                         {"id_tva", idTva},
                         {"id_tva_emporter", idTvaEmporter},
                         {"id_ligne_compte", idLigneCompte},
                         {"id_categorie", idCategorie},
                         {"ids_prep_station", idsPrepStation},
                         {"ids_allergene", idsAllergene},
                         {"temps_preparation", tempsPreparation},
                         {"temps_cuisson", tempsCuisson},
                         {"path_image", pathImage},
                         {"disponible", disponible},
                         {"cuisine", cuisine},
                         {"est_personnalisable", estPersonnalisable},
                         {"type_vente", wireText(typeVente)},
                         {"catalog_visibility", wireText(catalogVisibility)},
                         {"section_components", sectionComponents}});
}

QString ProduitRequest::toString() const {
    return recordText(u"ProduitRequest", toJson());
}

}  // namespace tavik::catalogue
