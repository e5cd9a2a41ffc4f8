/*
 * Checks the message tables as data: which keys exist, that each has a text in each language, and
 * that translations keep the placeholders, line breaks and brand. Several tests walk languages()
 * by keys() through the shared catalogue, while one reads the raw JSON tables to tell given texts
 * from added ones. The expected counts hang together: 501 keys less 108 aliases leaves the 393
 * texts that French and English must give, so a new key moves more than one of them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "l10n/app_localizations.h"
#include "l10n/message_catalog.h"
#include "l10n/supported_locales.h"

using namespace Qt::StringLiterals;

namespace tavik {
namespace {

QStringList languages() {
    QStringList codes;
    for (const SupportedLanguage& l : supportedLanguages()) {
        codes.append(l.code);
    }
    return codes;
}

// Answers the names without their braces, so "{count} articles" gives "count". Being a set, it
// hides order and repetition: a translation may use a placeholder twice or move it. Without the
// Unicode option \w matches ASCII letters, digits and underscore, so a name with other characters
// would not be found.
QSet<QString> placeholdersIn(const QString& text) {
    static const QRegularExpression placeholder(u"\\{(\\w+)\\}"_s);
    QSet<QString> names;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        names.insert(it.next().captured(1));
    }
    return names;
}

QSet<QString> declaredNames(const QString& key) {
    QSet<QString> names;
    for (const MessageParam& p : MessageCatalog::instance().params(key)) {
        names.insert(p.name);
    }
    return names;
}

// Reads a table directly, past the catalogue's aliases and merging. A file that cannot be opened
// and one that is not a JSON object both give an empty object, so callers must check for emptiness
// where the table has to exist.
QJsonObject table(const QString& file) {
    MessageCatalog::instance();  // makes the compiled-in tables available
    QFile f(u":/l10n/"_s + file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

TEST(MessageCatalogTest, DeclaresAllKeysOnce) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    EXPECT_EQ(catalog.keys().size(), 501);
    // The set drops repeats, so the same size as the list proves that no key is declared twice.
    EXPECT_EQ(QSet<QString>(catalog.keys().begin(), catalog.keys().end()).size(), 501);
    qsizetype aliases = 0;
    for (const QString& key : catalog.keys()) {
        const QString target = catalog.aliasOf(key);
        if (target.isEmpty()) {
            continue;
        }
        ++aliases;
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(catalog.contains(target));
        // Aliases go one step deep: a target must have texts of its own, so a single aliasOf()
        // call finds where they are.
        EXPECT_TRUE(catalog.aliasOf(target).isEmpty()) << "an alias of an alias";
    }
    EXPECT_EQ(aliases, 108);
}

TEST(MessageCatalogTest, EveryKeyAnswersInEveryLanguage) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    for (const QString& language : languages()) {
        for (const QString& key : catalog.keys()) {
            const MessageText* text = catalog.text(language, key);
            // ASSERT, because the pointer is dereferenced next. Alias keys are asked as well, so
            // the catalogue must resolve them itself.
            ASSERT_NE(text, nullptr) << language.toStdString() << " " << key.toStdString();
            EXPECT_FALSE(text->other().isEmpty()) << language.toStdString() << " " << key.toStdString();
        }
    }
}

TEST(MessageCatalogTest, PlaceholdersMatchTheDeclaredParameters) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    for (const QString& language : languages()) {
        for (const QString& key : catalog.keys()) {
            SCOPED_TRACE(language.toStdString() + " " + key.toStdString());
            const MessageText* text = catalog.text(language, key);
            ASSERT_NE(text, nullptr);
            const QSet<QString> declared = declaredNames(key);
            if (!catalog.isPlural(key)) {
                // Equality works both ways: a declared name missing from the text would lose its
                // argument, and an undeclared one would stay in braces on the page.
                EXPECT_EQ(placeholdersIn(text->other()), declared);
                for (PluralCategory c : {PluralCategory::zero, PluralCategory::one, PluralCategory::many}) {
                    EXPECT_FALSE(text->form(c).has_value()) << "plural form in a plain message";
                }
                continue;
            }
            // The other form carries the count; "No items" or "1 item" need not.
            EXPECT_EQ(placeholdersIn(text->other()), declared);
            for (const std::optional<QString>& form : text->forms) {
                if (form) {
                    // Given a set, contains() tests for a subset. "No items" has no placeholders
                    // and passes, while a misspelt {cuont} would fail.
                    EXPECT_TRUE(declared.contains(placeholdersIn(*form)));
                }
            }
        }
    }
}

// The count is the argument that chooses the form, so a plural key must declare exactly one
// parameter, of integer type. The closing list makes a new plural key fail until it is entered
// here, in the order of keys().
TEST(MessageCatalogTest, PluralMessagesDeclareOneIntegerCount) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    QStringList plurals;
    for (const QString& key : catalog.keys()) {
        if (catalog.isPlural(key)) {
            plurals.append(key);
            const QList<MessageParam> params = catalog.params(key);
            ASSERT_EQ(params.size(), 1);
            EXPECT_EQ(params[0].type, MessageParamType::integer);
        }
    }
    EXPECT_EQ(plurals, (QStringList{u"clientWebBillArticleCount"_s, u"clientWebLoyaltyVisitsCount"_s}));
}

TEST(MessageCatalogTest, AliasesAnswerTheirTargetsTextsInEveryLanguage) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    for (const QString& language : languages()) {
        const AppLocalizations l10n = AppLocalizations::lookup(language);
        for (const QString& key : catalog.keys()) {
            const QString target = catalog.aliasOf(key);
            if (target.isEmpty()) {
                continue;
            }
            SCOPED_TRACE(language.toStdString() + " " + key.toStdString());
            // Parameters must match in order too, since the same positional arguments are passed
            // to both keys below.
            EXPECT_EQ(catalog.params(key), catalog.params(target));
            QVariantList args;
            for (const MessageParam& p : catalog.params(key)) {
                // Each argument carries its parameter's name, such as "itemName-value", so two
                // values put in each other's places would show in the comparison.
                args.append(QString(p.name + u"-value"_s));
            }
            EXPECT_EQ(l10n.text(key, args), l10n.text(target, args));
        }
        EXPECT_EQ(l10n.text("clientWebCatalogueRemove"), l10n.text("clientWebWishlistRemove"));
    }
    EXPECT_EQ(AppLocalizations::lookup(u"ja").text("clientWebWishlistRemove"), u"削除"_s);
    EXPECT_EQ(AppLocalizations::lookup(u"zh").text("clientWebWishlistRemove"), u"移除"_s);
}

TEST(MessageCatalogTest, TranslationsAreKeptApartFromTheGivenTexts) {
    const QSet<QString> declared(MessageCatalog::instance().keys().begin(),
                                 MessageCatalog::instance().keys().end());
    for (const QString& language : languages()) {
        SCOPED_TRACE(language.toStdString());
        const QJsonObject given = table(language + u".json"_s);
        const QJsonObject added = table(language + u".added.json"_s);
        EXPECT_FALSE(given.isEmpty());
        for (const QString& key : added.keys()) {
            EXPECT_FALSE(given.contains(key)) << key.toStdString() << " is both given and added";
            EXPECT_TRUE(declared.contains(key)) << key.toStdString();
        }
        for (const QString& key : given.keys()) {
            EXPECT_TRUE(declared.contains(key)) << key.toStdString();
            // An alias takes its text from its target, so an entry under its own key has no place
            // in the given table.
            EXPECT_TRUE(MessageCatalog::instance().aliasOf(key).isEmpty()) << key.toStdString();
        }
    }
    // French and English are given for every key with texts of its own.
    EXPECT_EQ(table(u"fr.json"_s).size(), 393);
    EXPECT_EQ(table(u"en.json"_s).size(), 393);
    // Holds for an empty table and equally for an absent one, as table() answers both alike.
    EXPECT_TRUE(table(u"fr.added.json"_s).isEmpty());
}

TEST(MessageCatalogTest, TranslationsKeepLineBreaksAndTheBrand) {
    const MessageCatalog& catalog = MessageCatalog::instance();
    for (const QString& key : catalog.keys()) {
        const QString french = catalog.text(u"fr"_s, key)->other();
        for (const QString& language : languages()) {
            SCOPED_TRACE(language.toStdString() + " " + key.toStdString());
            const QString text = catalog.text(language, key)->other();
            // Paragraph breaks are counted apart from single ones: "a\n\nb\nc" and "a\nb\nc\nd"
            // both have three line breaks, but the first has one blank line and the second none.
            // The number is compared with the French text, not the position.
            EXPECT_EQ(text.count(u"\n\n"_s), french.count(u"\n\n"_s));
            EXPECT_EQ(text.count(u'\n'), french.count(u'\n'));
            if (french.contains(u"Tavik"_s)) {
                EXPECT_TRUE(text.contains(u"Tavik"_s));
            }
        }
    }
}

}  // namespace
}  // namespace tavik
