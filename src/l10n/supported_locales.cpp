/*
 * Holds the list of supported languages and matches locale texts against it. A locale is first cut
 * down to its language code by languageCodeOf(), then compared with the list, so country and
 * script play no part in whether it is supported.
 */
#include "l10n/supported_locales.h"

#include <QHash>

namespace tavik {

const QList<SupportedLanguage>& supportedLanguages() {
    // findSupportedLanguage() returns pointers into this list; they stay valid because it is
    // static and never changes.
    static const QList<SupportedLanguage> languages{
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("zh"), QStringLiteral("中文")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
    };
    return languages;
}

QString languageCodeOf(QStringView locale) {
    qsizetype end = 0;
    // Stops at the first separator of either style: "zh_Hant_TW" gives "zh" and "PT-br" gives
    // "pt". An empty text gives an empty code, which matches no language.
    while (end < locale.size() && locale[end] != u'_' && locale[end] != u'-') {
        ++end;
    }
    const QString code = locale.first(end).toString().toLower();
    // The deprecated two-letter codes. The deprecated three-letter subtags of the registry all
    // stand for languages outside the nine, so replacing them could never change an answer.
    static const QHash<QString, QString> deprecated{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return deprecated.value(code, code);
}

// Case matters here: "FR" is not found, whereas isSupportedLocale() accepts it because the code is
// lowered first.
const SupportedLanguage* findSupportedLanguage(QStringView code) {
    for (const SupportedLanguage& language : supportedLanguages()) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

bool isSupportedLocale(QStringView locale) {
    return findSupportedLanguage(languageCodeOf(locale)) != nullptr;
}

}  // namespace tavik
