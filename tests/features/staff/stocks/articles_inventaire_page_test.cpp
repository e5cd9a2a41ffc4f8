// The stock articles list: the stock status and gauges, the three filters with their counts, the
// grid's columns and the row's folding, then the page over the stand-in back-end (view mode kept
// across a restart, search, chips, empty states, the manage button).

#include "features/staff/stocks/articles_inventaire/articles_inventaire_page.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "features/staff/stocks/articles_inventaire/state/articles_inventaire_providers.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_card_row.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_card.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_row.h"
#include "features/staff/stocks/articles_inventaire/widgets/inventory_list_controls.h"
#include "features/staff/stocks/widgets/stock_gauge.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "stock_ledger_fixtures.h"

#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

const QDateTime kArticlesNow(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

InventoryItem article(const QString& libelle, double stock, std::optional<double> seuil,
                      std::optional<QString> fournisseur = {}, const QString& unite = u"kg"_s) {
    return InventoryItem{.id = libelle,
                         .libelle = libelle,
                         .unite = unite,
                         .quantiteStock = stock,
                         .seuilReappro = seuil,
                         .fournisseurPrefereNom = std::move(fournisseur)};
}

QStringList names(const QList<InventoryItem>& items) {
    QStringList out;
    for (const InventoryItem& item : items) {
        out << item.libelle;
    }
    return out;
}

TEST(InventoryItemsFilterLogic, StockStatusAndGaugeFollowTheThreshold) {
    const struct {
        double stock;
        std::optional<double> seuil;
        bool enStock;
        double gauge;
    } cases[] = {
        {0, std::nullopt, true, 1.0}, {2, 5, false, 0.4}, {5, 5, true, 1.0},
        {-1, std::nullopt, false, 0}, {-3, 0, false, 0},  {-2, 4, false, 0},
        {12.5, 3, true, 1.0},         {0, 10, false, 0},
    };
    for (const auto& c : cases) {
        const InventoryItem item = article(u"x"_s, c.stock, c.seuil);
        EXPECT_EQ(isEnStock(item), c.enStock) << c.stock;
        EXPECT_DOUBLE_EQ(stockGaugeRatio(item), c.gauge) << c.stock;
    }
}

TEST(InventoryItemsFilterLogic, FiltersSortAndCountsOverTheWholeList) {
    const QList<InventoryItem> items{
        article(u"beurre"_s, 2, 5, u"metro"_s),       article(u"Abricots"_s, 10, 2, u"Metro"_s),
        article(u"Citron"_s, 0, std::nullopt),        article(u"aneth"_s, -1, std::nullopt, u"Zeste"_s),
        article(u"Lait"_s, 6, 3, u"Metro"_s, u"L"_s),
    };
    // Names without regard to case; chips with it.
    EXPECT_EQ(names(filterInventoryItems(items, {})),
              (QStringList{u"Abricots"_s, u"aneth"_s, u"beurre"_s, u"Citron"_s, u"Lait"_s}));
    EXPECT_EQ(inventoryFournisseurNames(items), (QStringList{u"Metro"_s, u"Zeste"_s, u"metro"_s}));

    const struct {
        InventoryItemsFilterState filter;
        QStringList kept;
    } cases[] = {
        {{.statut = InventoryStatusFilter::sousSeuil}, {u"aneth"_s, u"beurre"_s}},
        {{.statut = InventoryStatusFilter::enStock}, {u"Abricots"_s, u"Citron"_s, u"Lait"_s}},
        {{.fournisseurFilter = u"Metro"_s}, {u"Abricots"_s, u"Lait"_s}},
        {{.fournisseurFilter = u""_s}, {u"Citron"_s}},
        {{.searchQuery = u"  L  "_s}, {u"Lait"_s}},  // the unit, trimmed, lower-cased
        {{.searchQuery = u"ZES"_s}, {u"aneth"_s}},   // the supplier's name
        {{.searchQuery = u"t l m"_s}, {u"Lait"_s}},  // spans name, unit and supplier
        {{.searchQuery = u"x"_s, .statut = InventoryStatusFilter::enStock}, {}},
        {{.statut = InventoryStatusFilter::sousSeuil, .fournisseurFilter = u"Metro"_s}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(filterInventoryItems(items, c.filter)), c.kept) << c.filter.toString().toStdString();
    }
    // The counts ignore the filters: they are taken over the whole list.
    EXPECT_EQ(inventoryStatusCounts(items), (InventoryStatusCounts{.tous = 5, .sousSeuil = 2, .enStock = 3}));
}

TEST(InventoryItemsFilterLogic, GridColumnsAndValueForms) {
    const std::pair<int, int> cases[] = {{390, 1}, {766, 1},  {767, 3},  {990, 3},
                                         {991, 4}, {1869, 4}, {1870, 5}, {2400, 5}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(inventoryGridColumns(width), columns) << width;
    }
    EXPECT_EQ(
        InventoryItemsFilterState{}.toString(),
        u"InventoryItemsFilterState(searchQuery: , statut: InventoryStatusFilter.tous, fournisseurFilter: ALL)"_s);
    EXPECT_EQ(inventoryViewModeFromCode(u"LISTE"_s), InventoryViewMode::liste);
    EXPECT_EQ(inventoryViewModeFromCode(u"liste"_s), std::nullopt);
    EXPECT_EQ(inventoryViewModeFromCode(std::nullopt), std::nullopt);
    EXPECT_EQ(toString(InventoryViewMode::grille), u"InventoryViewMode.grille"_s);
}

class ArticlesInventairePageTest : public test::StaffScreenTest {
  protected:
    ArticlesInventairePage* open(PermissionSet permissions, QSize size = {1280, 800}) {
        start(std::move(permissions), size, kArticlesNow);
        return place(new ArticlesInventairePage(scope()));
    }
    void serve(const QJsonArray& items) {
        backend.on("GET", "/inventory-items/", StandInResponse::json(items));
    }
    static QJsonObject itemWith(const QString& id, const QString& libelle, double stock,
                                std::optional<double> seuil, const QString& fournisseur = {}) {
        QJsonObject json = ledger_fixtures::itemJson(id, libelle, stock);
        if (seuil) {
            json.insert("seuil_reappro", *seuil);
        }
        if (!fournisseur.isEmpty()) {
            json.insert("fournisseur_prefere_nom", fournisseur);
        }
        return json;
    }
    QJsonArray sample() {
        return QJsonArray{itemWith(u"a1"_s, u"Farine T55"_s, 12, 5, u"Metro"_s),
                          itemWith(u"a2"_s, u"beurre doux"_s, 2, 5, u"Metro"_s),
                          itemWith(u"a3"_s, u"Citrons"_s, 0, std::nullopt),
                          itemWith(u"a4"_s, u"Sucre"_s, 8, 1, u"Sucrerie"_s)};
    }
};

TEST_F(ArticlesInventairePageTest, TheChosenViewModeSurvivesARestart) {
    serve(sample());
    open({PermissionCode::stockRead, PermissionCode::stockManage});
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
    EXPECT_TRUE(test::findByName<InventoryItemCard>(w(), u"inventoryItemCard"_s));
    test::click(test::findByName<QWidget>(w(), u"inventoryViewListe"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<InventoryItemRow>(w(), u"inventoryItemRow"_s); }));
    EXPECT_EQ(session.prefs->getString(u"inventory_items_view_mode"_s), u"LISTE"_s);
    test::saveSnapshot(w(), u"articles_inventaire_liste_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    stop();
    open({PermissionCode::stockRead});
    ASSERT_TRUE(
        test::waitUntil([&] { return scope().read(inventoryViewModeProvider) == InventoryViewMode::liste; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<InventoryItemRow>(w(), u"inventoryItemRow"_s); }));
    EXPECT_FALSE(test::findByName<QWidget>(w(), u"inventoryItemsAdd"_s)->isVisible());
}

TEST_F(ArticlesInventairePageTest, SearchChipsAndSegmentsNarrowTheListButNotTheCounts) {
    serve(sample());
    ArticlesInventairePage* page = open({PermissionCode::stockRead, PermissionCode::stockManage});
    ASSERT_TRUE(test::waitForText(w(), u"Sucre"_s));
    EXPECT_EQ(inventoryStatusChip(page->segments(), InventoryStatusFilter::tous)->shownTexts().value(1),
              u"4"_s);
    EXPECT_EQ(inventoryStatusChip(page->segments(), InventoryStatusFilter::sousSeuil)->shownTexts().value(1),
              u"1"_s);
    // The gauge of an article below its threshold.
    for (auto* card : w()->findChildren<InventoryItemCard*>()) {
        if (test::findByText(card, u"beurre doux"_s)) {
            EXPECT_DOUBLE_EQ(card->gauge()->ratio(), 0.4);
        }
    }
    test::saveSnapshot(w(), u"articles_inventaire_grille_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    test::typeText(page->searchField()->edit(), u"SUC"_s);
    session.clock->advance(149ms);
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).searchQuery, u""_s);
    session.clock->advance(1ms);
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).searchQuery, u"SUC"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Sucre"_s));
    EXPECT_FALSE(test::findByText(w(), u"Farine T55"_s));
    EXPECT_EQ(inventoryStatusChip(page->segments(), InventoryStatusFilter::tous)->shownTexts().value(1),
              u"4"_s);

    test::click(test::findByName<QWidget>(page->searchField(), u"listSearchClear"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
    // The chip, not the cards' supplier: the chips are built again as one is chosen.
    const auto metroChip = [&] {
        QPointer<KitChip> chip;
        EXPECT_TRUE(test::waitUntil([&] { return (chip = test::findByText<KitChip>(w(), u"Metro"_s)); }))
            << test::shownTexts(w()).join(u" | "_s).toStdString();
        return chip;
    };
    test::click(metroChip());
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).fournisseurFilter, u"Metro"_s);
    ASSERT_TRUE(test::waitForText(w(), u"beurre doux"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(w(), u"Sucre"_s); }));
    EXPECT_EQ(inventoryStatusChip(page->segments(), InventoryStatusFilter::enStock)->shownTexts().value(1),
              u"3"_s);
    test::click(metroChip());
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).fournisseurFilter, u"ALL"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Sucre"_s));

    // A status and a supplier that leave nothing, without a search: the invitation to add.
    test::click(test::findByName<QWidget>(w(), u"segmentSousSeuil"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Sucrerie"_s));
    test::clickText(w(), u"Sucrerie"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun article"_s));
    EXPECT_TRUE(test::findByText(w(), u"Ajoutez votre premier article d'inventaire avec le bouton +."_s));
    scope().notifier(inventoryItemsFilterProvider).setSearch(u"zzz"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucun résultat"_s));
}

// A search that brings other articles into the grid's rows shows them in the cards already there
// (badge, figures, gauge and supplier follow), and the grid then looks as one built afresh for
// that search; the list keeps its rows by article and looks as a fresh list too.
TEST_F(ArticlesInventairePageTest, ASearchShowsItsArticlesInTheCardsAlreadyThereAsAFreshGridWould) {
    serve(QJsonArray{
        itemWith(u"a1"_s, u"Abricots"_s, 12, 5, u"Metro"_s),
        itemWith(u"a2"_s, u"Beurre doux"_s, 2, 5, u"Metro"_s),
        itemWith(u"a3"_s, u"Citrons"_s, 0, std::nullopt), itemWith(u"a4"_s, u"Dattes"_s, 8, 1, u"Halles"_s),
        itemWith(u"a5"_s, u"Endives"_s, 3, 10), itemWith(u"a6"_s, u"Farine T55"_s, 20, 5, u"Metro"_s),
        itemWith(u"a7"_s, u"Gingembre"_s, 1, 2), itemWith(u"a8"_s, u"Haricots"_s, 1, 4, u"Halles"_s),
        itemWith(u"a9"_s, u"Origan"_s, 0, 3), itemWith(u"a10"_s, u"Riz"_s, 30, 10, u"Metro"_s)});
    ArticlesInventairePage* page = open({PermissionCode::stockRead});
    ASSERT_TRUE(test::waitForText(w(), u"Dattes"_s));
    const auto cardsOfFirstRow = [&] {
        auto* row = page->column() ? qobject_cast<InventoryCardRow*>(page->column()->rowAt(0)) : nullptr;
        return row ? row->cards() : QList<InventoryItemCard*>();
    };
    const auto search = [&](const QString& text) {
        test::replaceText(page->searchField()->edit(), text);
        session.clock->advance(150ms);
        test::flushEvents();
    };
    const auto freshColumn = [&](const char* other, const char* back) {
        test::click(test::findByName<QWidget>(w(), QString::fromLatin1(other)));
        test::flushEvents();
        test::click(test::findByName<QWidget>(w(), QString::fromLatin1(back)));
        test::flushEvents();
    };
    // The column once its rows are built and laid out at the height they take.
    const auto picture = [&] {
        const QPointer<LazyColumn> column = page->column();
        EXPECT_TRUE(test::waitUntil([&] {
            if (!column) {
                return false;
            }
            for (int i = 0; i < column->count(); ++i) {
                if (!column->rowAt(i)) {
                    return false;
                }
            }
            return column->height() == column->sizeHint().height();
        }));
        // Premultiplied: the colour of a clear pixel is no part of the picture.
        const auto grab = [column] {
            return column->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        // On a loaded machine the layout a search posted may still be settling when its rows are
        // all built: the picture is the one two grabs in a row agree on.
        test::flushEvents();
        QImage shot = grab();
        EXPECT_TRUE(test::waitUntil([&] {
            test::flushEvents();
            QImage next = grab();
            const bool settled = next == shot;
            shot = std::move(next);
            return settled;
        }));
        return shot;
    };
    ASSERT_EQ(cardsOfFirstRow().size(), 4);
    const QList<InventoryItemCard*> first = cardsOfFirstRow();
    const QList<QPointer<InventoryItemCard>> before(first.cbegin(), first.cend());

    search(u"ri"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(w(), u"Dattes"_s); }));
    const QList<InventoryItemCard*> after = cardsOfFirstRow();
    ASSERT_EQ(after.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i], before[i].data()) << "card " << i << " of the first row was built again";
    }
    QStringList shown;
    for (InventoryItemCard* card : after) {
        shown << test::shownTexts(card).join(u' ');
    }
    EXPECT_EQ(shown, (QStringList{u"EN STOCK Abricots 12 kg Seuil 5 FOURNISSEUR PRIX MOYEN Metro 0,00 €"_s,
                                  u"EN STOCK Farine T55 20 kg Seuil 5 FOURNISSEUR PRIX MOYEN Metro 0,00 €"_s,
                                  u"SOUS SEUIL Haricots 1 kg Seuil 4 FOURNISSEUR PRIX MOYEN Halles 0,00 €"_s,
                                  u"SOUS SEUIL Origan 0 kg Seuil 3 FOURNISSEUR PRIX MOYEN Aucun 0,00 €"_s}));
    EXPECT_DOUBLE_EQ(after[1]->gauge()->ratio(), 1.0);
    EXPECT_DOUBLE_EQ(after[2]->gauge()->ratio(), 0.25);
    EXPECT_TRUE(test::findByText(w(), u"Riz"_s)) << "the second row, shorter, built anew";
    const QImage inPlace = picture();
    freshColumn("inventoryViewListe", "inventoryViewGrille");
    ASSERT_NE(cardsOfFirstRow().value(0), after[0]) << "the grid was built afresh";
    EXPECT_EQ(picture(), inPlace);

    test::click(test::findByName<QWidget>(w(), u"inventoryViewListe"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<InventoryItemRow>(w(), u"inventoryItemRow"_s); }));
    search(u"i"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Citrons"_s));
    const QImage keptRows = picture();
    freshColumn("inventoryViewGrille", "inventoryViewListe");
    EXPECT_EQ(picture(), keptRows);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(ArticlesInventairePageTest, RowsFoldBelow991AndCardsShowDetailsFrom767) {
    serve(sample());
    open({PermissionCode::stockRead}, {800, 800});
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
    EXPECT_TRUE(test::findByText(w(), u"FOURNISSEUR"_s));
    EXPECT_EQ(test::readAtSizes(w(),
                                [&] {
                                    auto* card =
                                        test::findByName<InventoryItemCard>(w(), u"inventoryItemCard"_s);
                                    return QString::number(card ? card->width() * 10 / w()->width() : -1);
                                }),
              (QStringList{u"8"_s, u"2"_s, u"8"_s}));
    scope().notifier(inventoryViewModeProvider).select(InventoryViewMode::liste);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<InventoryItemRow>(w(), u"inventoryItemRow"_s); }));
    auto* row = test::findByName<InventoryItemRow>(w(), u"inventoryItemRow"_s);
    EXPECT_TRUE(row->isFolded());
    EXPECT_FALSE(test::findByName<QWidget>(w(), u"inventoryItemsListHeader"_s)->isVisible());
    EXPECT_TRUE(test::findByText(w(), u"Seuil 0"_s));  // Citrons: no threshold
    test::saveSnapshot(w(), u"articles_inventaire_liste_800"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    w()->resize(1280, 800);
    ASSERT_TRUE(test::waitUntil([&] {
        auto* header = test::findByName<QWidget>(w(), u"inventoryItemsListHeader"_s);
        return header && header->isVisible();
    }));
}

// On a phone the supplier chips stay on one row that runs past the window's width: the wheel over
// the row moves it along to the last chip, each name showing whole on its way. A tap on the last
// one chooses it where it stands (the row keeps its chips and its place, only the selection
// moves), a second tap clears it.
TEST_F(ArticlesInventairePageTest, SupplierChipsScrollSidewaysOnAPhone) {
    const QStringList suppliers{u"Boucherie Lemoine"_s,  u"Brasserie de la Goutte d'Or"_s,
                                u"Cave des Coteaux"_s,   u"Fromagerie Quatrehomme"_s,
                                u"Metro Paris Nation"_s, u"Primeurs de Rungis"_s};
    QJsonArray items;
    for (int i = 0; i < suppliers.size(); ++i) {
        items.append(itemWith(u"a%1"_s.arg(i), u"Article %1"_s.arg(i), 4, 2, suppliers[i]));
    }
    serve(items);
    open({PermissionCode::stockRead}, {390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Article 5"_s));
    const QPointer row = test::findByName<QScrollArea>(w(), u"inventoryFournisseurChips"_s);
    ASSERT_NE(row, nullptr);
    QList<QPointer<KitChip>> chips;
    for (auto* chip : row->findChildren<KitChip*>(u"fournisseurChip"_s)) {
        chips << chip;
    }
    ASSERT_EQ(chips.size(), suppliers.size());
    for (int i = 0; i < chips.size(); ++i) {
        EXPECT_EQ(chips[i]->text(), suppliers[i]);
    }
    // One row, its end out of view.
    EXPECT_EQ(chips.last()->mapTo(w(), QPoint()).y(), chips.first()->mapTo(w(), QPoint()).y());
    EXPECT_NE(test::whyNotShownWhole(chips.last()), QString());
    test::saveSnapshot(w(), u"articles_inventaire_fournisseurs_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    QSet<QString> seenWhole;
    const auto noteShownWhole = [&] {
        for (KitChip* chip : chips) {
            if (test::whyNotShownWhole(chip).isEmpty()) {
                seenWhole.insert(chip->text());
            }
        }
    };
    noteShownWhole();
    for (int turn = 0; turn < 40 && test::shownPlace(row) && !test::whyNotShownWhole(chips.last()).isEmpty();
         ++turn) {
        test::turnWheel(row, -1);
        noteShownWhole();
    }
    EXPECT_EQ(test::whyNotShownWhole(chips.last()), QString());
    ASSERT_TRUE(row) << "row went while the events ran";
    EXPECT_GT(row->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(seenWhole.size(), suppliers.size())
        << QStringList(seenWhole.values()).join(u", "_s).toStdString();

    const int scrolledTo = row->horizontalScrollBar()->value();
    test::click(chips.last());
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).fournisseurFilter, u"Primeurs de Rungis"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(w(), u"Article 0"_s); }));
    ASSERT_FALSE(chips.last().isNull());
    EXPECT_TRUE(chips.last()->isSelected());
    EXPECT_FALSE(chips.first()->isSelected());
    ASSERT_TRUE(row) << "row went while the events ran";
    EXPECT_EQ(row->horizontalScrollBar()->value(), scrolledTo);
    EXPECT_EQ(test::whyNotShownWhole(chips.last()), QString());
    test::saveSnapshot(w(), u"articles_inventaire_fournisseur_choisi_390"_s);
    test::click(chips.last());
    EXPECT_EQ(scope().read(inventoryItemsFilterProvider).fournisseurFilter, u"ALL"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Article 0"_s));
    ASSERT_FALSE(chips.last().isNull());
    EXPECT_FALSE(chips.last()->isSelected());
}

TEST_F(ArticlesInventairePageTest, AFailedLoadOffersARetry) {
    backend.on("GET", "/inventory-items/",
               StandInResponse::json(QJsonObject{{"detail", "Stock indisponible"}}, 409));
    open({PermissionCode::stockRead}, {390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Stock indisponible"_s));
    serve(sample());
    test::clickText(w(), u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Farine T55"_s));
    test::saveSnapshot(w(), u"articles_inventaire_grille_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::stocks
