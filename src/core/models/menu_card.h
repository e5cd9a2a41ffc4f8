#pragma once

// The restaurant's card as the server sends it to every screen that lists it (the staff
// catalogue, the guest pages): categories holding their rows, a row being a product or a menu
// with its embedded menu sections or customisation sections, its components and its allergens.
// One reader for all of them, so that a screen cannot accept a card another refuses.
//
// Reading is strict: a required key missing, null or of the wrong JSON type, a price sent as text
// or a date that does not read fails the whole answer with JsonReadError; a missing or null list
// is empty; keys not listed are ignored. The four nested lists keep camel-case keys on the wire
// ("sectionsMenu", "sectionsProduit", "produitsMenu", "componentsProduit").
//
// Each screen family knows these records under its own names, which start their text form and
// their hash: it passes them as `Names` (see MenuCardNames) and aliases the instances.

#include "core/models/record_text.h"
#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <concepts>
#include <optional>

namespace tavik {

// The names a family gives the card's records: `category`, `item`, `menuSection`, `menuProduct`,
// `section`, `component` and `allergene`, each a QStringView. A family that reads only some
// records (the till reads its allergens this way) names only those and the ones they hold.
template <class N>
concept MenuCardNames = requires {
    { N::allergene } -> std::convertible_to<QStringView>;
};

// An allergen of the server's reference list; its name's key is the English "name".
template <class Names>
struct CardAllergene {
    // The family's names, and the one that starts this record's text form and hash.
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::allergene;
    QString id{};
    QString name{};
    std::optional<QString> description{};

    static CardAllergene fromJson(JsonView json) {
        const JsonReader r(json);
        return {.id = r.string("id"), .name = r.string("name"), .description = r.optString("description")};
    }
    Json toJson() const { return Json::object({{"id", id}, {"name", name}, {"description", description}}); }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardAllergene&) const = default;
};

// One component of a customisation section: an inventory article, the quantity taken from stock
// for each product ordered and the supplement charged when it is picked.
template <class Names>
struct CardProductComponent {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::component;
    QString id{};
    QString inventoryItemId{};
    std::optional<QString> nom{};
    double quantite = 0;
    // Extra price of one component, in euros.
    double prixUnitaire = 0;

    static CardProductComponent fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .inventoryItemId = r.string("inventory_item_id"),
            .nom = r.optString("nom"),
            .quantite = r.number("quantite"),
            .prixUnitaire = r.number("prix_unitaire"),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"inventory_item_id", inventoryItemId},
                             {"nom", nom},
                             {"quantite", quantite},
                             {"prix_unitaire", prixUnitaire}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardProductComponent&) const = default;
};

// A customisation section of a product (a choice of sauces...); its bounds stay absent when not
// sent: no default here.
template <class Names>
struct CardSectionComponent {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::section;
    QString id{};
    QString nom{};
    std::optional<qint64> quantiteMax{};
    std::optional<qint64> quantiteMin{};
    QList<CardProductComponent<Names>> componentsProduit{};

    static CardSectionComponent fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .nom = r.string("nom"),
            .quantiteMax = r.optInteger("quantite_max"),
            .quantiteMin = r.optInteger("quantite_min"),
            .componentsProduit = r.listOrEmpty("componentsProduit", &CardProductComponent<Names>::fromJson),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"nom", nom},
                             {"quantite_max", quantiteMax},
                             {"quantite_min", quantiteMin},
                             {"componentsProduit", componentsProduit}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardSectionComponent&) const = default;
};

// A product offered in a menu section: its picture's key is "image", and its flags "cuisine",
// "disponible" and "est_personnalisable" are required, unlike a row's.
template <class Names>
struct CardMenuProduct {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::menuProduct;
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    double prix = 0;
    std::optional<QString> idTva{};
    std::optional<QString> idLigneCompte{};
    std::optional<QString> image{};
    bool cuisine = false;
    bool disponible = false;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool estPersonnalisable = false;
    // Charged when this product is picked in the menu.
    std::optional<double> prixExtra{};
    QList<CardAllergene<Names>> allergenes{};
    QList<CardSectionComponent<Names>> sectionsProduit{};

    static CardMenuProduct fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .nom = r.string("nom"),
            .description = r.optString("description"),
            .prix = r.number("prix"),
            .idTva = r.optString("id_tva"),
            .idLigneCompte = r.optString("id_ligne_compte"),
            .image = r.optString("image"),
            .cuisine = r.boolean("cuisine"),
            .disponible = r.boolean("disponible"),
            .idResto = r.string("id_resto"),
            .createdAt = r.dateTime("created_at"),
            .updatedAt = r.dateTime("updated_at"),
            .estPersonnalisable = r.boolean("est_personnalisable"),
            .prixExtra = r.optNumber("prix_extra"),
            .allergenes = r.listOrEmpty("allergenes", &CardAllergene<Names>::fromJson),
            .sectionsProduit = r.listOrEmpty("sectionsProduit", &CardSectionComponent<Names>::fromJson),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"nom", nom},
                             {"description", description},
                             {"prix", prix},
                             {"id_tva", idTva},
                             {"id_ligne_compte", idLigneCompte},
                             {"image", image},
                             {"cuisine", cuisine},
                             {"disponible", disponible},
                             {"id_resto", idResto},
                             {"created_at", createdAt},
                             {"updated_at", updatedAt},
                             {"est_personnalisable", estPersonnalisable},
                             {"prix_extra", prixExtra},
                             {"allergenes", allergenes},
                             {"sectionsProduit", sectionsProduit}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardMenuProduct&) const = default;
};

// One section of a menu (the starter...), with the bounds of the guest's choice.
template <class Names>
struct CardMenuSection {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::menuSection;
    QString id{};
    QString nom{};
    qint64 maxChoix = 0;
    qint64 minChoix = 0;
    std::optional<QString> description{};
    qint64 ordre = 0;
    QString idMenu{};
    QList<CardMenuProduct<Names>> produitsMenu{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    static CardMenuSection fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .nom = r.string("nom"),
            .maxChoix = r.integer("max_choix"),
            .minChoix = r.integer("min_choix"),
            .description = r.optString("description"),
            .ordre = r.integer("ordre"),
            .idMenu = r.string("id_menu"),
            .produitsMenu = r.listOrEmpty("produitsMenu", &CardMenuProduct<Names>::fromJson),
            .createdAt = r.dateTime("created_at"),
            .updatedAt = r.dateTime("updated_at"),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"nom", nom},
                             {"max_choix", maxChoix},
                             {"min_choix", minChoix},
                             {"description", description},
                             {"ordre", ordre},
                             {"id_menu", idMenu},
                             {"produitsMenu", produitsMenu},
                             {"created_at", createdAt},
                             {"updated_at", updatedAt}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardMenuSection&) const = default;
};

// One row of the card: a product, or a menu when `isMenu`.
template <class Names>
struct CardItem {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::item;
    QString id{};
    QString nom{};
    std::optional<QString> description{};
    // Sale price including VAT, in euros.
    double prix = 0;
    std::optional<QString> pathImage{};
    // An unavailable item is shown nowhere to customers and cannot be ordered.
    bool disponible = false;
    QString idResto{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool isMenu = false;
    std::optional<QString> idTva{};
    std::optional<QString> idLigneCompte{};
    // Prepared in the kitchen (true) or at the bar (false).
    bool cuisine = false;
    bool estPersonnalisable = false;
    QList<CardAllergene<Names>> allergenes{};
    bool isHappyHour = false;
    std::optional<double> hhPrix{};
    // Seconds.
    std::optional<qint64> tempsPreparation{};
    std::optional<qint64> tempsCuisson{};
    QList<CardMenuSection<Names>> sectionsMenu{};
    QList<CardSectionComponent<Names>> sectionsProduit{};

    static CardItem fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .nom = r.string("nom"),
            .description = r.optString("description"),
            .prix = r.number("prix"),
            .pathImage = r.optString("path_image"),
            .disponible = r.boolean("disponible"),
            .idResto = r.string("id_resto"),
            .createdAt = r.dateTime("created_at"),
            .updatedAt = r.dateTime("updated_at"),
            .isMenu = r.boolean("is_menu"),
            .idTva = r.optString("id_tva"),
            .idLigneCompte = r.optString("id_ligne_compte"),
            .cuisine = r.boolOr("cuisine", false),
            .estPersonnalisable = r.boolOr("est_personnalisable", false),
            .allergenes = r.listOrEmpty("allergenes", &CardAllergene<Names>::fromJson),
            .isHappyHour = r.boolOr("is_happy_hour", false),
            .hhPrix = r.optNumber("hh_prix"),
            .tempsPreparation = r.optInteger("temps_preparation"),
            .tempsCuisson = r.optInteger("temps_cuisson"),
            .sectionsMenu = r.listOrEmpty("sectionsMenu", &CardMenuSection<Names>::fromJson),
            .sectionsProduit = r.listOrEmpty("sectionsProduit", &CardSectionComponent<Names>::fromJson),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"nom", nom},
                             {"description", description},
                             {"prix", prix},
                             {"path_image", pathImage},
                             {"disponible", disponible},
                             {"id_resto", idResto},
                             {"created_at", createdAt},
                             {"updated_at", updatedAt},
                             {"is_menu", isMenu},
                             {"id_tva", idTva},
                             {"id_ligne_compte", idLigneCompte},
                             {"cuisine", cuisine},
                             {"est_personnalisable", estPersonnalisable},
                             {"allergenes", allergenes},
                             {"is_happy_hour", isHappyHour},
                             {"hh_prix", hhPrix},
                             {"temps_preparation", tempsPreparation},
                             {"temps_cuisson", tempsCuisson},
                             {"sectionsMenu", sectionsMenu},
                             {"sectionsProduit", sectionsProduit}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardItem&) const = default;
};

// A category of the card with its rows, in the server's order (or without, in a category list).
template <class Names>
struct CardCategory {
    using CardNames = Names;
    static constexpr QStringView kCardRecordName = Names::category;
    QString id{};
    // The category's name.
    QString libelle{};
    std::optional<QString> description{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    QList<CardItem<Names>> items{};

    static CardCategory fromJson(JsonView json) {
        const JsonReader r(json);
        return {
            .id = r.string("id"),
            .libelle = r.string("libelle"),
            .description = r.optString("description"),
            .createdAt = r.dateTime("created_at"),
            .updatedAt = r.dateTime("updated_at"),
            .items = r.listOrEmpty("items", &CardItem<Names>::fromJson),
        };
    }
    Json toJson() const {
        return Json::object({{"id", id},
                             {"libelle", libelle},
                             {"description", description},
                             {"created_at", createdAt},
                             {"updated_at", updatedAt},
                             {"items", items}});
    }
    QString toString() const { return recordText(kCardRecordName, toJson()); }
    bool operator==(const CardCategory&) const = default;
};

// A record of the card, of any family.
template <class R>
concept MenuCardRecord = MenuCardNames<typename R::CardNames> && requires(const R& record) {
    { R::kCardRecordName } -> std::convertible_to<QStringView>;
    { record.toJson() } -> std::same_as<Json>;
};

// Equal records hash alike: the hash is the record's name (its family's) and its JSON form.
template <MenuCardRecord R>
size_t qHash(const R& record, size_t seed = 0) {
    return recordHash(R::kCardRecordName, record.toJson(), seed);
}

}  // namespace tavik
