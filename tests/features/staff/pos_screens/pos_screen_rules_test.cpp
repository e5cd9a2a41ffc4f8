// The till screens' pure rules: the grid's layout from the settings, the settings' texts, the
// composition messages, a cart line's reading and the named debounces.

#include "features/staff/pos/utils/cart_line_reading.h"
#include "features/staff/pos/utils/composition_messages.h"
#include "features/staff/pos/utils/pos_grid_rules.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/keyed_debouncer.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace std::chrono_literals;

// The functions are called directly, with no window or container. A setting of 6 wins even at a
// width of 300, while 0, 1, 25 and -2 fall outside the accepted 2 to 24 and leave the count to the
// width: 478 gives 4, 479 and 810 give 5, 811 gives 6.
TEST(PosGridRules, CardsAcrossRatioAndDirection) {
    EXPECT_EQ(posGridCrossAxisCount(6, 300), 6);
    EXPECT_EQ(posGridCrossAxisCount(0, 478), 4);
    EXPECT_EQ(posGridCrossAxisCount(1, 479), 5);
    EXPECT_EQ(posGridCrossAxisCount(25, 810), 5);
    EXPECT_EQ(posGridCrossAxisCount(-2, 811), 6);
    // NaN needs its own row beside zero and the negative: it compares false with any number, so a
    // lone `ratio <= 0` test would let it through instead of giving 0.9.
    EXPECT_DOUBLE_EQ(posGridCardRatio(0), 0.9);
    EXPECT_DOUBLE_EQ(posGridCardRatio(-1), 0.9);
    EXPECT_DOUBLE_EQ(posGridCardRatio(std::nan("")), 0.9);
    EXPECT_DOUBLE_EQ(posGridCardRatio(0.5), 0.5);
    // The word is matched with its case; another spelling or an unknown word means the grid does
    // not scroll horizontally.
    EXPECT_TRUE(posGridScrollsHorizontally(QStringLiteral("Horizontale")));
    EXPECT_FALSE(posGridScrollsHorizontally(QStringLiteral("horizontale")));
    EXPECT_FALSE(posGridScrollsHorizontally(QStringLiteral("Diagonale")));
}

// The parsers return an optional, so its truth tells accepted from refused. Both ends of the
// range, 2 and 24, are accepted.
TEST(PosGridRules, SettingsTextsAcceptedAndRefused) {
    for (const char* text : {"2", "9", "10", "24"}) {
        EXPECT_TRUE(parseNbProduitsParLigne(QString::fromLatin1(text))) << text;
    }
    // "02", "2.0" and " 9" hold numbers within the range yet are refused: the form of the text
    // counts as well as its value. The last entry is a non-Latin digit, which QChar::isDigit would
    // accept, and it is why this loop decodes UTF-8.
    for (const char* text : {"1", "25", "02", "2.0", " 9", "", "-3", "٣"}) {
        EXPECT_FALSE(parseNbProduitsParLigne(QString::fromUtf8(text))) << text;
    }
    // Both ends are excluded: 14.999 passes and 15 does not. The zero before the point may be left
    // out.
    for (const char* text : {".5", "0.05", "1", "7.5", "14.999"}) {
        EXPECT_TRUE(parseRatioItem(QString::fromLatin1(text))) << text;
    }
    // 0 and 15 fail by value; "1.", "01" and the decimal comma of "1,5" fail by form.
    for (const char* text : {"0", "0.0", "15", "15.0", "1.", "01", "1,5", "", "abc"}) {
        EXPECT_FALSE(parseRatioItem(QString::fromLatin1(text))) << text;
    }
    EXPECT_DOUBLE_EQ(*parseRatioItem(QStringLiteral("7.5")), 7.5);
}

// The id comes from the name, so "Cuisson" gives "Cuisson-id". The choices are default-built, as
// just their number matters here; 0 makes a section with nothing to pick.
ProductSection section(const QString& nom, qint64 min, qint64 max, int components = 1) {
    ProductSection s;
    s.id = nom + QStringLiteral("-id");
    s.nom = nom;
    s.quantiteMin = min;
    s.quantiteMax = max;
    for (int i = 0; i < components; ++i) {
        s.componentsProduit << ProductComponent{};
    }
    return s;
}

TEST(CompositionMessages, ProductSectionsByRule) {
    struct Row {
        ProductSection section;
        qint64 total;
        std::optional<QString> message;
    };
    // Equal bounds ask for the exact number, unequal ones for "au moins" the minimum. An empty
    // name is replaced by "cette section", and 3 chosen against a maximum of 2 is too many. A
    // maximum of 0 sets no limit, so 9 passes, and a section without components is not asked for
    // its 3.
    const Row rows[] = {
        {section(QStringLiteral("Cuisson"), 1, 1), 0,
         QStringLiteral("Sélectionnez 1 choix dans la section « Cuisson ».")},
        {section(QStringLiteral("Cuisson"), 1, 3), 0,
         QStringLiteral("Sélectionnez au moins 1 choix dans la section « Cuisson ».")},
        {section(QStringLiteral("Sauces"), 2, 2), 1,
         QStringLiteral("Sélectionnez 2 choix dans la section « Sauces ».")},
        {section(QString(), 0, 2), 3,
         QStringLiteral("La section « cette section » accepte au maximum 2 choix.")},
        {section(QStringLiteral("Libre"), 0, 0), 9, std::nullopt},
        {section(QStringLiteral("Vide"), 3, 3, 0), 0, std::nullopt},
    };
    for (const Row& row : rows) {
        // The callback ignores the id it gets, since the list holds a single section.
        EXPECT_EQ(firstInvalidSectionMessage({row.section}, [&](const QString&) { return row.total; }),
                  row.message)
            << row.section.nom.toStdString();
    }
    EXPECT_EQ(compositionRuleLine(1, 3), QStringLiteral("Choisissez entre 1 et 3"));
    EXPECT_EQ(compositionRuleLine(2, 2), QStringLiteral("Choisissez-en 2"));
    // With the bounds inverted the line falls back to the bare maximum.
    EXPECT_EQ(compositionRuleLine(3, 1), QStringLiteral("1"));
}

TEST(CompositionMessages, MenuSectionsThenIncompleteProducts) {
    MenuSection plat;
    plat.id = QStringLiteral("ms-plat");
    plat.nom = QStringLiteral("Plat");
    plat.minChoix = 1;
    plat.maxChoix = 1;
    MenuChoice burger;
    burger.id = QStringLiteral("p-burger");
    burger.nom = QStringLiteral("Burger");
    plat.produitsMenu = {burger};
    // A copy keeps the burger among its products, so just the id, name and bounds need changing.
    MenuSection desserts = plat;
    desserts.id = QStringLiteral("ms-dessert");
    desserts.nom = QStringLiteral("Desserts");
    desserts.minChoix = 2;
    desserts.maxChoix = 3;
    MenuSection vide = plat;
    vide.produitsMenu.clear();

    const Json none = Json::array();
    EXPECT_EQ(premierManqueMessage({vide, plat, desserts}, none, Json::object()),
              QStringLiteral("Choisissez 1 produit dans la section « Plat »."));
    // One dish meets the 1..1 of "Plat", so the check moves on to "Desserts", where none is chosen
    // against a minimum of 2.
    const Json platChosen =
        Json::parse(R"([{"id_section":"ms-plat","produits":[{"id_produit":"p-burger"}]}])");
    EXPECT_EQ(premierManqueMessage({plat, desserts}, platChosen, Json::object()),
              QStringLiteral("Choisissez au moins 2 produits dans la section « Desserts »."));
    // The ids "a" and "b" are not among the section's products but still count: 2 chosen against a
    // maximum of 1.
    const Json tooMany =
        Json::parse(R"([{"id_section":"ms-plat","produits":[{"id_produit":"a"},{"id_produit":"b"}]}])");
    EXPECT_EQ(premierManqueMessage({plat}, tooMany, Json::object()),
              QStringLiteral("La section « Plat » accepte au maximum 1 produit."));
    // A readiness key is the section's id, a hyphen and the product's id: "ms-plat" and "p-burger"
    // give "ms-plat-p-burger". The count is right here, so readiness alone decides the message.
    const Json notReady = Json::parse(R"({"ms-plat-p-burger": false})");
    EXPECT_EQ(premierManqueMessage({plat}, platChosen, notReady),
              QStringLiteral("Terminez les choix obligatoires de « Burger » (section « Plat »)."));
    // Readiness may also come as text, whatever its case: "TRUE" counts as ready.
    EXPECT_EQ(premierManqueMessage({plat}, platChosen, Json::parse(R"({"ms-plat-p-burger": "TRUE"})")),
              std::nullopt);
}

TEST(CartLineReading, EachKindReadsItsOwnKeysAndOffersItsControls) {
    OrderPreviewItemSimple simple;
    simple.qty = 3;
    simple.productName = QStringLiteral("Café");
    simple.subtotal = 6;
    simple.unitPrice = 2;
    const CartLineReading s = readCartLine(simple);
    EXPECT_TRUE(s.showsMinus() && s.showsPlus() && s.showsQuantity() && !s.showsBin());
    // A remark takes the plus away from a line that offered it just before, so the line has to be
    // read again after the change.
    simple.remarks = QStringLiteral("Serré");
    EXPECT_FALSE(readCartLine(simple).showsPlus());

    OrderPreviewItemCustom custom;
    custom.qty = 1;
    custom.unitPriceTotal = 12.5;
    const CartLineReading c = readCartLine(custom);
    EXPECT_TRUE(c.showsBin() && !c.showsPlus() && !c.showsMinus());
    // A customised line takes its unit price from `unitPriceTotal`.
    EXPECT_DOUBLE_EQ(c.unitPrice, 12.5);

    OrderPreviewItemMenu menu;
    menu.qty = 2;
    menu.menuName = QStringLiteral("Menu midi");
    const CartLineReading m = readCartLine(menu);
    EXPECT_FALSE(m.showsMinus() || m.showsQuantity() || m.showsRemarkButton() || m.showsBin());
    // QString compares null and empty as equal, so this holds for either.
    EXPECT_EQ(m.remark, QString());

    // A line of unknown kind keeps its bin, so it can still be removed from the cart.
    const CartLineReading u = readCartLine(OrderPreviewItemUnknown{});
    EXPECT_EQ(u.name, QStringLiteral("Type non géré"));
    EXPECT_EQ(u.qty, 0);
    EXPECT_TRUE(u.showsBin() && u.showsQuantity() && u.showsRemarkButton() && !u.showsPlus());

    // Zero takes the singular, as French does.
    EXPECT_EQ(articlesCountText(0), QStringLiteral("0 article"));
    EXPECT_EQ(articlesCountText(1), QStringLiteral("1 article"));
    EXPECT_EQ(articlesCountText(3), QStringLiteral("3 articles"));
}

TEST(PosLocationLabel, CountersTablesAndNone) {
    TableEntity counter;
    counter.id = QStringLiteral("c");
    counter.isComptoir = true;
    counter.numero = 3;
    EXPECT_EQ(posLocationChipLabel(counter, QStringLiteral("Emplacement")), QStringLiteral("Comptoir n°3"));
    // `numero` comes first and `numeroComptoir` serves when it is absent: 3 is shown until the
    // reset, then 2.
    counter.numero.reset();
    counter.numeroComptoir = 2;
    EXPECT_EQ(posLocationChipLabel(counter, QStringLiteral("Emplacement")), QStringLiteral("Comptoir n°2"));
    TableEntity table;
    table.id = QStringLiteral("t");
    table.numero = 12;
    EXPECT_EQ(posLocationChipLabel(table, QStringLiteral("Emplacement")), QStringLiteral("Table n°12"));
    // A place without an id counts as no place, even with its number 12 still set, and gives the
    // fallback text.
    table.id.clear();
    EXPECT_EQ(posLocationChipLabel(table, QStringLiteral("Emplacement")), QStringLiteral("Emplacement"));
    EXPECT_EQ(posLocationChipLabel(std::nullopt, QStringLiteral("x")), QStringLiteral("x"));
}

TEST(KeyedDebouncer, RestartsUnderItsNameAndCancels) {
    auto clock = std::make_shared<FakeClock>();
    KeyedDebouncer debouncer(clock);
    QStringList ran;
    debouncer.debounce(QStringLiteral("a"), 2s, [&] { ran << QStringLiteral("a1"); });
    clock->advance(1500ms);
    // Asking again under "a" at 1.5 s moves its run from 2 s to 3.5 s and replaces the callback;
    // "b" is due at 3.5 s too.
    debouncer.debounce(QStringLiteral("a"), 2s, [&] { ran << QStringLiteral("a2"); });
    debouncer.debounce(QStringLiteral("b"), 2s, [&] { ran << QStringLiteral("b"); });
    clock->advance(1s);
    // At 2.5 s the first "a" would already have run had it not been replaced.
    EXPECT_TRUE(ran.isEmpty());
    debouncer.cancel(QStringLiteral("b"));
    clock->advance(1s);
    EXPECT_EQ(ran, QStringList{QStringLiteral("a2")});
    EXPECT_FALSE(debouncer.isPending(QStringLiteral("a")));
    // A name can be used again once it has run. This one would be due 2 s later, so the 5 s
    // advance shows that cancelAll() dropped it.
    debouncer.debounce(QStringLiteral("a"), 2s, [&] { ran << QStringLiteral("a3"); });
    debouncer.cancelAll();
    clock->advance(5s);
    EXPECT_EQ(ran, QStringList{QStringLiteral("a2")});
}

}  // namespace
}  // namespace tavik::pos
