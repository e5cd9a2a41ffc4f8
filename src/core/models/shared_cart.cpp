#include "core/models/shared_cart.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

ComponentsSharedResp ComponentsSharedResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .sectionComponentId = r.stringOr("section_component_id"),
        .inventoryItemId = r.stringOr("inventory_item_id"),
        .nom = r.stringOr("nom"),
        .quantite = r.integerOr("quantite", 0),
        .prixUnitaire = r.numberOr("prix_unitaire", 0),
        .total = r.numberOr("total", 0),
    };
}

Json ComponentsSharedResp::toJson() const {
    return Json::object({
        {"section_component_id", sectionComponentId},
        {"inventory_item_id", inventoryItemId},
        {"nom", nom},
        {"quantite", quantite},
        {"prix_unitaire", prixUnitaire},
        {"total", total},
    });
}

Extras Extras::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .menuPrixExtra = r.numberOr("menu_prix_extra", 0),
        .componentsExtra = r.numberOr("components_extra", 0),
        .totalExtra = r.numberOr("total_extra", 0),
    };
}

Json Extras::toJson() const {
    return Json::object({
        {"menu_prix_extra", menuPrixExtra},
        {"components_extra", componentsExtra},
        {"total_extra", totalExtra},
    });
}

Choix Choix::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .contenirId = r.stringOr("contenir_id"),
        .produitId = r.stringOr("produit_id"),
        .nom = r.stringOr("nom"),
        .description = r.stringOr("description"),
        .remarques = r.stringOr("remarques"),
        .tauxTva = r.numberOr("taux_tva", 0),
        .prixCatalogueTtc = r.numberOr("prix_catalogue_ttc", 0),
        .prixMenuPartTtc = r.numberOr("prix_menu_part_ttc", 0),
        .extras = r.optRecord("extras", &Extras::fromJson).value_or(Extras{}),
        .totalTtc = r.numberOr("total_ttc", 0),
        .components = r.listOrEmpty("components", &ComponentsSharedResp::fromJson),
    };
}

Json Choix::toJson() const {
    return Json::object({
        {"contenir_id", contenirId},
        {"produit_id", produitId},
        {"nom", nom},
        {"description", description},
        {"remarques", remarques},
        {"taux_tva", tauxTva},
        {"prix_catalogue_ttc", prixCatalogueTtc},
        {"prix_menu_part_ttc", prixMenuPartTtc},
        {"extras", extras},
        {"total_ttc", totalTtc},
        {"components", components},
    });
}

SectionsSharedResp SectionsSharedResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .sectionId = r.stringOr("section_id"),
        .nom = r.stringOr("nom"),
        .minChoix = r.integerOr("min_choix", 0),
        .maxChoix = r.integerOr("max_choix", 0),
        .choix = r.listOrEmpty("choix", &Choix::fromJson),
    };
}

Json SectionsSharedResp::toJson() const {
    return Json::object({
        {"section_id", sectionId},
        {"nom", nom},
        {"min_choix", minChoix},
        {"max_choix", maxChoix},
        {"choix", choix},
    });
}

template struct OrderLine<ComponentsSharedResp, SectionsSharedResp>;
template struct PayerSection<Items>;

SharedCartResp SharedCartResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .total = r.stringOr("total"),
        .sections = r.listOrEmpty("sections", &SharedCartSection::fromJson),
        .depositCreditRemaining = r.numberOr("deposit_credit_remaining", 0),
    };
}

Json SharedCartResp::toJson() const {
    return Json::object({
        {"total", total},
        {"sections", sections},
        {"deposit_credit_remaining", depositCreditRemaining},
    });
}

QString ComponentsSharedResp::toString() const {
    return recordText(u"ComponentsSharedResp", toJson());
}

QString Extras::toString() const {
    return recordText(u"Extras", toJson());
}

QString Choix::toString() const {
    return recordText(u"Choix", toJson());
}

QString SectionsSharedResp::toString() const {
    return recordText(u"SectionsSharedResp", toJson());
}

QString SharedCartResp::toString() const {
    return recordText(u"SharedCartResp", toJson());
}

}  // namespace tavik
