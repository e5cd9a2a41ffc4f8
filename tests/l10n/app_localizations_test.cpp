/*
 * Follows a request from a locale string to a finished text: the locale is cut to its language
 * code, the code selects one of nine languages, and a message key with positional arguments
 * becomes text, by plural form where the key counts something. Expected texts are written out
 * literally, so a change in the message tables shows here as much as a change in the code. The
 * tests after that cover how a language scope set on a QObject reaches the objects below it, and
 * how LocaleChoice settles on a code and announces a change.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>

#include "l10n/app_localizations.h"
#include "l10n/locale_choice.h"
#include "l10n/message_catalog.h"
#include "l10n/plural_rules.h"
#include "l10n/supported_locales.h"

using namespace Qt::StringLiterals;

namespace tavik {
namespace {

// Region, script, separator and letter case must not change the result: "zh_Hant_TW" ends as "zh",
// "pt-PT" as "pt" and "EN" as "en". localeName() gives the bare language code, not the string that
// was asked for.
TEST(AppLocalizationsTest, OnlyTheLanguageCodeDecides) {
    const struct {
        const char16_t* locale;
        const char16_t* language;
    } cases[] = {
        {u"fr", u"fr"},    {u"fr_CA", u"fr"}, {u"fr_FR", u"fr"},  {u"de_AT", u"de"},      {u"en_US", u"en"},
        {u"en_GB", u"en"}, {u"pt_BR", u"pt"}, {u"pt-PT", u"pt"},  {u"zh_Hant_TW", u"zh"}, {u"ja", u"ja"},
        {u"nl_BE", u"nl"}, {u"it_CH", u"it"}, {u"es_419", u"es"}, {u"EN", u"en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.locale).toStdString());
        EXPECT_TRUE(AppLocalizations::isSupported(c.locale));
        EXPECT_EQ(AppLocalizations::lookup(c.locale).localeName(), QString::fromUtf16(c.language));
    }
}

// Rejected are deprecated codes and their replacements ("iw" becomes "he", and neither is among
// the nine), an unknown code, and strings with no language part ("" and "_FR"). There is no
// fallback at this level; turning a bad code into French is left to LocaleChoice.
TEST(AppLocalizationsTest, UnsupportedLanguagesFail) {
    for (const char16_t* locale : {u"iw", u"he", u"in", u"id", u"xx", u"", u"_FR", u"de_AT_x"}) {
        const QString text = QString::fromUtf16(locale);
        SCOPED_TRACE(text.toStdString());
        // The one row that must load: "de" is enough to find the language, so it leaves the loop
        // before the rejection checks.
        if (text == u"de_AT_x") {
            EXPECT_NO_THROW(AppLocalizations::lookup(locale));  // variants are ignored
            continue;
        }
        EXPECT_FALSE(AppLocalizations::isSupported(locale));
        EXPECT_THROW(AppLocalizations::lookup(locale), UnsupportedLocaleError);
    }
    // EXPECT_THROW looks at the type alone, so the message is read here. It must quote the code as
    // the caller spelled it, "iw", although languageCodeOf gives "he" for it.
    try {
        AppLocalizations::lookup(u"iw");
        FAIL() << "no error";
    } catch (const UnsupportedLocaleError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(
            "AppLocalizations.delegate failed to load unsupported locale \"iw\"."));
    }
}

// Replacement does not depend on support: "yi", "jv" and "ro" are answered although the
// application has no such languages. The region is dropped too, so "in_ID" gives "id".
TEST(AppLocalizationsTest, DeprecatedCodesAreReplaced) {
    EXPECT_EQ(languageCodeOf(u"iw"), u"he"_s);
    EXPECT_EQ(languageCodeOf(u"in_ID"), u"id"_s);
    EXPECT_EQ(languageCodeOf(u"ji"), u"yi"_s);
    EXPECT_EQ(languageCodeOf(u"jw"), u"jv"_s);
    EXPECT_EQ(languageCodeOf(u"mo"), u"ro"_s);
}

// A zero form is chosen by the number itself, ahead of the language's category: English puts 0 in
// other, which would read "0 items", yet the answer is "No items". If the category has no form of
// its own, the other form steps in, as for a French million.
TEST(AppLocalizationsTest, PluralForms) {
    const struct {
        const char16_t* language;
        const char* key;
        qint64 count;
        QString expected;
    } cases[] = {
        {u"fr", "clientWebBillArticleCount", 0, u"Aucun article"_s},
        {u"fr", "clientWebBillArticleCount", 1, u"1 article"_s},
        {u"fr", "clientWebBillArticleCount", 2, u"2 articles"_s},
        {u"fr", "clientWebBillArticleCount", 1000000, u"1000000 articles"_s},  // "many" falls back
        {u"fr", "clientWebBillArticleCount", -1, u"-1 articles"_s},
        {u"en", "clientWebBillArticleCount", 0, u"No items"_s},
        {u"en", "clientWebBillArticleCount", 21, u"21 items"_s},
        {u"de", "clientWebBillArticleCount", 1, u"1 Artikel"_s},
        {u"ja", "clientWebBillArticleCount", 0, u"商品なし"_s},
        {u"ja", "clientWebBillArticleCount", 1, u"1点"_s},
        {u"ja", "clientWebBillArticleCount", 12, u"12点"_s},
        {u"zh", "clientWebBillArticleCount", 3, u"3 件商品"_s},
        {u"fr", "clientWebLoyaltyVisitsCount", 0, u"0 visite"_s},
        {u"fr", "clientWebLoyaltyVisitsCount", 1, u"1 visite"_s},
        {u"fr", "clientWebLoyaltyVisitsCount", 5, u"5 visites"_s},
        {u"es", "clientWebLoyaltyVisitsCount", 1, u"1 visita"_s},
        {u"it", "clientWebLoyaltyVisitsCount", 2, u"2 visite"_s},
        {u"nl", "clientWebLoyaltyVisitsCount", 0, u"0 bezoeken"_s},
        {u"pt", "clientWebLoyaltyVisitsCount", 1, u"1 visita"_s},
        {u"ja", "clientWebLoyaltyVisitsCount", 0, u"0 回の来店"_s},
        {u"ja", "clientWebLoyaltyVisitsCount", 1, u"1 回の来店"_s},
        {u"zh", "clientWebLoyaltyVisitsCount", 0, u"0 次到店"_s},
        {u"zh", "clientWebLoyaltyVisitsCount", 1, u"1 次到店"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.language).toStdString() + " " + c.key + " " +
                     std::to_string(c.count));
        const AppLocalizations l10n = AppLocalizations::lookup(c.language);
        EXPECT_EQ(l10n.plural(c.key, c.count), c.expected);
        // text() has to recognise a plural key and choose the form from its argument; plain
        // substitution would give "0 articles" for French 0 instead of "Aucun article".
        EXPECT_EQ(l10n.text(c.key, {c.count}), c.expected);
    }
}

TEST(AppLocalizationsTest, PluralCategoriesOfWholeCounts) {
    EXPECT_EQ(pluralCategory(u"en", 1), PluralCategory::one);
    EXPECT_EQ(pluralCategory(u"en", 0), PluralCategory::other);
    EXPECT_EQ(pluralCategory(u"fr", 0), PluralCategory::one);
    EXPECT_EQ(pluralCategory(u"pt", 0), PluralCategory::one);
    // Whole millions are many in French and Spanish, while German has no such category and stays
    // with other.
    EXPECT_EQ(pluralCategory(u"fr", 2000000), PluralCategory::many);
    EXPECT_EQ(pluralCategory(u"es", 1000000), PluralCategory::many);
    EXPECT_EQ(pluralCategory(u"de", 1000000), PluralCategory::other);
    EXPECT_EQ(pluralCategory(u"ja", 1), PluralCategory::other);
    // The sign counts: -1 is not reduced to 1, so English gives other rather than one.
    EXPECT_EQ(pluralCategory(u"en", -1), PluralCategory::other);
}

// Arguments are matched to the key's declared parameters by position, whatever the word order of
// the translation. That is why one call shape serves Japanese, where the name opens the welcome,
// and French, where it follows "Bienvenue chez".
TEST(AppLocalizationsTest, ParametersGoInTheirPlaces) {
    const AppLocalizations fr = AppLocalizations::lookup(u"fr");
    const AppLocalizations ja = AppLocalizations::lookup(u"ja");
    const AppLocalizations zh = AppLocalizations::lookup(u"zh");
    const AppLocalizations en = AppLocalizations::lookup(u"en");
    EXPECT_EQ(fr.text("clientWebCatalogueTableWithOrder", {u"12"_s, u"A-7"_s}),
              u"Table 12 • Commande #A-7"_s);
    EXPECT_EQ(ja.text("clientWebCatalogueTableLabel", {12}), u"テーブル12"_s);
    EXPECT_EQ(zh.text("clientWebCatalogueTableLabel", {u"T4"_s}), u"T4 号桌"_s);
    EXPECT_EQ(ja.text("clientWebOnboardingWelcomeNamed", {u"Chez Léa"_s}), u"Chez Léaへようこそ！"_s);
    EXPECT_EQ(fr.text("clientWebOnboardingWelcomeNamed", {u"Chez Léa"_s}), u"Bienvenue chez Chez Léa !"_s);
    EXPECT_EQ(en.text("clientWebProductDetailsChooseBetween", {1, 3}), u"Choose between 1 and 3"_s);
    EXPECT_EQ(ja.text("clientWebProductDetailsChooseBetween", {1, 3}), u"1〜3個を選択してください"_s);
    EXPECT_EQ(en.text("clientWebLoyaltyRedeemSuccessBody", {u"Tiramisu"_s, 40}),
              u"Tiramisu is on the house! New balance: 40 pts."_s);
    EXPECT_EQ(fr.text("conditionsVersionFooter", {3, u"12/03/2025"_s}),
              u"Version 3, publiée le 12/03/2025."_s);
    EXPECT_EQ(en.text("clientWebCancelReqConfirmText", {u"Café"_s}),
              u"Are you sure you want to request the cancellation of \"Café\"?"_s);
}

TEST(AppLocalizationsTest, ArgumentsAreInsertedAsTheyAre) {
    const AppLocalizations fr = AppLocalizations::lookup(u"fr");
    // The amount comes formatted by the page; nothing in it is read again.
    EXPECT_EQ(fr.text("clientWebTipSheetPay", {u"12,50 €"_s}), u"Payer • 12,50 €"_s);
    // Inserted text must not be scanned again, or a name containing braces would be taken for a
    // placeholder.
    EXPECT_EQ(fr.text("clientWebTipSheetPay", {u"{amount}"_s}), u"Payer • {amount}"_s);
    // Integers: plain digits, a minus sign, no grouping.
    EXPECT_EQ(fr.text("clientWebLoyaltyPointsCount", {1234567}), u"1234567 pts"_s);
    EXPECT_EQ(fr.text("clientWebLoyaltyRewardMissingPoints", {-5}), u"Encore -5 pts"_s);
    EXPECT_EQ(fr.text("clientWebLoyaltyPointsCount", {u"42"_s}), u"42 pts"_s);
    // A value is inserted by its text form.
    EXPECT_EQ(fr.text("clientWebTrackingOrderNumber", {1042}), u"COMMANDE #1042"_s);
}

// An unknown key comes back as its own name, a missing argument leaves its placeholder standing,
// and a surplus one is dropped, so a page still has something to show.
TEST(AppLocalizationsTest, FaultsAnswerWithoutCrashing) {
    const AppLocalizations fr = AppLocalizations::lookup(u"fr");
    EXPECT_EQ(fr.text("clientWebNoSuchKey"), u"clientWebNoSuchKey"_s);
    EXPECT_EQ(fr.text("clientWebCatalogueTableWithOrder", {u"3"_s}), u"Table 3 • Commande #{orderNumber}"_s);
    EXPECT_EQ(fr.text("clientWebCartTitle", {u"extra"_s}), u"Panier"_s);
    // Without a count no category can be picked, so the other form is answered with {count}
    // unfilled.
    EXPECT_EQ(fr.text("clientWebBillArticleCount"), u"{count} articles"_s);
}

// A language read ahead of its first text (a page waiting on the network) answers as one read
// at it: plain texts, plural forms and parameters alike, every language.
TEST(AppLocalizationsTest, ALanguageReadAheadAnswersAsAtItsFirstText) {
    const AppLocalizations ja = AppLocalizations::lookup(u"ja");
    ja.prepare();
    // Preparing a language a second time must leave its texts as they were.
    ja.prepare();
    EXPECT_EQ(ja.plural("clientWebBillArticleCount", 1), u"1点"_s);
    const AppLocalizations fr = AppLocalizations::lookup(u"fr");
    fr.prepare();
    EXPECT_EQ(fr.text("clientWebCartTitle"), u"Panier"_s);
    EXPECT_EQ(fr.plural("clientWebBillArticleCount", 3), u"3 articles"_s);
    EXPECT_EQ(fr.text("clientWebTrackingOrderNumber", {1042}), u"COMMANDE #1042"_s);
    // Only the nine languages are read: another code asked of the catalogue reads nothing.
    MessageCatalog::instance().prepare(u"xx"_s);
    // The catalogue answers an unknown language with a null pointer, where
    // AppLocalizations::lookup throws for the same code.
    EXPECT_EQ(MessageCatalog::instance().text(u"xx"_s, u"clientWebCartTitle"_s), nullptr);
}

// The search for a scope goes from the object up through its parents and stops at the first one
// set; with none, or with no object, the application language answers. root owns the other objects
// and deletes them when the test ends.
TEST(AppLocalizationsTest, ScopesDecideTheLanguageBelowThem) {
    QObject root;
    auto* customerShell = new QObject(&root);
    auto* page = new QObject(customerShell);
    auto* staffPage = new QObject(&root);

    EXPECT_EQ(AppLocalizations::of(page).localeName(), u"fr"_s);  // the application language
    EXPECT_EQ(AppLocalizations::of(nullptr).localeName(), u"fr"_s);

    AppLocalizations::setLanguageScope(customerShell, u"en_GB");
    EXPECT_EQ(AppLocalizations::of(page).localeName(), u"en"_s);
    EXPECT_EQ(AppLocalizations::of(page).text("clientWebCartTitle"), u"Cart"_s);
    // staffPage is a sibling of customerShell, so the shell's scope must not reach it.
    EXPECT_EQ(AppLocalizations::of(staffPage).text("clientWebCartTitle"), u"Panier"_s);

    AppLocalizations::setLanguageScope(page, u"ja");  // a nearer scope wins
    EXPECT_EQ(AppLocalizations::of(page).localeName(), u"ja"_s);
    // A refused code must leave the earlier scope in place, so page keeps "ja".
    EXPECT_THROW(AppLocalizations::setLanguageScope(page, u"xx"), UnsupportedLocaleError);
    EXPECT_EQ(AppLocalizations::of(page).localeName(), u"ja"_s);

    // Both scopes have to go: with page's alone cleared, it would inherit "en" from customerShell.
    AppLocalizations::clearLanguageScope(page);
    AppLocalizations::clearLanguageScope(customerShell);
    EXPECT_EQ(AppLocalizations::of(page).localeName(), u"fr"_s);
}

// LocaleChoice is stricter than lookup. resolve() takes exact codes, so "DE" and "de_AT", whose
// language lookup would accept, become French.
TEST(LocaleChoiceTest, StartsFrenchAndTakesOnlySupportedCodes) {
    LocaleChoice choice;
    EXPECT_EQ(choice.languageCode(), u"fr"_s);
    QSignalSpy changed(&choice, &LocaleChoice::languageChanged);

    choice.setLanguageCode(u"de"_s);
    choice.setLanguageCode(u"de"_s);
    // Setting "de" twice is one change. ASSERT stops the test here because the next line indexes
    // the first recorded signal.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), u"de"_s);
    EXPECT_EQ(choice.localizations().text("clientWebCartRemovedTitle"), u"Entfernt"_s);

    for (const QString& stored : {u"xx"_s, u""_s, u"DE"_s, u"de_AT"_s}) {
        EXPECT_EQ(LocaleChoice::resolve(stored), u"fr"_s) << stored.toStdString();
    }
    // An unsupported code is not ignored: it resolves to French, and as "de" was in force that is
    // a change, hence the second signal.
    choice.setLanguageCode(u"zz"_s);
    EXPECT_EQ(choice.languageCode(), u"fr"_s);
    EXPECT_EQ(changed.size(), 2);
}

// Position matters in both lists, so a language added or moved must be changed at the same place
// in each.
TEST(LocaleChoiceTest, LanguagesInTheApplicationsOrder) {
    QStringList codes;
    QStringList names;
    for (const SupportedLanguage& l : supportedLanguages()) {
        codes.append(l.code);
        names.append(l.nativeName);
    }
    EXPECT_EQ(codes,
              (QStringList{u"fr"_s, u"en"_s, u"es"_s, u"de"_s, u"it"_s, u"pt"_s, u"nl"_s, u"zh"_s, u"ja"_s}));
    EXPECT_EQ(names, (QStringList{u"Français"_s, u"English"_s, u"Español"_s, u"Deutsch"_s, u"Italiano"_s,
                                  u"Português"_s, u"Nederlands"_s, u"中文"_s, u"日本語"_s}));
}

}  // namespace
}  // namespace tavik
