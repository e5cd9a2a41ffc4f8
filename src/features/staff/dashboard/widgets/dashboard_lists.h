#pragma once

// The lists of the advanced statistics: a row of a top list with its bar, the top products and
// the top staff cards.

#include "features/staff/dashboard/models/dashboard_period.h"

#include <QString>

#include <optional>

class QWidget;

namespace tavik::dashboard {

struct TopListRowSpec {
    QString label;
    QString middle;
    QString right;
    double fraction = 0;
    std::optional<QString> subLine{};
};
QWidget* dashboardTopListRow(const TopListRowSpec& spec);

// "TOP 10 PRODUITS": quantity sold and turnover, bars against the best seller.
QWidget* topProductsCard(const QList<DashboardTopProduct>& products);
// "TOP SERVEURS": payments and takings, bars against the busiest, tips, and how the listed tips
// compare with the period's.
QWidget* topServersCard(const QList<DashboardTopServer>& servers, double periodTips);

}  // namespace tavik::dashboard
