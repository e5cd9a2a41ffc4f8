/*
 * Builds the one-line text form of a record from its name and field pairs that the caller has
 * already turned into strings.
 */
#include "features/staff/comptabilite/models/compta_record_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

// An empty field list still gives the parentheses: "Name()".
QString comptaRecordText(const char* name, std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [field, value] : fields) {
        // Values go in unescaped, so one that contains ", " cannot be told apart from a separator.
        parts.append(QString::fromLatin1(field) + u": "_s + value);
    }
    return QString::fromLatin1(name) + u'(' + parts.join(u", "_s) + u')';
}

QString comptaOptText(const std::optional<QString>& value) {
    return value ? *value : u"null"_s;
}

QString comptaOptText(const std::optional<QDateTime>& value) {
    return value ? value->toString(Qt::ISODateWithMs) : u"null"_s;
}

}  // namespace tavik::comptabilite
