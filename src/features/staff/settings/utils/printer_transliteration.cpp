/*
 * Chooses the closing message to print and reduces it to characters the printer can take.
 * messageAImprimer picks between the default text, the server's conversion and the local one. The
 * local conversion goes through the text character by character, using a table built at the first
 * call and only read afterwards.
 */
#include "features/staff/settings/utils/printer_transliteration.h"

#include "core/printing/escpos/cp858.h"

#include <QHash>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QHash<char32_t, QString>& printerReplacements() {
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> t;
        // One call maps several characters to the same replacement, which may be longer than its
        // source, as "oe" is for "œ".
        const auto add = [&t](const QString& characters, const QString& replacement) {
            for (const char32_t c : characters.toUcs4()) {
                t.insert(c, replacement);
            }
        };
        add(u"àáâäãå"_s, u"a"_s);
        add(u"ç"_s, u"c"_s);
        add(u"èéêë"_s, u"e"_s);
        add(u"ìíîï"_s, u"i"_s);
        add(u"ñ"_s, u"n"_s);
        add(u"òóôöõ"_s, u"o"_s);
        add(u"ùúûü"_s, u"u"_s);
        add(u"ýÿ"_s, u"y"_s);
        add(u"œ"_s, u"oe"_s);
        add(u"æ"_s, u"ae"_s);
        add(u"ÀÁÂÄÃÅ"_s, u"A"_s);
        add(u"Ç"_s, u"C"_s);
        add(u"ÈÉÊË"_s, u"E"_s);
        add(u"ÌÍÎÏ"_s, u"I"_s);
        add(u"Ñ"_s, u"N"_s);
        add(u"ÒÓÔÖÕ"_s, u"O"_s);
        add(u"ÙÚÛÜ"_s, u"U"_s);
        add(u"Ý"_s, u"Y"_s);
        add(u"Œ"_s, u"OE"_s);
        add(u"Æ"_s, u"AE"_s);
        add(u"\u2019\u2018"_s, u"'"_s);
        add(u"\u201C\u201D"_s, u"\""_s);
        add(u"\u2013\u2014"_s, u"-"_s);
        add(u"\u2026"_s, u"..."_s);
        return t;
    }();
    return table;
}

}  // namespace

QString translittererPourImprimante(const QString& text) {
    const QHash<char32_t, QString>& table = printerReplacements();
    QString out;
    out.reserve(text.size());
    // Going by code points and not by UTF-16 units makes a surrogate pair count as one character,
    // hence a single "?".
    for (const char32_t c : text.toUcs4()) {
        if (c < 128) {
            out.append(QChar(static_cast<char16_t>(c)));
            continue;
        }
        // The table comes before the code page test because that page holds letters such as "é",
        // which would otherwise keep their accents.
        const auto replaced = table.constFind(c);
        if (replaced != table.constEnd()) {
            out.append(*replaced);
            continue;
        }
        const QString character = QString::fromUcs4(&c, 1);
        const QByteArray encoded = encodeCp858(character);
        // A "?" here is read as the encoder's answer for a character it lacks. One typed by the
        // user is below 128 and was already copied above.
        out.append(encoded.isEmpty() || encoded.at(0) == '?' ? u"?"_s : character);
    }
    return out;
}

QString messageAImprimer(const QString& courant, const QString& charge,
                         const std::optional<QString>& translitterationServeur) {
    const QString trimmed = courant.trimmed();
    if (trimmed.isEmpty()) {
        return QString::fromUtf16(kMessageFinParDefaut);
    }
    // Both sides are trimmed, so a space added at either end does not count as an edit.
    if (translitterationServeur && !translitterationServeur->isEmpty() && trimmed == charge.trimmed()) {
        return *translitterationServeur;
    }
    return translittererPourImprimante(trimmed);
}

}  // namespace tavik::settings
