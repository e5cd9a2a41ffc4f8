/*
 * Doubles ampersands and undoes it, each on a copy.
 */
#include "shared/utils/mnemonic_text.h"

namespace tavik {

QString escapeMnemonic(const QString& shown) {
    QString text = shown;
    return text.replace(u'&', QStringLiteral("&&"));
}

QString shownMnemonicText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an "&" is kept unread: "&&&a" gives "&a"; a final "&" stays.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

}  // namespace tavik
