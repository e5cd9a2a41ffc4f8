/*
 * Builds a record's text piece by piece: the constructor writes the kind and the opening
 * parenthesis, then each field overload turns its value into a string and hands it to raw, which
 * adds the separator and the name. The hash function is independent of that text and works on the
 * JSON bytes.
 */
#include "features/staff/dashboard/models/dashboard_record_text.h"

namespace tavik::dashboard {

DashboardRecordText::DashboardRecordText(const char* kind) : text_(QString::fromLatin1(kind) + u'(') {}

DashboardRecordText& DashboardRecordText::raw(const char* name, const QString& value) {
    // The separator goes before each field except the first, so nothing has to be trimmed at the
    // end: a = 1 then b = 2 gives "a: 1, b: 2".
    if (!first_) {
        text_ += QStringLiteral(", ");
    }
    first_ = false;
    text_ += QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return *this;
}

DashboardRecordText& DashboardRecordText::field(const char* name, const QString& value) {
    return raw(name, value);
}

DashboardRecordText& DashboardRecordText::field(const char* name, const std::optional<QString>& value) {
    // An absent value and the text "null" print alike, so this form cannot be parsed back
    // reliably.
    return raw(name, value ? *value : QStringLiteral("null"));
}

DashboardRecordText& DashboardRecordText::field(const char* name, qint64 value) {
    return raw(name, QString::number(value));
}

DashboardRecordText& DashboardRecordText::field(const char* name, double value) {
    // QString::number keeps six significant digits by default: 1234.567 prints as 1234.57, and
    // 1234567 as 1.23457e+06.
    return raw(name, QString::number(value));
}

DashboardRecordText& DashboardRecordText::field(const char* name, const std::optional<double>& value) {
    return raw(name, value ? QString::number(*value) : QStringLiteral("null"));
}

DashboardRecordText& DashboardRecordText::field(const char* name, bool value) {
    return raw(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

DashboardRecordText& DashboardRecordText::field(const char* name, const QDateTime& value) {
    // An invalid date-time gives an empty string, which leaves only the name and the colon.
    return raw(name, value.toString(Qt::ISODateWithMs));
}

DashboardRecordText& DashboardRecordText::field(const char* name, const QStringList& values) {
    return raw(name, u'[' + values.join(QStringLiteral(", ")) + u']');
}

DashboardRecordText& DashboardRecordText::field(const char* name, const QList<double>& values) {
    QStringList parts;
    for (double v : values) {
        parts.append(QString::number(v));
    }
    return raw(name, u'[' + parts.join(QStringLiteral(", ")) + u']');
}

size_t dashboardRecordHash(const char* kind, const Json& written, size_t seed) {
    // The kind is mixed in so that records of two kinds with the same JSON do not share a hash by
    // construction.
    return qHashMulti(seed, QByteArrayView(kind), written.toBytes());
}

}  // namespace tavik::dashboard
