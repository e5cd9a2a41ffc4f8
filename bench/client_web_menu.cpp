// The customer pages' menu: reading a fully hydrated card (30 categories, 600 items of which 60
// menus of 4 sections × 8 products) from the server's JSON, and one quantity change of a
// component inside a composed menu with the recomputation that follows it.

#include <benchmark/benchmark.h>

#include "core/utils/json.h"
#include "features/client_web/data/menu_api.h"
#include "features/client_web/state/customization_notifier.h"
#include "platform/state/provider_container.h"

#include <QByteArray>
#include <QString>

namespace {

using namespace tavik;
using namespace tavik::client_web;

// These sizes give 540 plain products and 60 × 4 × 8 = 1 920 inside menus, 2 460 in all. Each
// carries two component sections of two components, so the text holds 4 920 such sections and 9
// 840 components.
constexpr int kCategories = 30;
constexpr int kItemsPerCategory = 20;
constexpr int kMenusPerCategory = 2;
constexpr int kMenuSections = 4;
constexpr int kProductsPerSection = 8;

// Two JSON members with no comma before or after; whoever inserts them supplies the separators.
const QByteArray kMenuStamp =
    R"("created_at":"2026-01-05T09:00:00.000Z","updated_at":"2026-01-05T09:00:00.000Z")";

// Section ids are made unique by the owner's id, while the component ids c1 to c4 repeat in each
// product. The first section asks for exactly one choice, the second accepts none to three.
QByteArray componentSections(const QByteArray& owner) {
    return R"([{"id":")" + owner +
           R"(-cuisson","nom":"Cuisson","quantite_min":1,"quantite_max":1,"componentsProduit":[)"
           R"({"id":"c1","inventory_item_id":"inv-saignant","nom":"Saignant","quantite":1,"prix_unitaire":0},)"
           R"({"id":"c2","inventory_item_id":"inv-apoint","nom":"À point","quantite":1,"prix_unitaire":0}]},)"
           R"({"id":")" +
           owner +
           R"(-sauces","nom":"Sauces","quantite_min":0,"quantite_max":3,"componentsProduit":[)"
           R"({"id":"c3","inventory_item_id":"inv-bearnaise","nom":"Béarnaise","quantite":1,"prix_unitaire":1.5},)"
           R"({"id":"c4","inventory_item_id":"inv-poivre","nom":"Poivre","quantite":1,"prix_unitaire":1.5}]}])";
}

QByteArray product(const QByteArray& id, bool inMenu) {
    QByteArray out = R"({"id":")" + id + R"(","nom":"Produit )" + id +
                     R"(","description":"Fait maison","prix":14.5,)"
                     R"("id_tva":"tva-10","id_ligne_compte":"lc-706100",)";
    // The two forms carry different keys: a product inside a menu has image and prix_extra, one on
    // the card has path_image and the two flags. Each piece ends with a comma because "cuisine"
    // follows directly.
    out += inMenu ? R"("image":null,"prix_extra":1.0,)"
                  : R"("path_image":null,"is_menu":false,"is_happy_hour":false,)";
    out += R"("cuisine":true,"disponible":true,"id_resto":"r1",)" + kMenuStamp +
           R"(,"est_personnalisable":true,"allergenes":[{"id":"a1","name":"Gluten","description":null}],)"
           R"("sectionsProduit":)" +
           componentSections(id) + "}";
    return out;
}

QByteArray menu(const QByteArray& id) {
    QByteArray sections = "[";
    for (int s = 0; s < kMenuSections; ++s) {
        const QByteArray sid = id + "-s" + QByteArray::number(s);
        QByteArray produits = "[";
        for (int p = 0; p < kProductsPerSection; ++p) {
            // The comma goes before each element but the first, as JSON allows none after the
            // last. The plain literal can be added here because product() returns a QByteArray.
            produits += (p ? "," : "") + product(sid + "-p" + QByteArray::number(p), true);
        }
        // The QByteArray around the comma is needed: the next operand is a literal too, and two
        // char pointers cannot be added.
        sections += QByteArray(s ? "," : "") + R"({"id":")" + sid +
                    R"(","nom":"Section","max_choix":1,"min_choix":1,)"
                    R"("description":null,"ordre":)" +
                    QByteArray::number(s) + R"(,"id_menu":")" + id + R"(","produitsMenu":)" + produits +
                    "]," + kMenuStamp + "}";
    }
    sections += "]";
    return R"({"id":")" + id + R"(","nom":"Menu )" + id +
           R"(","description":null,"prix":24.0,"path_image":null,)"
           R"("disponible":true,"id_resto":"r1",)" +
           kMenuStamp +
           R"(,"is_menu":true,"id_tva":null,"id_ligne_compte":null,"cuisine":true,"est_personnalisable":false,)"
           R"("allergenes":[],"is_happy_hour":false,"hh_prix":null,"temps_preparation":null,"temps_cuisson":null,)"
           R"("sectionsMenu":)" +
           sections + R"(,"sectionsProduit":[]})";
}

QByteArray hydratedCard() {
    QByteArray out = "[";
    for (int c = 0; c < kCategories; ++c) {
        const QByteArray cid = "cat-" + QByteArray::number(c);
        QByteArray items = "[";
        for (int i = 0; i < kItemsPerCategory; ++i) {
            const QByteArray iid = cid + "-i" + QByteArray::number(i);
            // The first two items of a category are menus, the other 18 plain products: "cat-3-i1"
            // is a menu and "cat-3-i5" a product. A product inside a menu extends the id, as in
            // "cat-3-i1-s2-p4".
            items += (i ? "," : "") + (i < kMenusPerCategory ? menu(iid) : product(iid, false));
        }
        out += QByteArray(c ? "," : "") + R"({"id":")" + cid + R"(","libelle":"Catégorie )" + cid +
               R"(","description":null,)" + kMenuStamp + R"(,"items":)" + items + "]}";
    }
    return out + "]";
}

void BM_ReadHydratedMenu(benchmark::State& state) {
    // The text is built once, outside the loop. Each iteration times the parsing, the reading into
    // categories and the freeing of the result.
    const QByteArray text = hydratedCard();
    for (auto _ : state) {
        const QList<MenuCategory> card = MenuApi::readCategories(Json::parse(text));
        benchmark::DoNotOptimize(card.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ReadHydratedMenu)->Unit(benchmark::kMillisecond);

// A menu of 4 sections, each with its product chosen and both its component sections shown;
// then one sauce goes up or down by one.
void BM_SetMenuQty(benchmark::State& state) {
    ProviderContainer container;
    auto& c = container.notifier(customizationStateProvider);
    for (int s = 0; s < kMenuSections; ++s) {
        const QString section = QStringLiteral("s%1").arg(s);
        const QString produit = QStringLiteral("p%1").arg(s);
        // Each section goes through the same order: its rule, its product, that product's
        // component sections, then the cooking choice. The sauces stay unchosen, so the timed call
        // is the first to give one a quantity.
        c.registerMenuSectionRule(1, section, 1);
        c.menuSelectProduct(true, section, produit, 1);
        c.initMenuSection(section, produit, produit + QStringLiteral("-cuisson"), 1, 1);
        c.initMenuSection(section, produit, produit + QStringLiteral("-sauces"), 3, 0);
        c.writeMenuMonoSelection(QStringLiteral("inv-apoint"), section, produit,
                                 produit + QStringLiteral("-cuisson"));
    }
    // Run once after the four sections are complete, so the timed changes start from a computed
    // state.
    c.recomputeAddableMenuLevel();
    int quantity = 1;
    for (auto _ : state) {
        // The names must match those made in the setup for s = 2, and the last 3 is the limit
        // given there for "p2-sauces". The quantity alternates 1, 2, 1, …, so each call changes
        // the value and stays under that limit.
        c.setMenuQty(QStringLiteral("inv-bearnaise"), QStringLiteral("s2"), quantity, QStringLiteral("p2"),
                     QStringLiteral("p2-sauces"), 3);
        quantity = quantity == 1 ? 2 : 1;
    }
    benchmark::DoNotOptimize(container.read(customizationStateProvider).isAddableToCart);
}
BENCHMARK(BM_SetMenuQty)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, which runs the benchmarks registered by the BENCHMARK lines linked with it. An
// executable can hold one main, so the macro must not be repeated in another file of the same
// program.
BENCHMARK_MAIN();
