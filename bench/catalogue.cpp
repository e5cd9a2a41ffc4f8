// The catalogue's two heavy paths: decoding the whole card (1 000 products in 50 categories and
// 50 menus of 5 sections of 20 choices each), the answer the catalogue page and the pickers wait
// for; and filtering the products picker over 5 000 products at each keystroke of a search.

#include <benchmark/benchmark.h>

#include "core/models/catalogue_picker_search.h"
#include "core/utils/json_reader.h"
#include "features/staff/catalogue/models/catalogue_categorie.h"

#include <QByteArray>
#include <QStringList>

namespace {

using namespace tavik;
using namespace tavik::catalogue;
using namespace Qt::StringLiterals;

// Builds repeatable data in memory, then times work on it without any window. For decoding,
// choices go into menu sections, products and menus into categories, and the models' own toJson
// writes the text that the timed loop reads back. For the search, pickerCard makes a lighter list
// holding just ids and names. Both inputs are ready before their loops start, so building them is
// not measured.
const QDateTime kStamp(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC);
// An index picks its name by remainder and is then appended: 16 gives "Crème brûlée 16". One entry
// in ten therefore bears the name whose beginning the picker search types.
const QStringList kNames{u"Burger maison"_s,    u"Pizza reine"_s,  u"Salade César"_s, u"Tiramisu"_s,
                         u"Côte de bœuf"_s,     u"Limonade"_s,     u"Crème brûlée"_s, u"Frites"_s,
                         u"Magret de canard"_s, u"Café gourmand"_s};

// One choice in five has an extra price and the others have none, so the card holds both the
// present and the absent case of that optional field.
CatalogueProduitMenuEmbedded choice(int i) {
    return {.id = u"p-"_s + QString::number(i),
            .nom = kNames[i % kNames.size()] + u' ' + QString::number(i),
            .prix = 8.5 + i % 12,
            .idTva = u"t10"_s,
            .cuisine = i % 2 == 0,
            .disponible = true,
            .idResto = u"r1"_s,
            .createdAt = kStamp,
            .updatedAt = kStamp,
            .prixExtra = i % 5 == 0 ? std::optional(1.5) : std::nullopt,
            .allergenes = {CatalogueAllergene{.id = u"a1"_s, .name = u"Gluten"_s}}};
}

// Prices repeat every 12 products, from 8.5 to 19.5, while the number in the id, name and image
// path stays distinct.
CatalogueItem product(int i) {
    return {.id = u"p-"_s + QString::number(i),
            .nom = kNames[i % kNames.size()] + u' ' + QString::number(i),
            .description = u"Produit frais du jour, préparé sur place"_s,
            .prix = 8.5 + i % 12,
            .pathImage = u"produits/p"_s + QString::number(i) + u".jpg"_s,
            .disponible = true,
            .idResto = u"r1"_s,
            .createdAt = kStamp,
            .updatedAt = kStamp,
            .idTva = u"t10"_s,
            .idLigneCompte = u"l706"_s,
            .cuisine = i % 2 == 0,
            .allergenes = {CatalogueAllergene{.id = u"a1"_s, .name = u"Gluten"_s}},
            .tempsPreparation = 300};
}

CatalogueItem menu(int m) {
    CatalogueItem item{.id = u"m-"_s + QString::number(m),
                       .nom = u"Menu "_s + QString::number(m),
                       .prix = 19.9,
                       .disponible = true,
                       .idResto = u"r1"_s,
                       .createdAt = kStamp,
                       .updatedAt = kStamp,
                       .isMenu = true};
    for (int s = 0; s < 5; ++s) {
        // Five ids are reserved for each menu, which keeps them unique over the card: section 3 of
        // menu 2 is "s-13".
        CatalogueMenuSectionEmbedded section{.id = u"s-"_s + QString::number(m * 5 + s),
                                             .nom = u"Section "_s + QString::number(s),
                                             .maxChoix = 1,
                                             .minChoix = 1,
                                             .ordre = s,
                                             .idMenu = item.id,
                                             .createdAt = kStamp,
                                             .updatedAt = kStamp};
        for (int c = 0; c < 20; ++c) {
            // Each menu takes 100 consecutive numbers, 20 for each section: choice 4 of section 3
            // in menu 2 is 264. Over 50 menus they run from 0 to 4999, so the first thousand share
            // their ids with the products of the categories.
            section.produitsMenu.append(choice(m * 100 + s * 20 + c));
        }
        item.sectionsMenu.append(std::move(section));
    }
    return item;
}

QByteArray cardJson() {
    Json card = Json::array();
    for (int k = 0; k < 50; ++k) {
        CatalogueCategorie categorie{.id = u"c-"_s + QString::number(k),
                                     .libelle = u"Catégorie "_s + QString::number(k),
                                     .createdAt = kStamp,
                                     .updatedAt = kStamp};
        for (int i = 0; i < 20; ++i) {
            // Category 3 holds products 60 to 79; the 50 categories cover 0 to 999 without
            // overlap.
            categorie.items.append(product(k * 20 + i));
        }
        categorie.items.append(menu(k));
        card.append(categorie.toJson());
    }
    return card.toBytes();
}

void BM_DecodeCard(benchmark::State& state) {
    const QByteArray text = cardJson();
    qsizetype items = 0;
    for (auto _ : state) {
        // The list is local to the iteration, so freeing the decoded card is timed along with
        // decoding it.
        const QList<CatalogueCategorie> categories = json::decodeList<CatalogueCategorie>(text);
        items = 0;
        for (const CatalogueCategorie& c : categories) {
            // Counts the direct entries of each category, 20 products and one menu, giving 1050
            // rows. The choices nested in menus are not counted.
            items += c.items.size();
        }
        benchmark::DoNotOptimize(categories.constData());
    }
    // Total bytes over all iterations, from which the library derives a throughput.
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["rows"] = static_cast<double>(items);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeCard)->Unit(benchmark::kMillisecond);

QList<CategorieWithProducts> pickerCard() {
    QList<CategorieWithProducts> card;
    for (int k = 0; k < 50; ++k) {
        CategorieWithProducts categorie{.id = u"c-"_s + QString::number(k),
                                        .libelle = u"Catégorie "_s + QString::number(k)};
        for (int i = 0; i < 100; ++i) {
            const int n = k * 100 + i;
            categorie.items.append({.id = u"p-"_s + QString::number(n),
                                    .nom = kNames[n % kNames.size()] + u' ' + QString::number(n)});
        }
        card.append(std::move(categorie));
    }
    return card;
}

// One keystroke: the whole list filtered by what the search field holds after it.
void BM_FilterPickerPerKeystroke(benchmark::State& state) {
    const QList<CategorieWithProducts> card = pickerCard();
    const QString typed = u"crème brû"_s;
    // The argument is the number of characters typed so far: 1 gives "c", 5 gives "crème" and 6
    // adds the space.
    const QString search = typed.left(static_cast<qsizetype>(state.range(0)));
    qsizetype kept = 0;
    for (auto _ : state) {
        const QList<CategorieWithProducts> shown = filterPickerCategories(card, search);
        kept = 0;
        for (const CategorieWithProducts& c : shown) {
            kept += c.items.size();
        }
        benchmark::DoNotOptimize(shown.constData());
    }
    state.SetLabel(search.toStdString());
    state.counters["kept"] = static_cast<double>(kept);
}
// The upper bound is the length of the typed text. Beyond it, left would return the whole text and
// the run would repeat the last search.
BENCHMARK(BM_FilterPickerPerKeystroke)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies a plain main that creates no QApplication, so code measured here must not need widgets.
BENCHMARK_MAIN();
