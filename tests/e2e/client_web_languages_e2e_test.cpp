// A guest at table 4 against the demo back-end, in every language the guest pages speak: the
// language chosen from the header's menu applies at once to the page open under it, and each guest
// page opened afterwards shows no text left in French where its language has its own.

#include "e2e/demo_app.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/language_selector_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/message_catalog.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "support/widget_test.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kLanguagesTable4Token = u"5824fcca6da0a5c95d084d07"_s;

// Every text the window shows, the hints of its empty fields with them.
QStringList languagesShownTexts(QWidget* window) {
    if (!window) {
        return {};
    }
    QStringList texts = test::shownTexts(window);
    for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (field->isVisible() && !field->placeholderText().isEmpty()) {
            texts.append(field->placeholderText());
        }
    }
    return texts;
}

// The French texts of the guest messages that `language` words otherwise, each as a pattern its
// parameters fill.
QList<QRegularExpression> frenchLeftovers(const QString& language) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    QList<QRegularExpression> patterns;
    for (const QString& key : catalog.keys()) {
        const MessageText* french = catalog.text(u"fr"_s, key);
        const MessageText* other = catalog.text(language, key);
        if (!french || !other || french->other() == other->other()) {
            continue;
        }
        QString pattern = QRegularExpression::escape(french->other());
        pattern.replace(QRegularExpression(uR"(\\\{[A-Za-z0-9_]+\\\})"_s), u".+"_s);
        patterns.append(QRegularExpression(u"^"_s + pattern + u"$"_s));
    }
    return patterns;
}

// The texts shown that are a French message `language` has its own words for.
QStringList frenchShown(QWidget* window, const QString& language) {
    static QHash<QString, QList<QRegularExpression>> cache;
    if (!cache.contains(language)) {
        cache.insert(language, frenchLeftovers(language));
    }
    QStringList found;
    for (const QString& text : languagesShownTexts(window)) {
        for (const QRegularExpression& french : std::as_const(cache[language])) {
            if (french.match(text).hasMatch()) {
                found.append(text);
                break;
            }
        }
    }
    found.removeDuplicates();
    return found;
}

// Runs the events until what the window shows stops changing (the page's answers are in).
void settleTexts(QWidget* window) {
    QStringList before;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(150);
        const QStringList now = languagesShownTexts(window);
        if (now == before && !now.isEmpty()) {
            return;
        }
        before = now;
    }
}

class ClientWebLanguagesE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        demo = std::make_unique<DemoApp>(QSize(390, 844));
        launch(&demo->app(),
               demo->app().appRouter().router().go(u"/client/redirection?token="_s + kLanguagesTable4Token));
        ASSERT_TRUE(demo->addOneFromTheCatalogue(u"prod-kir"_s, u"Inès"_s));
    }
    void go(const QString& route) {
        launch(&demo->app(), demo->app().appRouter().router().go(route));
        ASSERT_TRUE(demo->reach(route)) << demo->location().toStdString();
        settleTexts(window());
    }
    QWidget* window() { return demo->app().window(); }
    Scope scope() { return Scope(demo->container()); }
    // The language chosen as a guest does: the header's menu, its translate entry, the tile.
    void chooseFromTheMenu(const QString& language) {
        const QPointer more = demo->app().currentPage()->findChild<ClientWebMoreButton*>();
        ASSERT_TRUE(more);
        ASSERT_TRUE(test::waitUntil([&] { return more && more->button()->isVisible(); }, 10s));
        test::click(more->button());
        const QString translate = AppLocalizations::of(more).text("clientWebMenuTranslate");
        ASSERT_TRUE(test::waitForText(window(), translate, test::TextMatch::Exact, 10s));
        ASSERT_TRUE(test::waitForAnimations(window()));
        test::click(test::findByText<QWidget>(window(), translate)->parentWidget());
        QPointer<QWidget> tile;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return (tile = test::findByName<QWidget>(window(), u"language_"_s + language)) != nullptr;
            },
            10s));
        ASSERT_TRUE(test::waitForAnimations(window()));
        test::click(tile);
        ASSERT_TRUE(test::waitUntil(
            [&] { return !test::findByName<QWidget>(window(), u"languageSelectorSheet"_s); }, 10s));
        settleTexts(window());
    }

    std::unique_ptr<DemoApp> demo;
};

TEST_F(ClientWebLanguagesE2e, TheLanguageChosenAppliesAtOnceToThePageOpenUnderTheMenu) {
    struct Switch {
        QString route;
        QString language;
        QString shown;  // a text of the page in that language
    };
    const QList<Switch> switches{
        {u"/client/catalogue"_s, u"de"_s, u"Mein Warenkorb"_s},
        {u"/client/catalogue"_s, u"fr"_s, u"Mon panier"_s},
        {u"/client/panier"_s, u"ja"_s, AppLocalizations::lookup(u"ja").text("clientWebCartTitle")},
        {u"/client/panier"_s, u"en"_s, AppLocalizations::lookup(u"en").text("clientWebCartTitle")},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(QString(s.route + u" "_s + s.language).toStdString());
        go(s.route);
        chooseFromTheMenu(s.language);
        EXPECT_EQ(scope().read(localeProvider), s.language);
        EXPECT_TRUE(test::waitForText(window(), s.shown, test::TextMatch::Contains, 10s));
        if (s.language != u"fr") {
            EXPECT_EQ(frenchShown(window(), s.language), QStringList()) << "still in French on the open page";
        }
    }
}

// The menu comes from the demo in the guest's language: a category and a dish in its words.
TEST_F(ClientWebLanguagesE2e, TheMenuShowsInTheGuestsLanguage) {
    struct MenuWords {
        QString language;
        QString drinks;
        QString coffee;
    };
    const QList<MenuWords> cases{
        {u"ja"_s, u"ドリンク"_s, u"コーヒー"_s}, {u"de"_s, u"Getränke"_s, u"Kaffee"_s},
        {u"zh"_s, u"饮品"_s, u"咖啡"_s},         {u"en"_s, u"Drinks"_s, u"Coffee"_s},
        {u"fr"_s, u"Boissons"_s, u"Café"_s},
    };
    for (const MenuWords& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        scope().notifier(localeProvider).setLocale(c.language);
        go(u"/client/catalogue"_s);
        EXPECT_TRUE(test::waitForText(window(), c.drinks, test::TextMatch::Exact, 10s));
        EXPECT_TRUE(test::waitForText(window(), c.coffee, test::TextMatch::Exact, 10s));
    }
}

// The menu's search in the guest's language, typed as a guest does, over the demo's own menu: the
// dishes that hold the word show, those that only come near it do not, and a word that finds
// nothing says so rather than leaving the list blank.
TEST_F(ClientWebLanguagesE2e, TheMenusSearchFindsTheDishInTheGuestsWords) {
    struct SearchCase {
        QString language;
        QString typed;
        QStringList shown;     // all of them, in any order; none: the "no results" state
        QStringList notShown;  // among the menu's names in that language
    };
    const QList<SearchCase> cases{
        {u"it"_s, u"mousse"_s, {u"Mousse al cioccolato"_s}, {u"Croque-monsieur"_s}},
        {u"ja"_s, u"steak"_s, {}, {}},
        {u"ja"_s, u"ステーキ"_s, {u"ステーキフリット"_s}, {u"チョコレートムース"_s}},
        {u"en"_s, u"staek"_s, {u"Steak and fries"_s}, {u"Hand-cut beef tartare"_s}},
        {u"de"_s, u"steak"_s, {u"Steak mit Pommes"_s}, {u"Handgeschnittenes Rindertatar"_s}},
        {u"fr"_s, u"staek"_s, {u"Steak frites"_s}, {u"Tartare de bœuf au couteau"_s}},
        {u"zh"_s, u"牛排"_s, {u"牛排配薯条"_s}, {u"手切牛肉塔塔"_s}},
        {u"es"_s, u"zzzz"_s, {}, {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(QString(c.language + u" "_s + c.typed).toStdString());
        scope().notifier(localeProvider).setLocale(c.language);
        go(u"/client/catalogue"_s);
        const QPointer page = qobject_cast<CataloguePage*>(demo->app().currentPage());
        ASSERT_TRUE(page);
        ASSERT_TRUE(test::waitUntil([&] { return page && !page->rows().isEmpty(); }, 10s));
        for (const QString& name : c.notShown) {
            ASSERT_TRUE(std::any_of(page->rows().cbegin(), page->rows().cend(),
                                    [&](const CatalogueProductRow* row) { return row->nom() == name; }))
                << "not on the menu: " << name.toStdString();
        }
        QLineEdit* field = test::findByName<QLineEdit>(page, u"catalogueSearch"_s);
        ASSERT_TRUE(field);
        test::click(field);
        test::typeText(field, c.typed);
        const auto shownNames = [&] {
            QStringList names;
            for (const CatalogueProductRow* row : page->rows()) {
                if (row->isVisibleTo(page)) {
                    names.append(row->nom());
                }
            }
            return names;
        };
        QWidget* noResults = test::findByName<QWidget>(page, u"catalogueNoResults"_s);
        ASSERT_TRUE(noResults);
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return page && shownNames().size() < page->rows().size() &&
                       (!c.shown.isEmpty() || noResults->isVisibleTo(page));
            },
            5s));
        QStringList shown = shownNames();
        shown.sort();
        QStringList wanted = c.shown;
        wanted.sort();
        EXPECT_EQ(shown, wanted);
        EXPECT_EQ(noResults->isVisibleTo(page), c.shown.isEmpty());
        if (c.shown.isEmpty()) {
            const AppLocalizations l10n = AppLocalizations::lookup(c.language);
            EXPECT_TRUE(test::findByText(page, l10n.text("clientWebCatalogueSearchNoResultsTitle")));
            EXPECT_TRUE(test::findByText(page, l10n.text("clientWebCatalogueSearchNoResults")));
        }
        for (const QString& name : c.notShown) {
            EXPECT_FALSE(shown.contains(name)) << name.toStdString();
        }
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        ASSERT_TRUE(test::waitUntil([&] { return page && shownNames().size() == page->rows().size(); }, 5s));
    }
}

TEST_F(ClientWebLanguagesE2e, EachGuestPageInEachLanguageLeavesNoFrenchBehind) {
    const QString resto =
        scope().read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{}).restoId();
    const QStringList routes{u"/client/catalogue"_s,         u"/client/panier"_s,
                             u"/client/addition"_s,          u"/client/suivi"_s,
                             u"/client/wishlist"_s,          u"/client/conditions?resto="_s + resto,
                             u"/client/fidelite/connexion"_s};
    for (const LanguageOption& option : languageOptions()) {
        const QString language = QString::fromLatin1(option.code);
        if (language == u"fr") {
            continue;
        }
        scope().notifier(localeProvider).setLocale(language);
        for (const QString& route : routes) {
            SCOPED_TRACE(QString(route + u" "_s + language).toStdString());
            go(route);
            EXPECT_EQ(frenchShown(window(), language), QStringList());
        }
    }
}

}  // namespace
}  // namespace tavik::e2e
