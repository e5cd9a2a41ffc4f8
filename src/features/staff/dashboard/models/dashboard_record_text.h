/*
 * Collects a record's text through chained calls: construct with the kind, call field once per
 * member in the order wanted, then done for the finished string. Overload resolution picks the
 * format from the member's type. The constrained templates accept records, optional records and
 * lists of records through their own toString, so nested records print themselves.
 */
#pragma once

// The text form and hash shared by the dashboard records: "Name(field: value, ...)", and a hash of
// the kind and of the written JSON, so that equal records hash alike whatever their lists' storage.

#include "core/utils/json.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::dashboard {

class DashboardRecordText {
  public:
    explicit DashboardRecordText(const char* kind);

    DashboardRecordText& field(const char* name, const QString& value);
    DashboardRecordText& field(const char* name, const std::optional<QString>& value);
    DashboardRecordText& field(const char* name, qint64 value);
    DashboardRecordText& field(const char* name, double value);
    DashboardRecordText& field(const char* name, const std::optional<double>& value);
    DashboardRecordText& field(const char* name, bool value);
    DashboardRecordText& field(const char* name, const QDateTime& value);
    DashboardRecordText& field(const char* name, const QStringList& values);
    DashboardRecordText& field(const char* name, const QList<double>& values);
    // The constraint leaves optional strings and numbers to the plain overloads, since those types
    // have no toString.
    template <typename R>
    DashboardRecordText& field(const char* name, const std::optional<R>& record) requires
        requires(const R& r) {
        r.toString();
    }
    { return raw(name, record ? record->toString() : QStringLiteral("null")); }
    // QDateTime also has a toString callable without arguments, so it satisfies this constraint
    // too. The plain overload still wins, because a non-template is preferred on an equal match,
    // and dates keep their ISO form.
    template <typename R>
    DashboardRecordText& field(const char* name, const R& record) requires requires(const R& r) {
        r.toString();
    }
    { return raw(name, record.toString()); }
    template <typename R>
    DashboardRecordText& field(const char* name, const QList<R>& records) requires requires(const R& r) {
        r.toString();
    }
    {
        QStringList parts;
        for (const R& r : records) {
            parts.append(r.toString());
        }
        // An empty list prints as "[]".
        return raw(name, u'[' + parts.join(QStringLiteral(", ")) + u']');
    }

    // Works on a copy and leaves text_ open, so calling it twice gives the same string.
    QString done() const { return text_ + u')'; }

  private:
    DashboardRecordText& raw(const char* name, const QString& value);

    QString text_;
    bool first_ = true;
};

size_t dashboardRecordHash(const char* kind, const Json& written, size_t seed);

}  // namespace tavik::dashboard
