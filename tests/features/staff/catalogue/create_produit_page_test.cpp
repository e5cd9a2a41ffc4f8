// The product creation page as a real widget over the stand-in back-end: the pickers it opens,
// the confirmation, the request it sends, and the refusals it shows.

#include "features/staff/catalogue/pages/create_produit_page.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/catalogue/widgets/catalogue_text_field.h"
#include "features/staff/catalogue/widgets/universal_round_checkbox.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/icon_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

const QJsonObject kProduitPlatsCategorie{{"id", "c1"},
                                         {"libelle", "Plats"},
                                         {"created_at", "2025-01-01T00:00:00Z"},
                                         {"updated_at", "2025-01-01T00:00:00Z"}};

QJsonObject pageTvaJson(const QString& id, const QString& libelle, double taux) {
    return {{"id", id},
            {"created_at", "2025-01-01T00:00:00Z"},
            {"updated_at", "2025-01-01T00:00:00Z"},
            {"taux", taux},
            {"libelle", libelle},
            {"id_ligne_compte", QString(u"l-"_s + id)}};
}

class CreateProduitPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        backend.on("GET", "/tva/",
                   StandInResponse::json(QJsonArray{pageTvaJson(u"t20"_s, u"Normal"_s, 20),
                                                    pageTvaJson(u"t55"_s, u"Réduit"_s, 5.5)}));
        backend.on("GET", "/categories/", StandInResponse::json(QJsonArray{kProduitPlatsCategorie}));
        backend.on("GET", "/ligne-comptes/7/",
                   StandInResponse::json(QJsonArray{QJsonObject{
                       {"id", "l706"}, {"numero", "706100"}, {"libelle", "Ventes"}, {"id_compte", "c7"}}}));
        backend.on("GET", "/inventory-items/",
                   StandInResponse::json(
                       QJsonArray{QJsonObject{{"id", "i1"}, {"libelle", "Steak haché"}, {"unite", "kg"}}}));
    }
    void TearDown() override {
        window.reset();
        container.reset();
    }

    void open(QSize size = {1280, 900}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        closed = std::make_shared<bool>(false);
        launch(window.get(), [w = window.get(), s = container->scope(), c = closed]() -> QCoro::Task<> {
            auto shown =
                showTavikModalAny(w, std::make_unique<CreateProduitPage>(s), {.isScrollControlled = true});
            co_await shown;
            *c = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return page() != nullptr; }));
        test::runEventsFor(300ms);
    }
    CreateProduitPage* page() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : qobject_cast<CreateProduitPage*>(open.first()->content());
    }
    QWidget* topSheet() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.size() < 2 ? nullptr : open.last()->content();
    }
    bool waitForSheet() {
        return test::waitUntil([&] { return topSheet() != nullptr; });
    }
    bool waitForNoSheet() {
        return test::waitUntil([&] { return topSheet() == nullptr; });
    }
    template <class W = QWidget>
    W* named(const QString& name) {
        return test::findByName<W>(page(), name);
    }
    bool showsIn(const QString& name, const QString& text) {
        return test::waitUntil([&] { return test::shownText(named(name)) == text; });
    }
    // Scrolls the page to the widget, as a user would before tapping it.
    QWidget* reach(QWidget* widget) {
        page()->findChild<QScrollArea*>()->ensureWidgetVisible(widget);
        test::flushEvents();
        return widget;
    }
    void tapRow(const QString& name) { test::click(reach(named(name)->findChild<QFrame*>(u"menuCell"_s))); }
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    // Name, price, the on-site rate, the category and the sales account: a form that passes the
    // checks.
    void fillValid() {
        test::typeText(page()->nomField()->edit(), u"Burger"_s);
        test::typeText(page()->prixField()->edit(), u"12,50"_s);

        tapRow(u"produitTva"_s);
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), u"Réduit"_s));
        test::click(test::findByText<QLabel>(topSheet(), u"Réduit"_s)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
        ASSERT_TRUE(showsIn(u"produitTvaText"_s, u"TVA : Réduit · 5.5%"_s));

        tapRow(u"produitCategorie"_s);
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), u"Plats"_s));
        test::click(test::findByName(topSheet(), u"categoryBox"_s));
        test::clickText(topSheet(), u"Valider"_s);
        ASSERT_TRUE(waitForNoSheet());
        ASSERT_TRUE(showsIn(u"produitCategorieText"_s, u"Catégorie : Plats"_s));

        tapRow(u"produitLigneCompte"_s);
        ASSERT_TRUE(waitForSheet());
        ASSERT_TRUE(test::waitForText(topSheet(), u"706100"_s));
        test::click(test::findByText<QLabel>(topSheet(), u"706100"_s)->parentWidget());
        ASSERT_TRUE(waitForNoSheet());
        ASSERT_TRUE(showsIn(u"produitLigneCompteText"_s, u"Num. sous compte comptable : 706100"_s));
    }
    void submitAndConfirm() {
        test::click(reach(named(u"produitSubmit"_s)));
        ASSERT_TRUE(waitForSheet());
        test::clickText(topSheet(), u"Confirmer"_s);
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<bool> closed;
};

TEST_F(CreateProduitPageTest, AProductIsFilledConfirmedCreatedAndThePageCloses) {
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"id", "p-new"}}, 201));
    open();
    EXPECT_EQ(test::shownText(named(u"createProduitTitle"_s)), u"Créer un produit"_s);
    EXPECT_EQ(page()->grid()->columns(), 2);
    EXPECT_EQ(test::shownText(named(u"produitTvaText"_s)), u"TVA : Sélectionnez"_s);
    EXPECT_EQ(test::shownText(named(u"produitAllergenesText"_s)), u"Allergène(s)"_s);
    EXPECT_TRUE(named<UniversalRoundCheckbox>(u"produitVisibleSoloAndMenu"_s)->value());
    fillValid();

    // A component from the stock articles, and a product that only shows inside menus.
    test::click(named(u"produitAddComponent"_s));
    ASSERT_TRUE(waitForSheet());
    ASSERT_TRUE(test::waitForText(topSheet(), u"Steak haché"_s));
    test::click(test::findByText<QLabel>(topSheet(), u"Steak haché"_s)->parentWidget());
    ASSERT_TRUE(waitForNoSheet());
    ASSERT_TRUE(test::waitForText(page(), u"Steak haché"_s));
    test::click(named(u"produitVisibleOnlyInMenu"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return named<UniversalRoundCheckbox>(u"produitVisibleOnlyInMenu"_s)->value(); }));
    EXPECT_FALSE(named<UniversalRoundCheckbox>(u"produitVisibleSoloAndMenu"_s)->value());
    test::click(named(u"produitCuisine"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"create_produit_page"_s);
    test::expectNothingClipped(window.get());

    submitAndConfirm();
    ASSERT_TRUE(backend.waitForRequests("POST", "/produits/", 1));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    const QJsonObject sent = backend.lastRequest("POST", "/produits/")->jsonObject();
    EXPECT_EQ(sent.value("nom"), "Burger");
    EXPECT_EQ(sent.value("prix").toDouble(), 12.5);
    EXPECT_EQ(sent.value("id_tva"), "t55");
    EXPECT_EQ(sent.value("id_categorie"), "c1");
    EXPECT_EQ(sent.value("id_ligne_compte"), "l706");
    EXPECT_EQ(sent.value("id_resto"), "r1");
    EXPECT_EQ(sent.value("catalog_visibility"), "only_in_menu");
    EXPECT_EQ(sent.value("cuisine"), true);
    const QJsonArray sections = sent.value("section_components").toArray();
    ASSERT_EQ(sections.size(), 1);
    const QJsonArray components = sections[0].toObject().value("components").toArray();
    ASSERT_EQ(components.size(), 1);
    EXPECT_EQ(components[0].toObject().value("inventory_item_id"), "i1");
    EXPECT_TRUE(toasts().contains(u"Produit créé | "_s));
}

// On a phone the one column holds every block whole: the place of preparation's "CUISINE" and the
// preparation time's field stay inside the page, above the "Composition" heading.
TEST_F(CreateProduitPageTest, FitsAPhoneWidth) {
    open({390, 844});
    EXPECT_EQ(page()->grid()->columns(), 1);
    test::click(reach(named(u"produitCuisine"_s)));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::expectNothingClipped(window.get());
    const QWidget* temps = named(u"produitTempsCuisson"_s);
    const QWidget* heading = test::findByText<QLabel>(page(), u"Composition"_s);
    ASSERT_TRUE(temps && heading);
    EXPECT_LE(temps->mapTo(page(), QPoint(0, temps->height())).y(), heading->mapTo(page(), QPoint(0, 0)).y())
        << "the last time field ends above the heading";
    // The sale type's list is named like the rows around it.
    EXPECT_TRUE(test::findByText<QLabel>(page(), u"Type de vente"_s));
    reach(named(u"produitLieuPrepHelp"_s));
    test::saveSnapshot(window.get(), u"create_produit_page_phone"_s);
    test::expectNothingClipped(window.get());
}

// Every help button of the page shows the same glyph.
TEST_F(CreateProduitPageTest, HelpButtonsShareOneGlyph) {
    open();
    QList<IconButton*> helps;
    for (IconButton* button : page()->findChildren<IconButton*>()) {
        if (button->toolTip() == u"Comment ça marche ?"_s) {
            helps << button;
        }
    }
    ASSERT_GE(helps.size(), 6);
    for (const IconButton* help : helps) {
        EXPECT_EQ(help->iconKind(), KitIcon::infoCircle) << help->objectName().toStdString();
    }
}

TEST_F(CreateProduitPageTest, RefusalsShowTheirErrorsAndKeepThePageOpen) {
    open({440, 900});
    EXPECT_EQ(page()->grid()->columns(), 1);

    // The local checks: no confirmation is asked and nothing is sent.
    test::click(reach(named(u"produitSubmit"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return page()->nomField()->error().has_value(); }));
    EXPECT_EQ(page()->nomField()->error(), u"Le nom est obligatoire"_s);
    EXPECT_EQ(test::shownText(named(u"produitTvaError"_s)), u"Sélectionnez une TVA"_s);
    EXPECT_EQ(topSheet(), nullptr);
    EXPECT_TRUE(toasts().contains(u"Vérifiez les champs | Le nom est obligatoire"_s));
    test::saveSnapshot(window.get(), u"create_produit_page_errors"_s);
    test::expectNothingClipped(window.get());
    // Typing clears them.
    fillValid();
    EXPECT_FALSE(page()->nomField()->error().has_value());

    // The server refuses the price: the message shows under it, the typed texts stay.
    backend.on("POST", "/produits/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "prix"}},
                                                                 {"msg", "Prix trop élevé"}}}}},
                   422));
    submitAndConfirm();
    ASSERT_TRUE(backend.waitForRequests("POST", "/produits/", 1));
    ASSERT_TRUE(test::waitUntil([&] { return page()->prixField()->error().has_value(); }));
    EXPECT_TRUE(page()->prixField()->error()->contains(u"Prix trop élevé"_s))
        << page()->prixField()->error()->toStdString();
    EXPECT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Vérifiez les champs | "_s + *page()->prixField()->error()); }));
    EXPECT_TRUE(named(u"produitSubmit"_s)->isEnabled());
    EXPECT_EQ(page()->prixField()->text(), u"12,50"_s);
    test::runEventsFor(200ms);
    EXPECT_FALSE(*closed);
    EXPECT_NE(page(), nullptr);

    // A refusal without field errors shows the server's message.
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"detail", "Refusé"}}, 403));
    submitAndConfirm();
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Erreur | Action non autorisée"_s); }));
    EXPECT_FALSE(*closed);
}

}  // namespace
}  // namespace tavik::catalogue
