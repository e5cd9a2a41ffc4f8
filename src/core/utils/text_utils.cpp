/*
 * Small helpers for text typed by a user or carried in a name: reading a decimal number, taking
 * the role out of a marked name, and cleaning and sorting a list of names.
 */
#include "core/utils/text_utils.h"

#include "core/utils/decimal_text.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

Q_LOGGING_CATEGORY(lcUtils, "tavik.utils")

}  // namespace

std::optional<double> stringToDouble(const QString& text) {
    QString normalized = text.trimmed();
    if (normalized.isEmpty()) {
        return std::nullopt;
    }
    // A comma is taken as the decimal sign and never as a thousands separator: "1,234" reads as
    // 1.234.
    normalized.replace(u',', u'.');
    const auto value = parseDecimalText(normalized);
    if (!value) {
        qCDebug(lcUtils).noquote() << u"Invalid double: "_s + text;
    }
    return value;
}

QString extractUserRole(const QString& clientNom) {
    static const QRegularExpression marker(u"^__UserRole\\.([A-Z_]+)__$"_s);
    if (clientNom.trimmed().isEmpty()) {
        return u"CLIENT"_s;
    }
    // Only the part before the first "::" is tested; if it is no marker, the whole name comes
    // back, suffix included.
    const qsizetype separator = clientNom.indexOf(u"::");
    const QString head = separator < 0 ? clientNom : clientNom.left(separator);
    const QRegularExpressionMatch match = marker.match(head);
    return match.hasMatch() ? match.captured(1) : clientNom;
}

QStringList uniqueSortedNames(const QStringList& names) {
    QStringList result;
    QSet<QString> seen;
    for (const QString& name : names) {
        // Blankness is judged on the trimmed name but duplicates on the exact one, so "Bar" and
        // "Bar " both stay.
        if (!name.trimmed().isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            result.append(name);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace tavik
