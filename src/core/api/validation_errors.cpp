/*
 * Turns a validation failure into French text for forms. Each field's first message is translated,
 * then stored under its renamed key in an ordered list, and the map form is built from that list,
 * so both share one rule for duplicate keys. Translation tries fixed prefixes first, then a table
 * of patterns, and hands back what it does not recognise. The plain list of messages takes a
 * separate path, with no translation or renaming.
 */
#include "core/api/validation_errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavik {

namespace {

struct Rule {
    QRegularExpression pattern;
    QString before;
};

// Tried in order: the "or equal to" forms come before the strict ones, which would otherwise take
// "or equal to" as part of the value.
const QList<Rule>& rules() {
    // Built on the first call and kept, so the patterns are not constructed again for each
    // message.
    static const QList<Rule> all = {
        {QRegularExpression(QStringLiteral("^String should have at least (\\d+) character")),
         QStringLiteral("Doit contenir au moins %1 caractère(s).")},
        {QRegularExpression(QStringLiteral("^String should have at most (\\d+) character")),
         QStringLiteral("Doit contenir au plus %1 caractère(s).")},
        {QRegularExpression(QStringLiteral("^Input should be greater than or equal to (.+)$")),
         QStringLiteral("Doit être supérieur ou égal à %1.")},
        {QRegularExpression(QStringLiteral("^Input should be greater than (.+)$")),
         QStringLiteral("Doit être supérieur à %1.")},
        {QRegularExpression(QStringLiteral("^Input should be less than or equal to (.+)$")),
         QStringLiteral("Doit être inférieur ou égal à %1.")},
        {QRegularExpression(QStringLiteral("^Input should be less than (.+)$")),
         QStringLiteral("Doit être inférieur à %1.")},
    };
    return all;
}

}  // namespace

QString translatePydanticMessage(const QString& message) {
    const QString m = message.trimmed();
    // Whatever follows this prefix is returned as it stands, without a try at the rules below.
    static const QString valueError = QStringLiteral("Value error, ");
    if (m.startsWith(valueError)) {
        return m.mid(valueError.size());
    }
    if (m == QLatin1StringView("Field required")) {
        return QStringLiteral("Ce champ est requis.");
    }
    for (const Rule& rule : rules()) {
        const QRegularExpressionMatch match = rule.pattern.match(m);
        if (match.hasMatch()) {
            // Not QString::arg: the captured value may itself hold "%1".
            QString result = rule.before;
            // The first captured group fills the placeholder: "String should have at least 8
            // characters" gives "Doit contenir au moins 8 caractère(s).".
            return result.replace(QStringLiteral("%1"), match.captured(1));
        }
    }
    if (m.startsWith(QLatin1StringView("String should match pattern"))) {
        return QStringLiteral("Format invalide.");
    }
    // The text as received, not the trimmed copy used for matching.
    return message;
}

QList<QPair<QString, QString>> orderedValidationErrors(const ValidationException& error,
                                                       const QHash<QString, QString>& renames) {
    QList<QPair<QString, QString>> result;
    for (const auto& [field, messages] : error.fieldErrors()) {
        if (messages.isEmpty()) {
            continue;
        }
        const QString key = renames.value(field, field);
        const QString message = translatePydanticMessage(messages.first());
        const auto same =
            std::find_if(result.begin(), result.end(),
                         [&key](const QPair<QString, QString>& entry) { return entry.first == key; });
        // With "a" and "b" both renamed to "x" and "c" between them, the result is x, c, and x
        // bears the message of "b".
        if (same != result.end()) {
            same->second = message;
        } else {
            result.append({key, message});
        }
    }
    return result;
}

QMap<QString, QString> mapValidationErrors(const ValidationException& error,
                                           const QHash<QString, QString>& renames) {
    QMap<QString, QString> result;
    for (const auto& [key, message] : orderedValidationErrors(error, renames)) {
        // QMap sorts by key, so the order of the fields is lost here; keys are already unique.
        result.insert(key, message);
    }
    return result;
}

QStringList nonBlankFieldMessages(const ValidationException& error) {
    QStringList lines;
    for (const auto& [field, messages] : error.fieldErrors()) {
        for (const QString& message : messages) {
            if (!message.trimmed().isEmpty()) {
                // Trimming serves the test only: the line keeps its own spaces.
                lines << message;
            }
        }
    }
    return lines;
}

}  // namespace tavik
