/*
 * Keeps the chosen language code, always one of the supported ones, and signals when it changes.
 */
#include "l10n/locale_choice.h"

#include "l10n/supported_locales.h"

namespace tavik {

LocaleChoice::LocaleChoice(QObject* parent)
    : QObject(parent), code_(QString::fromUtf16(kApplicationLanguage)) {}

QString LocaleChoice::resolve(const QString& stored) {
    // Matched exactly, without reducing a locale first: "de" is kept, "de_AT" gives French.
    const SupportedLanguage* language = findSupportedLanguage(stored);
    return language ? language->code : QString::fromUtf16(kApplicationLanguage);
}

void LocaleChoice::setLanguageCode(const QString& code) {
    const QString next = resolve(code);
    // Compared after resolving, so "xx" while in French emits nothing.
    if (next == code_) {
        return;
    }
    code_ = next;
    Q_EMIT languageChanged(code_);
}

}  // namespace tavik
