#pragma once

// The contact requests ("leads") left on the public site, one page at a time, and the query of a
// page of the prospects list.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminLeadRow {
    QString id{};
    QDateTime createdAt{};
    QString firstName{};
    QString lastName{};
    QString email{};
    QString phone{};
    QString establishmentName{};
    QString city{};
    QString establishmentType{};
    QString status{};  // "NEW" or "HANDLED"
    std::optional<QString> message{};
    std::optional<QDateTime> handledAt{};
    std::optional<QString> handledByName{};

    static AdminLeadRow fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool isHandled() const { return status == QLatin1StringView("HANDLED"); }
    bool operator==(const AdminLeadRow&) const = default;
};

struct AdminLeadListResponse {
    QList<AdminLeadRow> items{};
    qint64 totalCount = 0;

    static AdminLeadListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminLeadListResponse&) const = default;
};

// The page's filter and the key of one page: a status, a period of reception, the first row.
// Equality leaves the limit out (always 25).
struct AdminLeadsFilter {
    static constexpr int kPageSize = 25;

    std::optional<QString> statut{};
    std::optional<QDateTime> dateFrom{};
    std::optional<QDateTime> dateTo{};
    int offset = 0;
    int limit = kPageSize;

    AdminLeadsFilter withOffset(int newOffset) const;
    // From the first page.
    AdminLeadsFilter withStatut(std::optional<QString> newStatut) const;
    AdminLeadsFilter withPeriod(std::optional<QDateTime> from, std::optional<QDateTime> to) const;
    bool hasActiveFilters() const { return statut || dateFrom || dateTo; }
    bool operator==(const AdminLeadsFilter& other) const;
};

// How a handled lead was handled: "le 05/03/2026 par Léa Roy", either part only when known, "Oui"
// when neither is (the day in local time).
QString adminLeadTraitementText(const AdminLeadRow& lead);

size_t qHash(const AdminLeadsFilter& filter, size_t seed = 0);
size_t qHash(const AdminLeadRow& value, size_t seed = 0);
size_t qHash(const AdminLeadListResponse& value, size_t seed = 0);

}  // namespace tavik::admin
