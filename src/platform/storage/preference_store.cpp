/*
 * Converts between typed preferences and the variants a concrete store keeps through value() and
 * setValue(). Numbers and flags go through text in both directions, so their getters build on
 * getString(); string lists are handed over as lists. A getter does not throw for text it cannot
 * parse but returns nullopt, as for a missing key.
 */
#include "platform/storage/preference_store.h"

#include <QLocale>

namespace tavik {
namespace {

// A number read from text with one of QString's toX(bool*) readers.
template <typename T, typename Read>
std::optional<T> number(const std::optional<QString>& text, Read read) {
    // Stays false when there is no text, so a missing key and an unparsable one both give nullopt
    // rather than 0.
    bool ok = false;
    const T value = text ? read(*text, &ok) : T{};
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const std::optional<QVariant> stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return stored->toString();
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    // The whole text must be a decimal integer within 64 bits: "42" gives 42, while "4.5" and
    // "9223372036854775808" give nullopt.
    return number<qint64>(getString(key), [](const QString& text, bool* ok) { return text.toLongLong(ok); });
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    const std::optional<QString> text = getString(key);
    // Only the exact lower-case words written by setBool() count: "True" or "1" gives nullopt, not
    // false.
    if (text == u"true") {
        return true;
    }
    if (text == u"false") {
        return false;
    }
    return std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
    return number<double>(getString(key), [](const QString& text, bool* ok) { return text.toDouble(ok); });
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    const std::optional<QVariant> stored = value(key);
    // nullopt means the key is missing; a key that exists with an invalid value goes on to the
    // switch and reads as an empty list.
    if (!stored) {
        return std::nullopt;
    }
    switch (stored->typeId()) {
        case QMetaType::QStringList:
            return stored->toStringList();
        case QMetaType::QString:  // an INI file holds a one-item list as plain text
            return QStringList{stored->toString()};
        case QMetaType::UnknownType:  // ... and an empty one as an invalid value
            return QStringList{};
        default:
            return std::nullopt;
    }
}

void PreferenceStore::setString(const QString& key, const QString& value) {
    setValue(key, value);
}

void PreferenceStore::setInt(const QString& key, qint64 value) {
    setValue(key, QString::number(value));
}

void PreferenceStore::setBool(const QString& key, bool value) {
    setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void PreferenceStore::setDouble(const QString& key, double value) {
    // Writes the fewest digits that read back as the same double: 0.1 is stored as "0.1". A fixed
    // precision could lose digits.
    setValue(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void PreferenceStore::setStringList(const QString& key, const QStringList& value) {
    setValue(key, value);
}

}  // namespace tavik
