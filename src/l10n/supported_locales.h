#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tavik {

// A language of the customer pages: its code and its name in that language.
struct SupportedLanguage {
    QString code;
    QString nativeName;
};

// The nine languages in the order the application offers them: French, English, Spanish, German,
// Italian, Portuguese, Dutch, Chinese, Japanese.
const QList<SupportedLanguage>& supportedLanguages();

// The language the application speaks outside the customer pages.
inline constexpr char16_t kApplicationLanguage[] = u"fr";

// The language code of a locale text ("de_AT", "pt-BR", "zh_Hant_TW", "fr"): its first subtag in
// lower case, with deprecated codes replaced by their current form ("iw" becomes "he", "in" "id",
// "ji" "yi", "jw" "jv", "mo" "ro"). Country, script and variant are ignored.
QString languageCodeOf(QStringView locale);

// The supported language whose code is exactly `code`, or null.
const SupportedLanguage* findSupportedLanguage(QStringView code);

// Whether the locale's language is one of the nine.
bool isSupportedLocale(QStringView locale);

}  // namespace tavik
