/*
 * Builds the same catalogue and draft on each call, with no randomness, so that runs can be
 * compared. bigCatalog() gives typed categories and fiftyLines() gives raw JSON lines; the two are
 * tied only by id strings such as "p-5", "m-3" or "ms-3-2". Both sides compute these ids with the
 * same formulas and constants, so a change to one must be repeated in the other or the draft will
 * point at entries the catalogue does not hold.
 */
#pragma once

// The till's benchmark data: a catalogue of 1 000 products (one in five customisable) in 10
// categories and 50 menus of 5 sections × 20 choices, and a draft of 50 lines (10 customised,
// 10 menus with a choice in every section, 30 simple).

#include "core/auth/auth_notifier.h"
#include "features/staff/pos/models/till_catalog.h"

#include <QList>
#include <QString>

namespace tavik::pos::bench_data {

// No one signed in: the till reads nothing of a session.
class SignedOutAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
};

// Keep this a multiple of 10: bigCatalog() gives each product category kProducts / 10 items, and a
// remainder would be dropped.
constexpr int kProducts = 1'000;
constexpr int kMenus = 50;
constexpr int kSectionsPerMenu = 5;
constexpr int kChoicesPerSection = 20;

inline QString productId(int n) {
    return QStringLiteral("p-%1").arg(n);
}

// n makes the section and component ids distinct, while the inventory ids "inv-0" to "inv-4" are
// the same in every section. A draft component is therefore identified by its inventory id
// together with its section id.
inline ProductSection sauceSection(int n) {
    ProductSection s;
    s.id = QStringLiteral("sec-%1").arg(n);
    s.nom = QStringLiteral("Sauces");
    s.quantiteMax = 3;
    for (int c = 0; c < 5; ++c) {
        ProductComponent component;
        component.id = QStringLiteral("c-%1-%2").arg(n).arg(c);
        component.nom = QStringLiteral("Sauce %1").arg(c);
        component.inventoryItemId = QStringLiteral("inv-%1").arg(c);
        component.prixUnitaire = 0.5;
        s.componentsProduit.append(component);
    }
    return s;
}

inline QList<CategoryWithProducts> bigCatalog() {
    QList<CategoryWithProducts> categories;
    for (int c = 0; c < 10; ++c) {
        CategoryWithProducts category;
        category.id = QStringLiteral("cat-%1").arg(c);
        category.libelle = QStringLiteral("Catégorie %1").arg(c);
        for (int i = 0; i < kProducts / 10; ++i) {
            // Numbers run on across categories: c = 3, i = 7 gives product 307.
            const int n = c * (kProducts / 10) + i;
            CatalogItem item;
            item.id = productId(n);
            item.nom = QStringLiteral("Produit %1").arg(n);
            item.prix = 2.5 + n % 7;
            item.estPersonnalisable = n % 5 == 0;
            if (item.estPersonnalisable) {
                // Customisable numbers are multiples of 5, so the pairs of neighbouring products
                // do not overlap: p-0 has sec-0 and sec-1, p-5 has sec-5 and sec-6.
                item.sectionsProduit = {sauceSection(n), sauceSection(n + 1)};
            }
            category.items.append(item);
        }
        categories.append(category);
    }
    // An eleventh category, after the ten of products.
    CategoryWithProducts menus;
    menus.id = QStringLiteral("cat-menus");
    menus.libelle = QStringLiteral("Menus");
    for (int m = 0; m < kMenus; ++m) {
        CatalogItem menu;
        menu.id = QStringLiteral("m-%1").arg(m);
        menu.nom = QStringLiteral("Menu %1").arg(m);
        menu.prix = 15.0;
        menu.isMenu = true;
        for (int s = 0; s < kSectionsPerMenu; ++s) {
            MenuSection section;
            section.id = QStringLiteral("ms-%1-%2").arg(m).arg(s);
            section.nom = QStringLiteral("Section %1").arg(s);
            // Minimum and maximum of 1 mean exactly one choice per section, which is what
            // fiftyLines() puts in its menu lines.
            section.minChoix = 1;
            section.maxChoix = 1;
            for (int k = 0; k < kChoicesPerSection; ++k) {
                MenuChoice choice;
                // The factor 5 lands on customisable products only. The highest is (4 × 20 + 19) ×
                // 5 = 495, so the modulo does not wrap at these sizes, and all menus offer the
                // same 100 products.
                choice.id = productId((s * kChoicesPerSection + k) * 5 % kProducts);
                choice.nom = QStringLiteral("Choix %1").arg(k);
                choice.prix = 9.0;
                choice.prixExtra = k % 3 == 0 ? std::optional(2.0) : std::nullopt;
                choice.estPersonnalisable = true;
                // The choice carries its own section, numbered by k and not by its product: in
                // section 1, choice 0 is p-100 but holds sec-0.
                choice.sectionsProduit = {sauceSection(k)};
                section.produitsMenu.append(choice);
            }
            menu.sectionsMenu.append(section);
        }
        menus.items.append(menu);
    }
    categories.append(menus);
    return categories;
}

// 10 customised lines, 10 menus with a choice in every section, then 30 simple lines.
inline Json fiftyLines() {
    Json lines = Json::array();
    for (int i = 0; i < 10; ++i) {
        // Multiples of 5 again, p-0 to p-45, since only those products have sections. The section
        // id sent is the product's first one, and the quantity of 2 stays within its maximum of 3.
        const int n = i * 5;
        lines.append(Json::object(
            {{"kind", "custom"},
             {"id_produit", productId(n)},
             {"qty", 1},
             {"remarques", ""},
             {"components",
              Json::array({Json::object({{"inventory_item_id", "inv-1"},
                                         {"section_component_id", QStringLiteral("sec-%1").arg(n)},
                                         {"quantite", 2}})})}}));
    }
    for (int m = 0; m < 10; ++m) {
        Json sections = Json::array();
        for (int s = 0; s < kSectionsPerMenu; ++s) {
            // Shifts the choice from menu to menu. For m = 3, s = 2, k is 5 and the product is (2
            // × 20 + 5) × 5 = 225, the same p-225 that bigCatalog() puts at that place; its
            // component then names sec-5, after k.
            const int k = (m + s) % kChoicesPerSection;
            sections.append(Json::object(
                {{"id_section", QStringLiteral("ms-%1-%2").arg(m).arg(s)},
                 {"produits",
                  Json::array({Json::object(
                      {{"id_produit", productId((s * kChoicesPerSection + k) * 5 % kProducts)},
                       {"remarques", ""},
                       {"components",
                        Json::array({Json::object({{"inventory_item_id", "inv-2"},
                                                   {"section_component_id", QStringLiteral("sec-%1").arg(k)},
                                                   {"quantite", 1}})})}})})}}));
        }
        lines.append(Json::object(
            {{"kind", "menu"}, {"id_menu", QStringLiteral("m-%1").arg(m)}, {"sections", sections}}));
    }
    // Thirty distinct products, p-1 to p-204, with quantities cycling through 1, 2, 3.
    // bench/pos_cart_edit.cpp relies on this: it taps p-85, the line at i = 12, and expects the
    // last line to have a quantity of 3.
    for (int i = 0; i < 30; ++i) {
        lines.append(Json::object({{"kind", "simple"},
                                   {"id_produit", productId(i * 7 + 1)},
                                   {"qty", 1 + i % 3},
                                   {"remarques", ""}}));
    }
    return lines;
}

}  // namespace tavik::pos::bench_data
