/*
 * Reads and edits a remark text as a comma-separated list, with toggleRapidRemark relying on
 * rapidRemarkParts to tell whether a remark is already there.
 */
#include "shared/widgets/remarks/rapid_remark.h"

#include <QRegularExpression>

namespace tavik {

QStringList rapidRemarkParts(const QString& text) {
    QStringList parts;
    for (const QString& piece : text.split(u',')) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            parts.append(trimmed);
        }
    }
    return parts;
}

QString toggleRapidRemark(const QString& text, const QString& remark) {
    const QStringList parts = rapidRemarkParts(text);
    // Whole parts are compared, case included, so a remark that itself holds a comma would never
    // match.
    if (parts.contains(remark)) {
        QStringList kept;
        for (const QString& part : parts) {
            if (part != remark) {
                kept.append(part);
            }
        }
        return kept.join(QStringLiteral(", "));
    }
    static const QRegularExpression trailing(QStringLiteral("[\\s,]+$"));
    QString head = text;
    head.remove(trailing);
    // A text of only blanks and commas leaves an empty head, and the remark then stands alone.
    return head.isEmpty() ? remark : head + QStringLiteral(", ") + remark;
}

}  // namespace tavik
