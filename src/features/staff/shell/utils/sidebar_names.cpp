#include "features/staff/shell/utils/sidebar_names.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavik::shell {

QString sidebarFullName(const QString& firstName, const QString& lastName) {
    return QString(firstName + u' ' + lastName).trimmed();
}

QString sidebarInitials(const QString& firstName, const QString& lastName) {
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    return (first.left(1) + last.left(1)).toUpper();
}

QString sidebarAbbreviatedName(const QString& firstName, const QString& lastName) {
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    if (last.isEmpty()) {
        return first;
    }
    return first + u' ' + last.left(1).toUpper() + u'.';
}

QString etablissementMonogramme(const QString& nom) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = nom.trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return QStringLiteral("?");
    }
    if (words.size() == 1) {
        return words.first().left(2).toUpper();
    }
    return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
}

}  // namespace tavik::shell
