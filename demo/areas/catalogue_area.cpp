// The catalogue: categories, products and menus of a restaurant, with the reference lists the
// product page picks from (VAT rates, account lines, allergens) and the sales account suggested
// for each kind of sale. The till reads the same rows (catalogue_rows).

#include "areas/amount_checks.h"
#include "areas/area_support.h"
#include "areas/catalogue_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <variant>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace catalogue_rows;

namespace {

// One row per product created, whose id is the idempotency key the creation was sent with, so that
// createProduit can find a repeated sending by key.
const QString kProduitCreations = u"produit_creations"_s;
// The order lines. deleteProduit and deleteMenu read them to refuse the removal of anything that
// was already ordered.
const QString kOrderedLines = u"contenir"_s;
// Asked before every write of this area except the availability switch, which has its own
// permission below, so a role can be allowed to mark a dish as sold out without being able to edit
// the card.
const QString kManage = u"products.manage"_s;
const QString kDisponibility = u"products.disponibility"_s;
// The sale types a product may carry. suggestCompteVente has its own table keyed by the same five
// values, so a type added here needs an entry there too, or its suggestion is refused as unknown.
const QStringList kTypesVente{u"BOISSON_ALCOOLISEE"_s, u"BOISSON_NON_ALCOOLISEE"_s, u"NOURRITURE"_s,
                              u"MARCHANDISE"_s, u"AUTRE"_s};
// Shared by products and menus: both forms refuse a value outside this list, a missing one
// included.
const QStringList kVisibilities{u"solo_and_menu"_s, u"only_in_menu"_s, u"only_solo"_s};

// The text of a field, empty when the key is missing, null or not a string. The checks below rely
// on this to treat those cases as one: a number sent as a name, for instance, counts as no name.
QString fieldText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Zero passes, despite the name: 0 and 2.5 are accepted, while -1, a text and a missing value are
// not. The callers use it for component prices and menu extras, where a value that fails is stored
// as 0 instead of being refused.
bool isPositiveAmount(const QJsonValue& value) {
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= 0;
}

// A price of the card: a number, not negative, with two decimals at most (the till's cents).
bool isWholeCount(const QJsonValue& value) {
    // Tests the value and not its notation: 3 and 3.0 pass, while 2.5, -1 and the text "3" do not.
    // The callers read the number with toInteger only after this test.
    return value.isDouble() && value.toDouble() >= 0 && value.toDouble() == std::floor(value.toDouble());
}

// The restaurant a write names: refused unless it is the caller's own.
std::optional<local_http::HttpAnswer> refuseBodyResto(const DemoCall& call, const QJsonObject& body) {
    // The missing field is told apart first, so that it is answered as an error on that field and
    // not as a restaurant that is not the caller's.
    if (fieldText(body, "id_resto"_L1).isEmpty()) {
        return reply::invalid({{u"id_resto"_s, u"Ce champ est requis."_s}});
    }
    return area::refuseOtherResto(call, fieldText(body, "id_resto"_L1));
}

// Whether a line sent to preparation holds the product, alone or inside a menu.
bool lineHoldsProduit(const QJsonObject& line, const QString& produitId) {
    // A line can name its product directly or, for a menu, list the chosen products under its
    // sections. Both places are searched, since a product sold only inside menus counts as ordered
    // too.
    if (fieldText(line, "id_produit"_L1) == produitId) {
        return true;
    }
    // A line without sections yields an empty array here, so the loops are skipped and the answer
    // is false.
    for (const QJsonValue& section : line.value("sections"_L1).toArray()) {
        for (const QJsonValue& produit : section.toObject().value("produits"_L1).toArray()) {
            if (fieldText(produit.toObject(), "id_produit"_L1) == produitId) {
                return true;
            }
        }
    }
    return false;
}

// ---- categories ----

local_http::HttpAnswer listCategories(DemoBackend& backend, const DemoCall& call) {
    // The restaurant comes from the query string. It must be given, and must be the caller's, but
    // no permission is asked: reading the categories takes less than changing them.
    const QString restoId = call.query(u"resto_id"_s);
    if (restoId.isEmpty()) {
        return reply::invalid({{u"resto_id"_s, u"Ce champ est requis."_s}});
    }
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    QJsonArray out;
    for (const QJsonObject& category : categoriesOf(backend.store(), restoId)) {
        out.append(categoryRecord(category));
    }
    return reply::json(out);
}

// Shared by creation and update. The errors of form are gathered and answered together; the
// restaurant and the duplicate name are checked only once the form is right. `selfId` is the
// category being updated, or empty on creation, when there is no row to leave out of the
// comparison.
std::optional<local_http::HttpAnswer> refuseCategoryBody(DemoBackend& backend, const DemoCall& call,
                                                         const QJsonObject& body, const QString& selfId) {
    QList<FieldError> errors;
    area::requireText(body, u"libelle"_s, errors);
    // The description may be left out, null or a text. Any other type is refused here, so the
    // ternaries that store it only have to choose between the text and null.
    if (!body.value("description"_L1).isNull() && !body.value("description"_L1).isString() &&
        !body.value("description"_L1).isUndefined()) {
        errors.append({u"description"_s, u"La description doit être un texte."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (auto refused = refuseBodyResto(call, body)) {
        return refused;
    }
    // Compared trimmed, as it will be stored, and without regard to case: " desserts " clashes
    // with "Desserts".
    const QString libelle = fieldText(body, "libelle"_L1).trimmed();
    for (const QJsonObject& other : categoriesOf(backend.store(), call.who.restoId)) {
        // The category being updated is skipped; otherwise saving it with its name unchanged would
        // be refused as a duplicate of itself.
        if (fieldText(other, "id"_L1) != selfId &&
            fieldText(other, "libelle"_L1).compare(libelle, Qt::CaseInsensitive) == 0) {
            return reply::error(409, u"Une catégorie porte déjà ce nom."_s, u"CATEGORIE_DEJA_EXISTANTE"_s);
        }
    }
    return std::nullopt;
}

// The checks run in this order: permission, form, restaurant, then duplicate name. Nothing is
// written until all have passed.
local_http::HttpAnswer createCategory(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    if (auto refused = refuseCategoryBody(backend, call, body, {})) {
        return *refused;
    }
    const QString now = area::isoTime(backend.now());
    // The new category goes last: its order is the number of categories counted before the
    // insertion, so after 0, 1 and 2 it gets 3. This holds because deleteCategory and
    // reorderCategory keep the orders without gaps. The restaurant stored is the caller's, which
    // the body was checked against.
    const QJsonObject stored = backend.store().insert(
        kCategories, QJsonObject{{u"id"_s, DemoStore::newId(u"cat"_s)},
                                 {u"id_resto"_s, call.who.restoId},
                                 {u"libelle"_s, fieldText(body, "libelle"_L1).trimmed()},
                                 {u"description"_s, body.value("description"_L1).isString()
                                                        ? body.value("description"_L1)
                                                        : QJsonValue(QJsonValue::Null)},
                                 {u"ordre"_s, categoriesOf(backend.store(), call.who.restoId).size()},
                                 {u"created_at"_s, now},
                                 {u"updated_at"_s, now}});
    return reply::json(categoryRecord(stored), 201);
}

// The category named in the path, if it belongs to the caller's restaurant. A category of another
// restaurant gives the same empty result as an unknown id, so both are answered as not found.
std::optional<QJsonObject> categoryOfCaller(DemoBackend& backend, const DemoCall& call) {
    const auto category = backend.store().find(kCategories, call.arg(0));
    if (!category || fieldText(*category, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return category;
}

local_http::HttpAnswer updateCategory(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    // Looked up before the body is read, so an unknown category is reported as such even when the
    // form has errors as well.
    if (!categoryOfCaller(backend, call)) {
        return reply::notFound(u"Catégorie introuvable."_s);
    }
    const QJsonObject body = call.body();
    if (auto refused = refuseCategoryBody(backend, call, body, call.arg(0))) {
        return *refused;
    }
    // Only the fields of the form are merged; the order, the restaurant and the creation time stay
    // as they were. A description left out of the body is written as null, not kept.
    const auto stored =
        backend.store().merge(kCategories, call.arg(0),
                              QJsonObject{{u"libelle"_s, fieldText(body, "libelle"_L1).trimmed()},
                                          {u"description"_s, body.value("description"_L1).isString()
                                                                 ? body.value("description"_L1)
                                                                 : QJsonValue(QJsonValue::Null)},
                                          {u"updated_at"_s, area::isoTime(backend.now())}});
    return reply::json(categoryRecord(*stored));
}

// Writes 0, 1, 2... as the categories' order, in the given order.
void renumberCategories(DemoBackend& backend, const QList<QJsonObject>& categories) {
    // Each row receives its index in the list, whatever order it held before, so the result is
    // free of gaps and duplicates. Only the order is merged, and the update time does not move.
    for (qsizetype i = 0; i < categories.size(); ++i) {
        backend.store().merge(kCategories, fieldText(categories.at(i), "id"_L1),
                              QJsonObject{{u"ordre"_s, i}});
    }
}

// A category is removed only when it is empty, because products and menus refer to it by id and
// both forms require a category that exists.
local_http::HttpAnswer deleteCategory(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    if (!categoryOfCaller(backend, call)) {
        return reply::notFound(u"Catégorie introuvable."_s);
    }
    // Products and menus are stored apart but share the same reference, so both tables have to be
    // empty of this category. Unavailable items count as well, since only the category is looked
    // at.
    if (!backend.store().where(kProduits, u"id_categorie"_s, call.arg(0)).isEmpty() ||
        !backend.store().where(kMenus, u"id_categorie"_s, call.arg(0)).isEmpty()) {
        return reply::error(403, u"Cette catégorie contient des produits ou des menus."_s,
                            u"CATEGORIE_NOT_EMPTY"_s);
    }
    backend.store().remove(kCategories, call.arg(0));
    // Closes the gap left by the removal. Without it, removing 1 from 0, 1, 2 would leave 0 and 2,
    // and the next creation, which takes the count as its order, would get a second 2.
    renumberCategories(backend, categoriesOf(backend.store(), call.who.restoId));
    return reply::noContent();
}

// Moves one category to a position and renumbers all of the restaurant's, since a single move
// shifts the neighbours too.
local_http::HttpAnswer reorderCategory(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    const auto category = categoryOfCaller(backend, call);
    if (!category) {
        return reply::notFound(u"Catégorie introuvable."_s);
    }
    const QJsonValue ordre = call.body().value("ordre"_L1);
    // Refuses a missing position, a negative one and a fraction. A position past the end is not an
    // error: it is brought back to the end below.
    if (!isWholeCount(ordre)) {
        return reply::invalid({{u"ordre"_s, u"La position doit être un entier positif ou nul."_s}});
    }
    QList<QJsonObject> categories = categoriesOf(backend.store(), call.who.restoId);
    // The category is taken out before the position is applied, so `ordre` counts places among the
    // others. Moving A to 1 in A, B, C leaves B, C and then gives B, A, C.
    categories.removeIf([&](const QJsonObject& c) { return fieldText(c, "id"_L1) == call.arg(0); });
    // Caps the position at the end of the shortened list: with two other categories, 9 becomes 2,
    // which is a valid insertion point. Without the cap, insert would be called past the end of
    // the list.
    const qsizetype at = std::min<qsizetype>(ordre.toInteger(), categories.size());
    categories.insert(at, *category);
    renumberCategories(backend, categories);
    // Read again from the store, because `category` was fetched before the renumbering and still
    // holds the old order.
    return reply::json(categoryRecord(*backend.store().find(kCategories, call.arg(0))));
}

// ---- products ----

// The product's customisable sections as stored, each section and component with an id of its own.
std::optional<QJsonArray> storedSections(DemoBackend& backend, const QString& restoId,
                                         const QJsonValue& given, QList<FieldError>& errors) {
    // No sections is a valid answer, given as an empty array. The empty optional is kept for
    // refusals: each return of nullopt follows an error added to `errors`, and produitFromBody
    // relies on that before it dereferences the result.
    if (given.isUndefined() || given.isNull()) {
        return QJsonArray{};
    }
    if (!given.isArray()) {
        errors.append({u"section_components"_s, u"Les sections doivent être une liste."_s});
        return std::nullopt;
    }
    QJsonArray sections;
    // Stops at the first section that is wrong, so at most one error about sections joins those of
    // the rest of the form. The ids are drawn anew on each call, so saving a product gives its
    // sections and components new ids even when they did not change.
    for (const QJsonValue& value : given.toArray()) {
        const QJsonObject section = value.toObject();
        if (fieldText(section, "nom"_L1).trimmed().isEmpty()) {
            errors.append({u"section_components"_s, u"Chaque section doit avoir un nom."_s});
            return std::nullopt;
        }
        const QJsonValue min = section.value("quantite_min"_L1);
        const QJsonValue max = section.value("quantite_max"_L1);
        // Both bounds are required and may be equal: 0 to 1 is an optional choice, 1 to 1 a
        // compulsory one, and 2 to 1 is refused.
        if (!isWholeCount(min) || !isWholeCount(max) || min.toInteger() > max.toInteger()) {
            errors.append({u"section_components"_s,
                           u"La section « %1 » doit avoir un minimum inférieur ou égal à son maximum."_s.arg(
                               fieldText(section, "nom"_L1))});
            return std::nullopt;
        }
        QJsonArray components;
        // A section with no components is accepted: the loop is skipped and an empty list is
        // stored.
        for (const QJsonValue& c : section.value("components"_L1).toArray()) {
            const QJsonObject component = c.toObject();
            const QString itemId = fieldText(component, "inventory_item_id"_L1);
            // An option that draws on no stock article (a cooking degree) is named by its own text.
            const QString libelle = fieldText(component, "libelle"_L1).trimmed();
            // The text names the option only when no stock article is given. When an article is
            // given, the text is ignored and the component is stored without it.
            if (itemId.isEmpty() && !libelle.isEmpty()) {
                // A missing, negative or non-numeric price becomes 0 instead of an error, and a
                // quantity that is missing or not a number becomes 1. Components tied to an
                // article follow the same rule.
                const QJsonValue prix = component.value("prix_unitaire"_L1);
                components.append(
                    QJsonObject{{u"id"_s, DemoStore::newId(u"pc"_s)},
                                {u"inventory_item_id"_s, QJsonValue::Null},
                                {u"libelle"_s, libelle},
                                {u"quantite"_s, component.value("quantite"_L1).toDouble(1)},
                                {u"prix_unitaire"_s, isPositiveAmount(prix) ? prix.toDouble() : 0.0}});
                // Skips the stock lookup, which would refuse an option that has no article.
                continue;
            }
            // The article must exist and belong to the same restaurant; another restaurant's
            // article gets the same message as an unknown one.
            const auto item = backend.store().find(kInventoryItems, itemId);
            if (!item || fieldText(*item, "id_resto"_L1) != restoId) {
                errors.append({u"section_components"_s, u"Article d'inventaire inconnu : %1."_s.arg(itemId)});
                return std::nullopt;
            }
            const QJsonValue prix = component.value("prix_unitaire"_L1);
            components.append(
                QJsonObject{{u"id"_s, DemoStore::newId(u"pc"_s)},
                            {u"inventory_item_id"_s, itemId},
                            {u"quantite"_s, component.value("quantite"_L1).toDouble(1)},
                            {u"prix_unitaire"_s, isPositiveAmount(prix) ? prix.toDouble() : 0.0}});
        }
        sections.append(QJsonObject{{u"id"_s, DemoStore::newId(u"psec"_s)},
                                    {u"nom"_s, fieldText(section, "nom"_L1).trimmed()},
                                    {u"quantite_min"_s, min.toInteger()},
                                    {u"quantite_max"_s, max.toInteger()},
                                    {u"components"_s, components}});
    }
    return sections;
}

// The stored row for a product's body, or the answer that refuses the body.
std::variant<QJsonObject, local_http::HttpAnswer> produitFromBody(DemoBackend& backend,
                                                                  const DemoCall& call) {
    // Builds the whole row from the body, for creation and update alike. A restaurant that is not
    // the caller's is refused at once; the other errors are collected, so that the page can show
    // them all together.
    const QJsonObject body = call.body();
    if (auto refused = refuseBodyResto(call, body)) {
        return *refused;
    }
    const DemoStore& store = backend.store();
    // The prices are the route table's reader's: its refusals come with the form's other errors.
    QList<FieldError> errors = call.amountErrors;
    area::requireText(body, u"nom"_s, errors);
    // The category is required and must be the restaurant's own. An empty or unknown id and
    // another restaurant's category all give the same error.
    const auto category = store.find(kCategories, fieldText(body, "id_categorie"_L1));
    if (!category || fieldText(*category, "id_resto"_L1) != call.who.restoId) {
        errors.append({u"id_categorie"_s, u"Choisissez une catégorie de votre carte."_s});
    }
    // A reference left empty on the page means none.
    const auto reference = [&body](const char* key) {
        // A missing, empty or non-text reference becomes null, so in the checks below isString()
        // means that a reference was really given. The same lambda fills the stored row, which
        // keeps what is checked and what is stored identical.
        const QJsonValue value = body.value(QLatin1StringView(key));
        return value.isString() && !value.toString().isEmpty() ? value : QJsonValue(QJsonValue::Null);
    };
    // Both rates are optional and looked up in the same table, the one for takeaway included. The
    // key doubles as the name of the field in the error, so the page can mark the right input.
    for (const char* key : {"id_tva", "id_tva_emporter"}) {
        if (reference(key).isString() && !store.find(kTva, reference(key).toString())) {
            errors.append({QString::fromLatin1(key), u"Taux de TVA inconnu."_s});
        }
    }
    if (reference("id_ligne_compte").isString() &&
        !store.find(kLignesComptes, reference("id_ligne_compte").toString())) {
        errors.append({u"id_ligne_compte"_s, u"Compte de vente inconnu."_s});
    }
    // A missing type reads as an empty text, which is not in the list, so the field is compulsory
    // without a check of its own. The visibility below works the same way.
    if (!kTypesVente.contains(fieldText(body, "type_vente"_L1))) {
        errors.append({u"type_vente"_s, u"Type de vente inconnu."_s});
    }
    if (!kVisibilities.contains(fieldText(body, "catalog_visibility"_L1))) {
        errors.append({u"catalog_visibility"_s, u"Visibilité inconnue."_s});
    }
    QJsonArray allergenes;
    // Each unknown allergen adds an error of its own, whereas a repeated one is silently dropped:
    // the list a, b, a is stored as a, b, in the order of first appearance.
    for (const QJsonValue& id : body.value("ids_allergene"_L1).toArray()) {
        if (!store.find(kAllergenes, id.toString())) {
            errors.append({u"ids_allergene"_s, u"Allergène inconnu : %1."_s.arg(id.toString())});
        } else if (!allergenes.contains(id)) {
            allergenes.append(id);
        }
    }
    // Called even when earlier checks have failed, so that an error in the sections is reported
    // with the others. It adds to the same list, so it must come before the test on `errors`.
    const std::optional<QJsonArray> sections =
        storedSections(backend, call.who.restoId, body.value("section_components"_L1), errors);
    // Past this point `sections` holds a value, because a refusal by storedSections has always
    // added an error. Moving the dereferences below above this test would break that.
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Only a missing field becomes null; a value that is present is kept as sent, whatever its
    // type.
    const auto optionalValue = [&body](const char* key) {
        const QJsonValue value = body.value(QLatin1StringView(key));
        return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
    };
    // The price arrives from the amount reader in cents and is stored in units: 1250 becomes 12.5.
    // A product with at least one section is customisable even if the body says otherwise. The id
    // and the two timestamps are left out, because creation and update fill them differently.
    return QJsonObject{
        {u"nom"_s, fieldText(body, "nom"_L1).trimmed()},
        {u"description"_s, optionalValue("description")},
        {u"prix"_s, double(call.amount(u"prix"_s).value_or(0)) / 100.0},
        {u"hh_prix"_s, optionalValue("hh_prix")},
        {u"is_happy_hour"_s, body.value("is_happy_hour"_L1).toBool()},
        {u"id_resto"_s, call.who.restoId},
        {u"id_tva"_s, reference("id_tva")},
        {u"id_tva_emporter"_s, reference("id_tva_emporter")},
        {u"id_ligne_compte"_s, reference("id_ligne_compte")},
        {u"id_categorie"_s, body.value("id_categorie"_L1)},
        {u"ids_prep_station"_s, body.value("ids_prep_station"_L1).toArray()},
        {u"ids_allergene"_s, allergenes},
        {u"temps_preparation"_s, optionalValue("temps_preparation")},
        {u"temps_cuisson"_s, optionalValue("temps_cuisson")},
        {u"path_image"_s, optionalValue("path_image")},
        {u"disponible"_s, body.value("disponible"_L1).toBool(true)},
        {u"cuisine"_s, body.value("cuisine"_L1).toBool()},
        {u"est_personnalisable"_s, body.value("est_personnalisable"_L1).toBool() || !sections->isEmpty()},
        {u"type_vente"_s, body.value("type_vente"_L1)},
        {u"catalog_visibility"_s, body.value("catalog_visibility"_L1)},
        {u"section_components"_s, *sections},
    };
}

local_http::HttpAnswer createProduit(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    // The key is required and checked before the rest of the body, so a repeated sending is
    // recognised without validating the form again.
    const QString key = fieldText(call.body(), "idempotency_key"_L1);
    if (key.trimmed().isEmpty()) {
        return reply::invalid({{u"idempotency_key"_s, u"Ce champ est requis."_s}});
    }
    // The same creation sent again (its first answer lost) is refused: the product exists already.
    if (backend.store().find(kProduitCreations, key)) {
        return reply::error(409, u"Ce produit a déjà été créé par un envoi précédent."_s,
                            u"IDEMPOTENCY_KEY_REUSED"_s);
    }
    auto built = produitFromBody(backend, call);
    // The variant holds either the row or the refusal. get_if gives a null pointer when it is the
    // row, and the std::get below is then sure to find one.
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
        return *refused;
    }
    QJsonObject row = std::get<QJsonObject>(built);
    const QString now = area::isoTime(backend.now());
    // The id and both timestamps are set here, as produitFromBody leaves them out. The two times
    // are the same on a new product.
    row.insert(u"id"_s, DemoStore::newId(u"prod"_s));
    row.insert(u"created_at"_s, now);
    row.insert(u"updated_at"_s, now);
    backend.store().insert(kProduits, row);
    // Recorded only once the product is stored: a sending refused for a form error does not use up
    // its key, and the corrected form can be sent with the same one.
    backend.store().insert(kProduitCreations,
                           QJsonObject{{u"id"_s, key}, {u"produit_id"_s, row.value("id"_L1)}});
    return reply::json(produitDetail(backend.store(), row), 201);
}

// Replaces a product only if the page was working on its current version. The page sends back the
// `updated_at` it read, and a product changed since then is refused instead of being overwritten.
local_http::HttpAnswer updateProduit(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    const auto existing = produitOf(backend.store(), call.who.restoId, call.arg(0));
    if (!existing) {
        return reply::notFound(u"Produit introuvable."_s);
    }
    // An absent or unreadable date gives an invalid QDateTime, so one test covers both cases.
    const QDateTime expected =
        QDateTime::fromString(fieldText(call.body(), "expected_updated_at"_L1), Qt::ISODateWithMs);
    if (!expected.isValid()) {
        return reply::invalid({{u"expected_updated_at"_s, u"Ce champ est requis."_s}});
    }
    const QDateTime current = QDateTime::fromString(fieldText(*existing, "updated_at"_L1), Qt::ISODateWithMs);
    // Compared as instants and not as texts, so the same moment written with another offset still
    // matches: 10:00 in UTC equals 11:00 at +01:00. Milliseconds count, which is why both dates
    // are parsed with them.
    if (expected.toMSecsSinceEpoch() != current.toMSecsSinceEpoch()) {
        return reply::error(409, u"Ce produit a été modifié entre-temps. Rechargez-le avant d'enregistrer."_s,
                            u"PRODUIT_MODIFIE_AILLEURS"_s);
    }
    // Built after the version check, so a page that is out of date hears about the conflict first
    // and not about errors in a form it has to reload anyway.
    auto built = produitFromBody(backend, call);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
        return *refused;
    }
    QJsonObject row = std::get<QJsonObject>(built);
    // The row is rebuilt from the body and takes the place of the old one, so what produitFromBody
    // does not supply has to be put back: the id from the path and the original creation time.
    row.insert(u"id"_s, call.arg(0));
    row.insert(u"created_at"_s, existing->value("created_at"_L1));
    // A new version, later than the one the page holds even within the same millisecond.
    row.insert(u"updated_at"_s, area::isoTime(std::max(backend.now(), current.addMSecs(1))));
    backend.store().replace(kProduits, row);
    return reply::json(produitDetail(backend.store(), row));
}

// One route switches products and menus alike: the id is looked for among the restaurant's
// products first, then among its menus. It asks for the availability permission, not the one for
// managing the card.
local_http::HttpAnswer setDisponible(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kDisponibility)) {
        return *refused;
    }
    const QJsonValue disponible = call.body().value("disponible"_L1);
    // Only a JSON true or false is accepted. A missing value is refused, unlike in the product
    // form, where it means available.
    if (!disponible.isBool()) {
        return reply::invalid({{u"disponible"_s, u"La disponibilité doit valoir vrai ou faux."_s}});
    }
    const QString now = area::isoTime(backend.now());
    // `updated_at` moves along with the switch, so a product page opened earlier no longer holds
    // the current version and updateProduit refuses its save.
    if (produitOf(backend.store(), call.who.restoId, call.arg(0))) {
        const auto row = backend.store().merge(
            kProduits, call.arg(0), QJsonObject{{u"disponible"_s, disponible}, {u"updated_at"_s, now}});
        return reply::json(
            QJsonObject{{u"id"_s, call.arg(0)}, {u"disponible"_s, row->value("disponible"_L1)}});
    }
    // A menu keeps its availability under another name, `is_disponible`, but the answer uses
    // `disponible` in both cases, so the caller need not know which kind it switched.
    if (menuOf(backend.store(), call.who.restoId, call.arg(0))) {
        backend.store().merge(kMenus, call.arg(0),
                              QJsonObject{{u"is_disponible"_s, disponible}, {u"updated_at"_s, now}});
        return reply::json(QJsonObject{{u"id"_s, call.arg(0)}, {u"disponible"_s, disponible}});
    }
    return reply::notFound(u"Produit introuvable."_s);
}

// A product that was ordered is kept and answered with a 409; one that never was is removed, along
// with its place in the restaurant's menus.
local_http::HttpAnswer deleteProduit(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    const auto produit = produitOf(backend.store(), call.who.restoId, call.arg(0));
    if (!produit) {
        return reply::notFound(u"Produit introuvable."_s);
    }
    // All the lines are walked, because a product may sit deep inside a menu's sections, where a
    // search on one column would not see it.
    for (const QJsonObject& line : backend.store().rows(kOrderedLines)) {
        if (lineHoldsProduit(line, call.arg(0))) {
            // Kept for the sales history; the answer says whether it is still on the card.
            return reply::json(QJsonObject{{u"detail"_s, u"Ce produit a déjà été commandé."_s},
                                           {u"code"_s, u"PRODUIT_DEJA_COMMANDE"_s},
                                           {u"disponible"_s, produit->value("disponible"_L1)}},
                               409);
        }
    }
    // Reached only when no order line holds the product. The menus are cleaned next, as their
    // sections refer to products by id.
    backend.store().remove(kProduits, call.arg(0));
    // The menus that offered it no longer do.
    for (QJsonObject menu : backend.store().where(kMenus, u"id_resto"_s, call.who.restoId)) {
        QJsonArray sections;
        for (const QJsonValue& value : menu.value("sections"_L1).toArray()) {
            // JSON objects and arrays are read as copies, so an edit has to be carried back up
            // level by level: the kept products into the section, the section into the new list,
            // and that list into the menu. Leaving out one of these steps would lose the change.
            QJsonObject section = value.toObject();
            QJsonArray kept;
            for (const QJsonValue& choice : section.value("produits"_L1).toArray()) {
                // A section that loses its last product stays in the menu with an empty list.
                if (fieldText(choice.toObject(), "id_produit"_L1) != call.arg(0)) {
                    kept.append(choice);
                }
            }
            section.insert(u"produits"_s, kept);
            sections.append(section);
        }
        // The restaurant's menus are all written back, whether or not they offered the product.
        // Their `updated_at` does not move.
        menu.insert(u"sections"_s, sections);
        backend.store().replace(kMenus, menu);
    }
    return reply::noContent();
}

local_http::HttpAnswer getProduitDetail(DemoBackend& backend, const DemoCall& call) {
    // Looked up within the caller's restaurant, so the id of another restaurant's product is
    // answered as not found.
    const auto produit = produitOf(backend.store(), call.who.restoId, call.arg(0));
    return produit ? reply::json(produitDetail(backend.store(), *produit))
                   : reply::notFound(u"Produit introuvable."_s);
}

local_http::HttpAnswer suggestCompteVente(DemoBackend& backend, const DemoCall& call) {
    // Maps each sale type to the id of an account line, not to its number. The keys have to stay
    // in step with kTypesVente.
    static const QHash<QString, QString> kSuggested{{u"NOURRITURE"_s, u"lc-706100"_s},
                                                    {u"BOISSON_NON_ALCOOLISEE"_s, u"lc-707100"_s},
                                                    {u"BOISSON_ALCOOLISEE"_s, u"lc-707200"_s},
                                                    {u"MARCHANDISE"_s, u"lc-707300"_s},
                                                    {u"AUTRE"_s, u"lc-708800"_s}};
    const QString type = call.query(u"type_vente"_s);
    if (!kSuggested.contains(type)) {
        return reply::invalid({{u"type_vente"_s, u"Type de vente inconnu."_s}});
    }
    // A known type whose account line is not in the store is still answered normally, with the
    // three suggested fields null, so the page can leave the choice open.
    const auto ligne = backend.store().find(kLignesComptes, kSuggested.value(type));
    const auto field = [&ligne](const char* key) {
        return ligne ? ligne->value(QLatin1StringView(key)) : QJsonValue(QJsonValue::Null);
    };
    return reply::json(QJsonObject{{u"type_vente"_s, type},
                                   {u"suggested_compte_numero"_s, field("numero")},
                                   {u"suggested_compte_libelle"_s, field("libelle")},
                                   {u"suggested_compte_id"_s, field("id")}});
}

// ---- menus ----

std::variant<QJsonObject, local_http::HttpAnswer> menuFromBody(DemoBackend& backend, const DemoCall& call) {
    // The counterpart of produitFromBody for menus: the restaurant is refused at once, the other
    // errors are gathered, and the id and timestamps are left to saveMenu.
    const QJsonObject body = call.body();
    if (auto refused = refuseBodyResto(call, body)) {
        return *refused;
    }
    // The price is the route table's reader's: its refusal comes with the form's other errors.
    QList<FieldError> errors = call.amountErrors;
    area::requireText(body, u"nom"_s, errors);
    const auto category = backend.store().find(kCategories, fieldText(body, "id_categorie"_L1));
    if (!category || fieldText(*category, "id_resto"_L1) != call.who.restoId) {
        errors.append({u"id_categorie"_s, u"Choisissez une catégorie de votre carte."_s});
    }
    if (!kVisibilities.contains(fieldText(body, "catalog_visibility"_L1))) {
        errors.append({u"catalog_visibility"_s, u"Visibilité inconnue."_s});
    }
    QJsonArray sections;
    const QJsonArray given = body.value("sections"_L1).toArray();
    // A missing list and an empty one are refused alike. A product may go without sections, but a
    // menu may not.
    if (given.isEmpty()) {
        errors.append({u"sections"_s, u"Un menu doit avoir au moins une section."_s});
    }
    for (const QJsonValue& value : given) {
        const QJsonObject section = value.toObject();
        const QString nom = fieldText(section, "nom"_L1).trimmed();
        const QJsonValue min = section.value("min_choix"_L1);
        const QJsonValue max = section.value("max_choix"_L1);
        if (nom.isEmpty()) {
            errors.append({u"sections"_s, u"Chaque section doit avoir un nom."_s});
            // Leaves the loop without returning, so the errors already gathered are answered
            // together with this one. The sections built so far are dropped, since the row is not
            // built once there is an error.
            break;
        }
        // Both bounds are required whole numbers and may be equal. 1 to 3 lets the guest take up
        // to three, 1 to 1 exactly one.
        if (!isWholeCount(min) || !isWholeCount(max) || min.toInteger() > max.toInteger()) {
            errors.append(
                {u"sections"_s,
                 u"La section « %1 » doit avoir un minimum de choix inférieur ou égal à son maximum."_s.arg(
                     nom)});
            break;
        }
        QJsonArray produits;
        for (const QJsonValue& choice : section.value("produits"_L1).toArray()) {
            const QString id = fieldText(choice.toObject(), "id_produit"_L1);
            // The products offered must belong to the caller's restaurant. Whether one is
            // currently available is not looked at here.
            if (!produitOf(backend.store(), call.who.restoId, id)) {
                errors.append({u"sections"_s, u"Produit inconnu dans la section « %1 »."_s.arg(nom)});
                break;
            }
            // The supplement is optional: a missing, negative or non-numeric one is stored as 0.
            const QJsonValue extra = choice.toObject().value("prix_extra"_L1);
            produits.append(QJsonObject{{u"id_produit"_s, id},
                                        {u"prix_extra"_s, isPositiveAmount(extra) ? extra.toDouble() : 0.0}});
        }
        // What decides is the minimum, since it cannot exceed the maximum here. With 1 to 3 and
        // two products the section is accepted; with 2 to 3 and one product it is refused, as no
        // guest could complete it.
        if (produits.size() < max.toInteger() && produits.size() < min.toInteger()) {
            errors.append({u"sections"_s,
                           u"La section « %1 » propose moins de produits qu'elle n'en exige."_s.arg(nom)});
        }
        // A section sent without an order takes the number of sections already kept, so the third
        // one gets 2. Section ids are drawn anew each time the menu is saved.
        sections.append(QJsonObject{
            {u"id"_s, DemoStore::newId(u"msec"_s)},
            {u"nom"_s, nom},
            {u"description"_s, section.value("description"_L1).isString() ? section.value("description"_L1)
                                                                          : QJsonValue(QJsonValue::Null)},
            {u"ordre"_s, section.value("ordre"_L1).toInteger(sections.size())},
            {u"min_choix"_s, min.toInteger()},
            {u"max_choix"_s, max.toInteger()},
            {u"produits"_s, produits}});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The price is read in cents and stored in units, as for products: 1990 becomes 19.9. A menu
    // is available unless the body says false.
    return QJsonObject{
        {u"nom"_s, fieldText(body, "nom"_L1).trimmed()},
        {u"description"_s, body.value("description"_L1).isString() ? body.value("description"_L1)
                                                                   : QJsonValue(QJsonValue::Null)},
        {u"prix"_s, double(call.amount(u"prix"_s).value_or(0)) / 100.0},
        {u"path_image"_s,
         body.value("path_image"_L1).isString() ? body.value("path_image"_L1) : QJsonValue(QJsonValue::Null)},
        {u"is_disponible"_s, body.value("is_disponible"_L1).toBool(true)},
        {u"id_resto"_s, call.who.restoId},
        {u"id_categorie"_s, body.value("id_categorie"_L1)},
        {u"catalog_visibility"_s, body.value("catalog_visibility"_L1)},
        {u"sections"_s, sections}};
}

// Serves both POST and PUT. `creating` decides whether the path names a menu that must exist, and
// whether success is answered with 201 or 200.
local_http::HttpAnswer saveMenu(DemoBackend& backend, const DemoCall& call, bool creating) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    // Stays empty on creation. On update it holds the stored menu, which is handed to
    // storeWrittenRow together with the new row.
    std::optional<QJsonObject> existing;
    if (!creating) {
        existing = menuOf(backend.store(), call.who.restoId, call.arg(0));
        if (!existing) {
            return reply::notFound(u"Menu introuvable."_s);
        }
    }
    auto built = menuFromBody(backend, call);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
        return *refused;
    }
    const QJsonObject row =
        area::storeWrittenRow(backend, kMenus, std::get<QJsonObject>(built), existing, u"menu"_s);
    return reply::json(menuDetail(backend.store(), row), creating ? 201 : 200);
}

// Follows the rule of deleteProduit: a menu that was ordered is kept and answered with a 409 that
// says whether it is still available.
local_http::HttpAnswer deleteMenu(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    const auto menu = menuOf(backend.store(), call.who.restoId, call.arg(0));
    if (!menu) {
        return reply::notFound(u"Menu introuvable."_s);
    }
    // One search on a column is enough here, because an order line names its menu at the top
    // level, whereas a product can be nested in its sections.
    if (backend.store().firstWhere(kOrderedLines, u"id_menu"_s, call.arg(0))) {
        return reply::json(QJsonObject{{u"detail"_s, u"Ce menu a déjà été commandé."_s},
                                       {u"code"_s, u"FORMULE_DEJA_COMMANDEE"_s},
                                       {u"disponible"_s, menu->value("is_disponible"_L1)}},
                           409);
    }
    backend.store().remove(kMenus, call.arg(0));
    return reply::noContent();
}

// ---- reference lists ----

// The chart's detailed accounts whose number starts with `prefixe` (all of them when empty): the
// shared ones and the caller's own suppliers, each an account of 401 ("401METRO").
QJsonArray lignesDuPlan(DemoBackend& backend, const DemoCall& call, const QString& prefixe) {
    QJsonArray out;
    for (const QJsonObject& ligne : backend.store().rows(kLignesComptes)) {
        // The number is compared as text, so "70" keeps 706100 and 707100. An empty prefix matches
        // every number, which is how the full chart is obtained.
        if (fieldText(ligne, "numero"_L1).startsWith(prefixe)) {
            out.append(ligne);
        }
    }
    // Supplier accounts are derived from the restaurant's suppliers on each call, so a supplier
    // added or renamed shows up without any account line being written here. They come after the
    // stored lines, not sorted among them.
    for (const QJsonObject& f : backend.store().where(u"fournisseurs"_s, u"id_resto"_s, call.who.restoId)) {
        const QString id = fieldText(f, "id"_L1);
        const QString numero = compta_ledger::compteDuFournisseur(id);
        if (numero.startsWith(prefixe)) {
            // Given the same shape as a stored line, with an id made of "lc-" and the number, so
            // the page can treat both kinds alike.
            out.append(QJsonObject{{u"id"_s, QString(u"lc-"_s + numero)},
                                   {u"numero"_s, numero},
                                   {u"libelle"_s, QString(u"Fournisseur — "_s + fieldText(f, "nom"_L1))},
                                   {u"description"_s, QJsonValue::Null},
                                   {u"id_compte"_s, u"compte-401"_s}});
        }
    }
    return out;
}

// The conversion only checks that the path holds a whole number; its result is not used. The
// original text then serves as the prefix, so "7" returns the accounts whose number starts with 7,
// not an account numbered 7.
local_http::HttpAnswer lignesComptes(DemoBackend& backend, const DemoCall& call) {
    bool number = false;
    call.arg(0).toUInt(&number);
    if (!number) {
        return reply::invalid({{u"numero"_s, u"Le numéro de classe doit être un entier."_s}});
    }
    return reply::json(lignesDuPlan(backend, call, call.arg(0)));
}

// ---- Preparation stations ----

const QString kPrepStations = u"prep_stations"_s;

// A station as the application reads it.
QJsonObject stationRecord(const QJsonObject& row) {
    // Works on a copy, so the stored row is untouched. A row with `ordre` 2 and no `sort_order`
    // comes out with `sort_order` 2, and with 0 if it has neither. A station with no `is_active`
    // counts as active.
    QJsonObject out = row;
    out.remove(u"ordre"_s);
    out.insert(u"sort_order"_s, row.value("sort_order"_L1).toInteger(row.value("ordre"_L1).toInteger()));
    out.insert(u"is_active"_s, row.value("is_active"_L1).toBool(true));
    return out;
}

// The station, if it is the caller's. The id is passed in because its place in the path varies:
// second in the update and delete routes, first in the one that sets a station's products.
std::optional<QJsonObject> ownStation(DemoBackend& backend, const DemoCall& call, const QString& id) {
    const auto station = backend.store().find(kPrepStations, id);
    if (!station || station->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return station;
}

// The name typed, or a 422; a name another station of the restaurant has, a 409.
std::optional<local_http::HttpAnswer> refuseStationName(DemoBackend& backend, const DemoCall& call,
                                                        const QString& nom, const QString& except) {
    // The length is taken on the text as typed, before trimming, so surrounding spaces count
    // towards the 50. A name made only of spaces is refused as empty.
    if (nom.trimmed().isEmpty() || nom.size() > 50) {
        return reply::invalid({{u"nom"_s, u"Le nom du poste doit compter de 1 à 50 caractères."_s}});
    }
    // `except` is the station being renamed, or empty on creation. Leaving it out lets a station
    // keep its own name, or change only its capitals, without clashing with itself.
    for (const QJsonObject& other : backend.store().where(kPrepStations, u"id_resto"_s, call.who.restoId)) {
        if (other.value("id"_L1).toString() != except &&
            other.value("nom"_L1).toString().compare(nom.trimmed(), Qt::CaseInsensitive) == 0) {
            return reply::error(409, u"Un poste porte déjà ce nom."_s, u"PREP_STATION_NAME_TAKEN"_s);
        }
    }
    return std::nullopt;
}

// Here the path names the restaurant, not a station. Inactive stations are listed too, each with
// its `is_active`, so the page can tell them apart.
local_http::HttpAnswer listStations(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QJsonArray postes;
    for (const QJsonObject& row : backend.store().where(kPrepStations, u"id_resto"_s, call.arg(0))) {
        postes.append(stationRecord(row));
    }
    return reply::json(QJsonObject{{u"postes"_s, postes}});
}

local_http::HttpAnswer createStation(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    // Once this has passed, the restaurant of the path is the caller's, which is why the row below
    // can be stored with `call.who.restoId`.
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QString nom = body.value("nom"_L1).toString();
    if (auto refused = refuseStationName(backend, call, nom, QString())) {
        return *refused;
    }
    const QString now = area::isoTime(backend.now());
    // The position is taken from the body and defaults to 0. Unlike a category's order it is not
    // worked out from the other stations, so two stations may share one.
    const QJsonObject row = backend.store().insert(
        kPrepStations, QJsonObject{{u"id"_s, DemoStore::newId(u"station"_s)},
                                   {u"id_resto"_s, call.who.restoId},
                                   {u"nom"_s, nom.trimmed()},
                                   {u"sort_order"_s, body.value("sort_order"_L1).toInteger()},
                                   {u"is_active"_s, body.value("is_active"_L1).toBool(true)},
                                   {u"created_at"_s, now},
                                   {u"updated_at"_s, now}});
    return reply::json(stationRecord(row), 201);
}

local_http::HttpAnswer updateStation(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // The second part of the path is the station, the first its restaurant. Both are checked, so a
    // station of another restaurant is not found even under the caller's own path.
    if (!ownStation(backend, call, call.arg(1))) {
        return reply::notFound(u"Poste introuvable."_s);
    }
    const QJsonObject body = call.body();
    const QString nom = body.value("nom"_L1).toString();
    if (auto refused = refuseStationName(backend, call, nom, call.arg(1))) {
        return *refused;
    }
    // The three fields of the form are written each time: a body without `sort_order` sets it to
    // 0, and one without `is_active` makes the station active. From then on stationRecord reads
    // `sort_order` and no longer falls back on `ordre`.
    const auto row =
        backend.store().merge(kPrepStations, call.arg(1),
                              QJsonObject{{u"nom"_s, nom.trimmed()},
                                          {u"sort_order"_s, body.value("sort_order"_L1).toInteger()},
                                          {u"is_active"_s, body.value("is_active"_L1).toBool(true)},
                                          {u"updated_at"_s, area::isoTime(backend.now())}});
    return reply::json(stationRecord(*row));
}

// Deleting a station is not refused when products use it, unlike deleting a category: a product
// can do without a station, so the reference is simply taken out.
local_http::HttpAnswer deleteStation(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (!ownStation(backend, call, call.arg(1))) {
        return reply::notFound(u"Poste introuvable."_s);
    }
    // The products that used it lose it.
    for (const QJsonObject& produit : backend.store().where(kProduits, u"id_resto"_s, call.who.restoId)) {
        QJsonArray ids = produit.value("ids_prep_station"_L1).toArray();
        // Walked from the end, because removing an entry shifts those after it. Going forwards,
        // the entry that follows a removed one would be skipped.
        for (qsizetype i = ids.size() - 1; i >= 0; --i) {
            if (ids.at(i).toString() == call.arg(1)) {
                ids.removeAt(i);
            }
        }
        // Only the products that really lost the station are written.
        if (ids != produit.value("ids_prep_station"_L1).toArray()) {
            backend.store().merge(kProduits, produit.value("id"_L1).toString(),
                                  QJsonObject{{u"ids_prep_station"_s, ids}});
        }
    }
    // Removed last, once none of the restaurant's products refers to it any more.
    backend.store().remove(kPrepStations, call.arg(1));
    return reply::noContent();
}

// The products prepared at a station, in the order given.
local_http::HttpAnswer setStationProduits(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kManage)) {
        return *refused;
    }
    // In this route the station is the first part of the path, and the restaurant is not named:
    // the caller's own is used throughout.
    if (!ownStation(backend, call, call.arg(0))) {
        return reply::notFound(u"Poste introuvable."_s);
    }
    // The whole list is checked before anything is written, so one unknown product leaves all of
    // them unchanged. Being a set, it also ignores repeated ids.
    QSet<QString> chosen;
    for (const QJsonValue& id : call.body().value("ids_produit"_L1).toArray()) {
        const auto produit = backend.store().find(kProduits, id.toString());
        if (!produit || produit->value("id_resto"_L1).toString() != call.who.restoId) {
            return reply::invalid({{u"ids_produit"_s, u"Produit inconnu."_s}});
        }
        chosen.insert(id.toString());
    }
    // The list replaces the previous one, so the restaurant's products are all gone through. If
    // the station had soup and salad and the list is salad and steak, steak gains the station,
    // soup loses it and salad is left alone. An empty or missing list takes the station away from
    // every product.
    for (const QJsonObject& produit : backend.store().where(kProduits, u"id_resto"_s, call.who.restoId)) {
        const QString id = produit.value("id"_L1).toString();
        QJsonArray ids = produit.value("ids_prep_station"_L1).toArray();
        const bool has = ids.contains(call.arg(0));
        if (chosen.contains(id) && !has) {
            // Added after the product's other stations, which it keeps: a product can be prepared
            // at several.
            ids.append(call.arg(0));
        } else if (!chosen.contains(id) && has) {
            for (qsizetype i = ids.size() - 1; i >= 0; --i) {
                if (ids.at(i).toString() == call.arg(0)) {
                    ids.removeAt(i);
                }
            }
        } else {
            // The product already is as asked, chosen with the station or neither, so nothing is
            // written.
            continue;
        }
        backend.store().merge(kProduits, id, QJsonObject{{u"ids_prep_station"_s, ids}});
    }
    return reply::noContent();
}

// Cuts one page out of the rows. A missing, unreadable or negative offset starts at the first row,
// and an offset past the end gives an empty page, not an error.
QJsonArray pagedRows(const QList<QJsonObject>& rows, const DemoCall& call) {
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // Without a limit, 100 rows are given. Otherwise it is held between 1 and 500: 1000 becomes
    // 500, and both 0 and a text that is not a number become 1.
    const qsizetype limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 100 : call.query(u"limit"_s).toInt(), 1, 500);
    QJsonArray out;
    // Bounded by the number of rows as well as by the page: with 25 rows, offset 20 and limit 10,
    // rows 20 to 24 are given.
    for (qsizetype i = offset; i < rows.size() && i < offset + limit; ++i) {
        out.append(rows.at(i));
    }
    return out;
}

}  // namespace

// Connects the handlers above to their paths. Reads are open to Access::Signed, while the routes
// that write ask for Access::Person and then, inside the handler, for a permission.
void addCatalogueArea(DemoBackend& backend) {
    // The handlers copy this pointer and use it at each call, long after this function has
    // returned, so the backend must live as long as its routes.
    DemoBackend* b = &backend;
    backend.route(
        "GET", u"/produits/all-categories-with-products/{}"_s, Access::Signed, [b](const DemoCall& call) {
            if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
                return *refused;
            }
            // Menus are included unless the query says exactly "false"; leaving the parameter out,
            // or giving any other value, includes them.
            const bool withMenus = call.query(u"include_menu"_s) != u"false";
            return reply::json(categoriesWithItems(b->store(), call.arg(0), {.withMenus = withMenus}));
        });
    backend.route("GET", u"/categories"_s, Access::Signed,
                  [b](const DemoCall& call) { return listCategories(*b, call); });
    backend.route("POST", u"/categories"_s, Access::Person,
                  [b](const DemoCall& call) { return createCategory(*b, call); });
    backend.route("PUT", u"/categories/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateCategory(*b, call); });
    backend.route("DELETE", u"/categories/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteCategory(*b, call); });
    backend.route("PATCH", u"/categories/{}/order"_s, Access::Person,
                  [b](const DemoCall& call) { return reorderCategory(*b, call); });

    backend.route("GET", u"/produits/all-informations/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return getProduitDetail(*b, call); });
    backend.route("POST", u"/produits"_s, Access::Person,
                  [b](const DemoCall& call) { return createProduit(*b, call); });
    backend.route("PUT", u"/produits/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateProduit(*b, call); });
    backend.route("DELETE", u"/produits/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteProduit(*b, call); });
    backend.route("PATCH", u"/produits/set-disponible/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return setDisponible(*b, call); });
    backend.route("GET", u"/produits-comptable/suggest-compte-vente"_s, Access::Signed,
                  [b](const DemoCall& call) { return suggestCompteVente(*b, call); });

    backend.route("GET", u"/menus/with-details/{}"_s, Access::Signed, [b](const DemoCall& call) {
        // Searched within the caller's restaurant, so another restaurant's menu is answered as not
        // found.
        const auto menu = menuOf(b->store(), call.who.restoId, call.arg(0));
        return menu ? reply::json(menuDetail(b->store(), *menu)) : reply::notFound(u"Menu introuvable."_s);
    });
    // The flag tells saveMenu that there is no id in the path to read; the PUT route below passes
    // false.
    backend.route("POST", u"/menus"_s, Access::Person,
                  [b](const DemoCall& call) { return saveMenu(*b, call, true); });
    backend.route("PUT", u"/menus/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return saveMenu(*b, call, false); });
    backend.route("DELETE", u"/menus/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteMenu(*b, call); });

    // The rates and allergens are the same for every restaurant.
    backend.route("GET", u"/tva"_s, Access::Signed, [b](const DemoCall&) {
        // The rows are sent as they are stored, in one go, without the paging used for the
        // allergens.
        QJsonArray out;
        for (const QJsonObject& tva : b->store().rows(kTva)) {
            out.append(tva);
        }
        return reply::json(out);
    });
    // The whole chart's detailed accounts, for the chart of accounts page.
    backend.route("GET", u"/ligne-comptes/"_s, Access::Signed,
                  [b](const DemoCall& call) { return reply::json(lignesDuPlan(*b, call, QString())); });
    // The part after the slash is the beginning of an account number. The route above, with
    // nothing after the slash, gives the whole chart.
    backend.route("GET", u"/ligne-comptes/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return lignesComptes(*b, call); });
    backend.route("GET", u"/allergenes"_s, Access::Signed, [b](const DemoCall& call) {
        // Paged, so a caller that gives no limit receives at most 100 allergens.
        return reply::json(pagedRows(b->store().rows(kAllergenes), call));
    });

    // The product list of a station first: its path has the shape of a station's own.
    backend.route("PUT", u"/prep-stations/{}/produits"_s, Access::Person,
                  [b](const DemoCall& call) { return setStationProduits(*b, call); });
    // In this route and the POST below, the single part of the path is the restaurant, whereas in
    // the route above it is the station.
    backend.route("GET", u"/prep-stations/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return listStations(*b, call); });
    backend.route("POST", u"/prep-stations/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return createStation(*b, call); });
    // Restaurant first, then station, as updateStation and deleteStation read them.
    backend.route("PUT", u"/prep-stations/{}/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return updateStation(*b, call); });
    backend.route("DELETE", u"/prep-stations/{}/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteStation(*b, call); });
}

}  // namespace tavik::demo
