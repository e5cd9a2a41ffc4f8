// The products picker's search on product names.

#include "core/models/catalogue_picker_search.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik {
namespace {

// Ids are the lower-cased names, so names must differ within a category for its ids to differ.
CategorieWithProducts categorieWithProducts(const QString& libelle, const QStringList& noms) {
    CategorieWithProducts c{.id = libelle.toLower(), .libelle = libelle};
    for (const QString& nom : noms) {
        c.items.append({.id = nom.toLower(), .nom = nom});
    }
    return c;
}

// "Libellé: nom, nom" per category kept.
QStringList shown(const QList<CategorieWithProducts>& categories) {
    QStringList out;
    for (const CategorieWithProducts& c : categories) {
        QStringList noms;
        for (const CatalogueProductForPicker& p : c.items) {
            noms << p.nom;
        }
        // A category without products still gives an entry, "Vide: ", so the tests can tell an
        // empty category from a dropped one.
        out << c.libelle + u": "_s + noms.join(u", "_s);
    }
    return out;
}

TEST(PickerSearchTest, KeepsMatchingProductsAndTheirCategories) {
    const QList<CategorieWithProducts> card{
        categorieWithProducts(u"Pizzas"_s, {u"Pizza reine"_s, u"Calzone"_s}),
        categorieWithProducts(u"Desserts"_s, {u"Tiramisu"_s, u"Crème brûlée"_s}),
        categorieWithProducts(u"Vide"_s, {})};
    struct Case {
        QString search;
        QStringList expected;
    };
    // "  PIZ " is trimmed and matched without regard to case. Calzone goes although its category
    // is called Pizzas, so category names aren't searched. "a" finds three products and drops
    // Crème brûlée, while Desserts stays for Tiramisu. Vide goes with any real search, as it has
    // nothing to match.
    const QList<Case> cases{
        {u"  PIZ "_s, {u"Pizzas: Pizza reine"_s}},
        {u"a"_s, {u"Pizzas: Pizza reine, Calzone"_s, u"Desserts: Tiramisu"_s}},
        // Accents count.
        {u"creme"_s, {}},
        {u"crème"_s, {u"Desserts: Crème brûlée"_s}},
        {u"zzz"_s, {}},
        // A blank search shows everything, empty categories included.
        {u"   "_s, {u"Pizzas: Pizza reine, Calzone"_s, u"Desserts: Tiramisu, Crème brûlée"_s, u"Vide: "_s}},
    };
    // Each search starts from the same full card, so no case depends on the one before.
    for (const Case& c : cases) {
        EXPECT_EQ(shown(filterPickerCategories(card, c.search)), c.expected) << qPrintable(c.search);
    }
}

}  // namespace
}  // namespace tavik
