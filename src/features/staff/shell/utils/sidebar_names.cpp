/*
 * Builds the full name, the initials and the short name of a person, trimming the spaces around
 * them.
 */
#include "features/staff/shell/utils/sidebar_names.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavik::shell {

QString sidebarFullName(const QString& firstName, const QString& lastName) {
    // Trimming after joining also covers a missing part: "" and "Roy" give " Roy", then "Roy".
    return QString(firstName + u' ' + lastName).trimmed();
}

QString sidebarInitials(const QString& firstName, const QString& lastName) {
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    // left(1) of an empty string is empty, so "Léa" and "" give "L".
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

}  // namespace tavik::shell
