// How the staff screens write their numbers, one row a display: the screen, the value it was given
// (the server's answer, or what a person typed through the kit) and the exact text it shows. What
// a person typed comes back as typed after a save and a reopen (18,50 never 18.5), every quantity
// and rate has a decimal comma, and every amount of money is French, with a decimal comma and, in
// the books, its thousands grouped by a narrow no-break space.

#include "features/staff/achats/bc/details_bon_commande_page.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/pages/create_menu_page.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/comptabilite/socle_compta/pages/journaux_ecritures_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "support/achats/bons_commande_fixture.h"
#include "support/async_test.h"
#include "support/catalogue/tva_rates_fixture.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik {
namespace {

using test::StandInResponse;

// Clock handed to start() for the modal, catalogue and purchase order displays, so that what they
// show does not depend on the day the test runs. The journal display passes a time of its own.
const QDateTime kNow(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);

// The bistro's steak, saved at 12 € on the intermediate rate, made of minced beef weighed in kg
// whose quantity the record leaves out.
catalogue::ProduitDetail steak() {
    // The quantite_min and quantite_max keys belong to the section. The component itself carries a
    // label, an item id and a unit but no quantity, which is the case the "Quantité en kg 1" row
    // needs. The id_tva t10 has to match a rate given by serveProductForm(), or the VAT row would
    // have no name and rate to show.
    return catalogue::ProduitDetail::fromJson(Json::parse(R"json({"id":"p1","nom":"Steak haché",
        "prix":12.0,"is_happy_hour":false,"id_resto":"r1","id_tva":"t10","id_ligne_compte":"l706","id_categorie":"c1",
        "categorie_libelle":"Plats","disponible":true,"cuisine":true,"est_personnalisable":false,
        "type_vente":"AUTRE","catalog_visibility":"solo_and_menu","allergenes":[],
        "section_components":[{"nom":"Composant(s)","quantite_min":0,"quantite_max":50,
          "components":[{"libelle":"Bœuf haché","inventory_item_id":"i1","unite":"kg"}]}],
        "created_at":"2025-03-01T09:00:00Z","updated_at":"2025-03-05T14:00:00Z"
})json"));
}

// The price travels as a JSON number, so 1234.5 reaches the page without its trailing zero and the
// card has to produce "1234,50 €" by itself.
QJsonObject catalogueItem(const QString& id, const QString& nom, double prix) {
    return {{"id", id},
            {"nom", nom},
            {"prix", prix},
            {"disponible", true},
            {"id_resto", "r1"},
            {"is_menu", false},
            {"created_at", "2025-01-01T00:00:00Z"},
            {"updated_at", "2025-01-01T00:00:00Z"}};
}

// Opens one screen at a time and gives back the text it shows. The rows are plain lambdas outside
// the class, so the helpers are public and the using declarations make backend and stop()
// reachable too. Helpers that return text use EXPECT and a fallback text, because the ASSERT
// macros can stand only in functions returning void.
class NumberDisplaysTest : public test::StaffScreenTest {
  public:
    using test::StaffScreenTest::backend;
    using test::StaffScreenTest::stop;

    // Opens `page` over the window as its callers do: in the kit's modal, scrolled as a whole.
    void openModal(std::function<std::unique_ptr<QWidget>(Scope)> make) {
        // No permission is granted here: the product and menu forms are opened directly, without
        // the catalogue page around them.
        start({}, {1280, 900}, kNow);
        // The coroutine stays suspended on `shown` for as long as the modal is open, so it is
        // launched and left running instead of being waited for. `make` is moved into it because
        // it can outlive this call.
        launch(w(), [w = w(), s = scope(), make = std::move(make)]() -> QCoro::Task<> {
            auto shown = showTavikModalAny(w, make(s), {.isScrollControlled = true});
            co_await shown;
        });
        // The modal opens through the event loop, so its page may not exist yet when launch()
        // returns. The extra 300 ms of events then let the page go on with what it starts on
        // opening before a row looks at it.
        ASSERT_TRUE(test::waitUntil([&] { return modalPage() != nullptr; }));
        test::runEventsFor(300ms);
    }
    // The page sits in the first open overlay, and a sheet opened from it comes after. The lookup
    // is made afresh on each call, so it gives null before the modal opens and follows a reopened
    // form without a stale pointer.
    QWidget* modalPage() {
        const auto open = TavikModalOverlay::openIn(w());
        return open.isEmpty() ? nullptr : open.first()->content();
    }
    // One open overlay is the page itself, so a sheet exists only from the second on. The null
    // result serves both ways in typeInNumberSheet(): it ends when the sheet opens and comes back
    // once it has closed.
    QWidget* sheet() {
        const auto open = TavikModalOverlay::openIn(w());
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    // What the widget `name` of the modal's page shows, once it shows something.
    QString shownIn(const QString& name) {
        // The widget is looked up again at every poll, because the page may replace it while it
        // loads. An existing widget with an empty text keeps the wait going.
        EXPECT_TRUE(test::waitUntil([&] {
            QWidget* widget = test::findByName(modalPage(), name);
            return widget && !test::shownText(widget).isEmpty();
        }));
        QWidget* widget = test::findByName(modalPage(), name);
        // With no widget the result is a text such as "(no prixExtra)", so the row fails on a
        // readable comparison instead of a null pointer.
        return widget ? test::shownText(widget) : u"(no "_s + name + u')';
    }
    // The caption over a value box and the box's text, as they read together: the text shown just
    // before the box's among its parent's.
    QString captionAndBox(const QString& boxName) {
        // A QPointer turns null if the page destroys the box while events run, so the check after
        // the wait cannot pass on a deleted widget.
        QPointer<QWidget> box;
        EXPECT_TRUE(
            test::waitUntil([&] { return (box = test::findByName(modalPage(), boxName)) != nullptr; }));
        if (!box) {
            return u"(no "_s + boxName + u')';
        }
        const QStringList texts = test::shownTexts(box->parentWidget());
        // Takes the first text equal to the box's own. With "Quantité en kg" followed by "1", the
        // index is that of "1" and the result is "Quantité en kg 1". When the box's text is
        // missing or comes first there is no caption before it, and all the texts are returned to
        // explain the failure.
        const qsizetype at = texts.indexOf(test::shownText(box));
        return at > 0 ? texts[at - 1] + u' ' + texts[at] : texts.join(u" | "_s);
    }
    void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // The form is taller than it may show at once and scrolls as a whole. The box is brought
        // into view and the events flushed first, so that the click lands on its final position.
        modalPage()->findChild<QScrollArea*>()->ensureWidgetVisible(widget);
        test::flushEvents();
        test::click(widget);
    }
    // Taps the value box, types `typed` in the number sheet it opens, and validates.
    void typeInNumberSheet(const QString& boxName, const QString& typed) {
        // Returns once the sheet has closed, which does not mean that the box already shows the
        // new value. Rows therefore wait for the new text before they read it.
        tap(test::findByName(modalPage(), boxName));
        ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr; }));
        test::replaceText(test::findByName<QLineEdit>(sheet(), u"qtyEditField"_s), typed);
        test::clickText(sheet(), u"Valider"_s);
        ASSERT_TRUE(test::waitUntil([&] { return sheet() == nullptr; }));
    }

    void serveProductForm() {
        // Two rates are served so that the form has to pick the product's own: t10 gives
        // "Intermédiaire" at 10, not the "Normal" one listed first. The other lists are empty, as
        // no row reads them.
        backend.on("GET", "/tva/",
                   StandInResponse::json(QJsonArray{test::tvaRateJson(u"t20"_s, u"Normal"_s, 20),
                                                    test::tvaRateJson(u"t10"_s, u"Intermédiaire"_s, 10)}));
        backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{}));
        backend.on("GET", "/ligne-comptes/7/", StandInResponse::json(QJsonArray{}));
        backend.on("GET", "/inventory-items/", StandInResponse::json(QJsonArray{}));
        // The answer holds the id alone, so the saved price has to be read from the recorded
        // request and not from this response.
        backend.on("PUT", "/produits/p1", StandInResponse::json(QJsonObject{{"id", "p1"}}));
    }
    void openProduct(const catalogue::ProduitDetail& produit) {
        // The responses are registered before the form is created, so they are in place for
        // whatever it requests on opening.
        serveProductForm();
        openModal([produit](Scope s) { return std::make_unique<catalogue::CreateProduitPage>(s, produit); });
    }
    // Null when no modal is open or when it holds another page, such as the menu form.
    catalogue::CreateProduitPage* productForm() {
        return qobject_cast<catalogue::CreateProduitPage*>(modalPage());
    }

    void openMenu() {
        catalogue::MenuDetail menu{.id = u"m1"_s,
                                   .nom = u"Soir"_s,
                                   .prix = 24,
                                   .isDisponible = true,
                                   .idResto = u"r1"_s,
                                   .idCategorie = u"c1"_s,
                                   .catalogVisibility = u"only_solo"_s};
        // The product p2 is given no extra price, which is what the "Prix extra 0,00 €" row shows.
        // The other menu row starts from the same state and types 1,5 over it.
        menu.sections = {
            {.id = u"s1"_s, .nom = u"Desserts"_s, .produits = {{.id = u"p2"_s, .nom = u"Tarte"_s}}}};
        openModal([menu](Scope s) { return std::make_unique<catalogue::CreateMenuPage>(s, menu); });
    }

    // The price the catalogue's card shows for a product of `prix`.
    QString cataloguePrice(double prix) {
        // One category with one item, so the first CatalogueItemRow found below can only be this
        // product's. The r1 in the path is the restaurant the signed-in session is expected to ask
        // for.
        backend.on("GET", "/produits/all-categories-with-products/r1/",
                   StandInResponse::json(QJsonArray{QJsonObject{
                       {"id", "c1"},
                       {"libelle", "Plats"},
                       {"created_at", "2025-01-01T00:00:00Z"},
                       {"updated_at", "2025-01-01T00:00:00Z"},
                       {"items", QJsonArray{catalogueItem(u"p1"_s, u"Café gourmand"_s, prix)}}}}));
        start({PermissionCode::productsManage}, {1280, 900}, kNow);
        auto* page = place(new catalogue::StaffCataloguePage(scope()));
        QPointer<catalogue::CatalogueItemRow> row;
        EXPECT_TRUE(test::waitUntil(
            [&] { return (row = page->findChild<catalogue::CatalogueItemRow*>()) != nullptr; }));
        if (!row) {
            return u"(no row)"_s;
        }
        // The row paints its texts and lists them for assistive tools.
        const QStringList texts = row->property("shownTexts").toStringList();
        for (const QString& text : texts) {
            // The price is recognised by its ending in €, whatever its place among the row's
            // texts. If none does, all the texts come back and the comparison shows them.
            if (text.endsWith(u'€')) {
                return text;
            }
        }
        return texts.join(u" | "_s);
    }

    // The texts of the purchase order's only line, ordered `qte` kg at `prixUnitaire`, VAT 5.5.
    QStringList orderLine(double qte, double prixUnitaire) {
        // The line total is not given as an argument: the row expects it to follow from quantity
        // and price, as in 6 × 0.66 = 3.96, shown "3,96 €", or 1200 × 2.5 = 3000, shown "3000,00
        // €".
        backend.on(
            "GET", "/bons-commande-fournisseur/bc1",
            StandInResponse::json(test::bonCommandeJson(
                u"bc1"_s, u"BC-2026-0050"_s, u"BROUILLON"_s,
                {{"lignes", QJsonArray{test::ligneBonCommandeJson(
                                u"a1"_s, u"Bœuf haché"_s, qte,
                                {{"prix_unitaire_estime", prixUnitaire}, {"tva_achat_taux", 5.5}})}}})));
        start({PermissionCode::bonCommandeRead}, {1280, 900}, kNow, {test::signedInOwnerOverride()});
        scope().read(appRouterProvider)->attach(scope());
        auto* page = place(new achats::DetailsBonCommandePage(scope(), u"bc1"_s));
        // The order's number appears once the server's answer is on the page. A little more event
        // time lets the rest of the page follow before its texts are listed.
        EXPECT_TRUE(test::waitForText(page, u"Bon n°BC-2026-0050"_s));
        test::runEventsFor(100ms);
        return test::shownTexts(page);
    }
    // Compares whole texts, not parts: "TVA : 5,5" would not be found in "TVA : 5,50". On a match
    // it returns `wanted`, which equals the expected text; otherwise the page's full list of texts
    // makes the failure explain itself.
    QString orderText(double qte, double prixUnitaire, const QString& wanted) {
        const QStringList texts = orderLine(qte, prixUnitaire);
        return texts.contains(wanted) ? wanted : texts.join(u" | "_s);
    }

    // The amount the journal's tile shows for an entry of `montant` as the server writes it.
    QString journalAmount(const QString& montant) {
        // The amounts are strings, as the server writes them. The debit on 530000 and the credit
        // on 706000 carry the same amount, so the entry balances and both totals below can be
        // `montant` as well.
        const QJsonObject caisse{
            {"compte_num", "530000"}, {"credit", "0"}, {"debit", montant}, {"libelle_ligne", "Caisse"}};
        const QJsonObject ventes{{"compte_num", "706000"}, {"debit", "0"}, {"credit", montant}};
        const QJsonObject ecriture{{"id", "e1"},
                                   {"journal_code", "VT"},
                                   {"journal_libelle", "Ventes"},
                                   {"date_ecriture", "2026-12-02"},
                                   {"libelle", "Ventes du jour"},
                                   {"statut", "VALIDEE"},
                                   {"numero_ecriture", "VT-e1"},
                                   {"piece_reference", "Z-e1"},
                                   {"lignes", QJsonArray{caisse, ventes}},
                                   {"total_debit", montant},
                                   {"total_credit", montant}};
        backend.on("GET", "/journaux-comptables/by-resto/r1",
                   StandInResponse::json(QJsonArray{QJsonObject{
                       {"id", "j1"}, {"code", "VT"}, {"libelle", "Ventes"}, {"type", "VENTES"}}}));
        // The accounting year covers both the entry's date, 2 December 2026, and the clock set
        // below, 3 December, so the entry falls in the year that is open.
        backend.on("GET", "/exercices-comptables/by-resto/r1",
                   StandInResponse::json(QJsonArray{QJsonObject{{"id", "x26"},
                                                                {"date_debut", "2026-01-01"},
                                                                {"date_fin", "2026-12-31"},
                                                                {"statut", "OUVERT"}}}));
        backend.on("GET", "/etats-comptables/journaux/j1/ecritures",
                   StandInResponse::json(QJsonObject{{"id_journal", "j1"},
                                                     {"journal_code", "VT"},
                                                     {"journal_libelle", "Ventes"},
                                                     {"ecritures", QJsonArray{ecriture}},
                                                     {"total_debit", montant},
                                                     {"total_credit", montant},
                                                     {"total_count", 1},
                                                     {"offset", 0},
                                                     {"limit", 25}}));
        // Noon local time converted to UTC, so the screen's local date is 3 December in whatever
        // zone the test runs.
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 3), QTime(12, 0)).toUTC());
        place(new comptabilite::JournauxEcrituresPage(scope()));
        // The entry's number shows that the journal has loaded. The amount is looked up after it,
        // since before the answer there is no tile to hold it.
        EXPECT_TRUE(test::waitForText(w(), u"VT-e1"_s));
        QWidget* amount = test::findByName(w(), u"ecritureMontant"_s);
        return amount ? test::shownText(amount) : test::shownTexts(w()).join(u" | "_s);
    }
};

// `screen` and `given` only label a failure. `shown` drives the fixture from opening the screen to
// reading it, and its result must equal `expected` character for character, spaces included.
struct NumberDisplay {
    const char* screen;
    const char* given;
    std::function<QString(NumberDisplaysTest&)> shown;
    QString expected;
};

// Built on the first call and kept for the whole run, so the reference stays valid. Rows share no
// state and each opens its own screen, so they can be added or reordered freely. Money is grouped
// in the journal alone: 1234.5 reads "1234,50 €" on the catalogue card but "1 234,50 €" in the
// books, with U+202F after the 1.
const QList<NumberDisplay>& numberDisplays() {
    static const QList<NumberDisplay> rows{
        {"product form: Prix TTC", "18,50 typed, saved, reopened from what was sent",
         [](NumberDisplaysTest& t) {
             t.openProduct(steak());
             // Typed once the form holds what it loads (its VAT rates among them), as a person sees it.
             EXPECT_TRUE(
                 test::waitUntil([&] { return t.shownIn(u"produitTvaText"_s) != u"TVA : Sélectionnez"_s; }));
             test::replaceText(t.productForm()->prixField()->edit(), u"18,50"_s);
             t.tap(test::findByName(t.modalPage(), u"produitSubmit"_s));
             // Without a request there is no price to reopen with, so the row ends here with the
             // form's texts. The explicit QString keeps both returns of the lambda the same type,
             // as its deduced return type requires.
             if (!t.backend.waitForRequests("PUT", "/produits/p1", 1)) {
                 return QString(u"(not saved) "_s + test::shownTexts(t.modalPage()).join(u" | "_s));
             }
             catalogue::ProduitDetail saved = steak();
             // The typed 18,50 leaves as the number 18.5, which has lost its last zero. Everything
             // else comes from steak() again, so the reopened form can get the two decimals only
             // from its own formatting.
             saved.prix = t.backend.lastRequest("PUT", "/produits/p1")->jsonObject().value("prix").toDouble();
             // Ends the first screen before openProduct() starts another, so modalPage() cannot
             // find the old form.
             t.stop();
             t.openProduct(saved);
             EXPECT_TRUE(test::waitUntil([&] { return !t.productForm()->prixField()->text().isEmpty(); }));
             return t.productForm()->prixField()->text();
         },
         u"18,50"_s},
        {"product form: on-site VAT", "rate Intermédiaire at 10 from the server",
         [](NumberDisplaysTest& t) {
             t.openProduct(steak());
             // The placeholder stands until the rates have loaded, so waiting for any text at all
             // would return too early.
             EXPECT_TRUE(
                 test::waitUntil([&] { return t.shownIn(u"produitTvaText"_s) != u"TVA : Sélectionnez"_s; }));
             return t.shownIn(u"produitTvaText"_s);
         },
         u"TVA : Intermédiaire · 10%"_s},
        {"product form: component quantity", "a kg component saved without quantity",
         [](NumberDisplaysTest& t) {
             t.openProduct(steak());
             return t.captionAndBox(u"produitComponentQuantite"_s);
         },
         u"Quantité en kg 1"_s},
        {"product form: component quantity", "0,25 typed in its number sheet",
         [](NumberDisplaysTest& t) {
             t.openProduct(steak());
             t.typeInNumberSheet(u"produitComponentQuantite"_s, u"0,25"_s);
             EXPECT_TRUE(test::waitUntil(
                 [&] { return t.captionAndBox(u"produitComponentQuantite"_s).endsWith(u"0,25"_s); }));
             return t.captionAndBox(u"produitComponentQuantite"_s);
         },
         u"Quantité en kg 0,25"_s},
        {"menu form: a product's extra price", "a product saved without extra price",
         [](NumberDisplaysTest& t) {
             t.openMenu();
             return t.captionAndBox(u"prixExtra"_s);
         },
         u"Prix extra 0,00 €"_s},
        {"menu form: a product's extra price", "1,5 typed in its number sheet",
         [](NumberDisplaysTest& t) {
             t.openMenu();
             t.typeInNumberSheet(u"prixExtra"_s, u"1,5"_s);
             EXPECT_TRUE(test::waitUntil([&] { return t.shownIn(u"prixExtra"_s) == u"1,50 €"_s; }));
             return t.captionAndBox(u"prixExtra"_s);
         },
         u"Prix extra 1,50 €"_s},
        {"catalogue card: a product's price", "3.96 from the server",
         [](NumberDisplaysTest& t) { return t.cataloguePrice(3.96); }, u"3,96 €"_s},
        {"catalogue card: a product's price", "1234.5 from the server",
         [](NumberDisplaysTest& t) { return t.cataloguePrice(1234.5); }, u"1234,50 €"_s},
        {"purchase order: ordered quantity", "6 kg from the server",
         [](NumberDisplaysTest& t) { return t.orderText(6, 0.66, u"6 kg"_s); }, u"6 kg"_s},
        {"purchase order: ordered quantity", "2,5 kg typed, as the server keeps it",
         [](NumberDisplaysTest& t) { return t.orderText(2.5, 0.66, u"2,5 kg"_s); }, u"2,5 kg"_s},
        {"purchase order: a line's VAT rate", "5.5 from the server",
         [](NumberDisplaysTest& t) { return t.orderText(6, 0.66, u"TVA : 5,5"_s); }, u"TVA : 5,5"_s},
        {"purchase order: line total", "6 kg at 0.66 from the server",
         [](NumberDisplaysTest& t) { return t.orderText(6, 0.66, u"3,96 €"_s); }, u"3,96 €"_s},
        {"purchase order: line total over 1 000", "1200 kg at 2.5 from the server",
         [](NumberDisplaysTest& t) { return t.orderText(1200, 2.5, u"3000,00 €"_s); }, u"3000,00 €"_s},
        {"journal: an entry's amount", "1234.50 from the server",
         [](NumberDisplaysTest& t) { return t.journalAmount(u"1234.50"_s); }, u"1\u202F234,50 €"_s},
    };
    return rows;
}

TEST_F(NumberDisplaysTest, EachScreenWritesItsNumberAsItsFormatSays) {
    // One test runs all the rows on the same fixture. EXPECT_EQ lets the later rows run after a
    // failure, the trace says which row failed, and stop() clears the screen so that the next row
    // can call start() again.
    for (const NumberDisplay& row : numberDisplays()) {
        SCOPED_TRACE(std::string(row.screen) + ", " + row.given);
        EXPECT_EQ(row.shown(*this), row.expected);
        stop();
    }
}

}  // namespace
}  // namespace tavik
