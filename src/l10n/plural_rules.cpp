#include "l10n/plural_rules.h"

namespace tavik {

namespace {

// French, Spanish, Italian and Portuguese say "many" for whole millions (1 000 000, 2 000 000...).
bool isWholeMillion(qint64 n) {
    return n != 0 && n % 1000000 == 0;
}

}  // namespace

PluralCategory pluralCategory(QStringView language, qint64 count) {
    if (count < 0) {
        return PluralCategory::other;
    }
    if (language == u"de" || language == u"en" || language == u"nl") {
        return count == 1 ? PluralCategory::one : PluralCategory::other;
    }
    if (language == u"es" || language == u"it") {
        if (count == 1) {
            return PluralCategory::one;
        }
        return isWholeMillion(count) ? PluralCategory::many : PluralCategory::other;
    }
    if (language == u"fr" || language == u"pt") {
        // For whole numbers, 0 and 1 are both singular.
        if (count <= 1) {
            return PluralCategory::one;
        }
        return isWholeMillion(count) ? PluralCategory::many : PluralCategory::other;
    }
    return PluralCategory::other;  // ja, zh: no plural forms
}

}  // namespace tavik
