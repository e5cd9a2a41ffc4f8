/*
 * Builds the one-line diagnostic text and the hash of a record from its JSON form. For each
 * top-level key recordText decides on masking first, then formats the name with fieldName and the
 * value with valueText.
 */
#include "core/models/record_text.h"

#include "core/api/interceptors/log_redaction.h"

#include <QStringList>

namespace tavik {

namespace {

// A matching rename wins; otherwise each underscore is dropped and the next letter raised.
// "id_resto" gives "idResto", and a leading underscore raises nothing, so "_id" gives "id". Works
// byte by byte, so it expects ASCII keys.
QString fieldName(std::string_view key,
                  std::initializer_list<std::pair<std::string_view, QStringView>> renames) {
    for (const auto& [from, to] : renames) {
        if (from == key) {
            return to.toString();
        }
    }
    QString out;
    bool upperNext = false;
    for (const char c : key) {
        if (c == '_') {
            upperNext = !out.isEmpty();
            continue;
        }
        const QChar ch = QChar::fromLatin1(c);
        out += upperNext ? ch.toUpper() : ch;
        upperNext = false;
    }
    return out;
}

QString valueText(JsonView value) {
    if (value.isString()) {
        return value.toString();
    }
    // Redacts before serializing, so secrets inside nested objects and lists are masked as well.
    return QString::fromUtf8(log_redaction::redacted(value).toBytes());
}

}  // namespace

QString recordText(QStringView name, JsonView fields,
                   std::initializer_list<std::pair<std::string_view, QStringView>> renames) {
    QStringList parts;
    // A value that is not an object has no keys to read, so the loop is skipped and the text is
    // just "Name()".
    for (qsizetype i = 0; i < fields.size() && fields.isObject(); ++i) {
        const std::string_view key = fields.keyUtf8At(i);
        const QString keyText = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        const JsonView value = fields.valueAt(i);
        // Tested on the original JSON key, so a rename cannot hide a secret's name from the mask.
        const bool secret = log_redaction::masks(keyText, value);
        parts.append(fieldName(key, renames) + QStringLiteral(": ") +
                     (secret ? QString::fromLatin1(log_redaction::kMask) : valueText(value)));
    }
    return name.toString() + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

size_t recordHash(QStringView name, JsonView fields, size_t seed) {
    return qHashMulti(seed, name, fields.toBytes());
}

}  // namespace tavik
