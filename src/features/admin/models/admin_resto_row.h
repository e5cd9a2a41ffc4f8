#pragma once

// The restaurants list of the back office: one row, one page of rows, and the query of a page.

#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminRestoRow {
    QString id{};
    QString nom{};
    std::optional<QString> siret{};
    std::optional<double> ca30jEur{};
    std::optional<QDateTime> derniereConnexionAt{};
    std::optional<QString> patronNom{};
    qint64 devicesCount = 0;
    QDateTime createdAt{};

    static AdminRestoRow fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoRow&) const = default;
};

struct AdminRestoListResponse {
    QList<AdminRestoRow> items{};
    qint64 totalCount = 0;

    static AdminRestoListResponse fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminRestoListResponse&) const = default;
};

// The query of one page; it keys the list provider. Only a search or a page change makes a new
// one, and neither changes `limit`.
struct AdminRestosFilter {
    static constexpr int kPageSize = 25;

    std::optional<QString> q{};
    int offset = 0;
    int limit = kPageSize;

    // The same limit with another offset; the search kept.
    AdminRestosFilter withOffset(int newOffset) const { return {q, newOffset, limit}; }
    // A new search from the first page; an empty text clears it.
    AdminRestosFilter withSearch(const QString& text) const {
        return {text.isEmpty() ? std::nullopt : std::optional<QString>(text), 0, limit};
    }
    bool hasActiveFilters() const { return q && !q->isEmpty(); }
    bool operator==(const AdminRestosFilter&) const = default;
};

size_t qHash(const AdminRestosFilter& filter, size_t seed = 0);

}  // namespace tavik::admin
