#pragma once

// One restaurant's figures for one business day, drawn from its dashboard profile
// (dashboard.json): the restaurant's own dashboard sums them over a period, the group's dashboard
// compares them establishment by establishment.

#include "backend/demo_backend.h"

#include <QDate>
#include <QJsonObject>

namespace tavik::demo {

struct DashDay {
    double tickets = 0;
    double ca = 0;
};

// The current business day of the demo's clock (it starts at 06:00).
QDate dashboardToday(DemoBackend& backend);
// The figures of one business day: nothing before the history starts or after today; today's are
// the payments the demo holds for the restaurant (the sales of the day being served) and the
// turnover the books hold for the day, so that they agree with the registers' Z tickets, the
// bill tickets and the accounting files.
DashDay dashboardDay(DemoBackend& backend, const QJsonObject& profile, const QDate& day, const QDate& today);

}  // namespace tavik::demo
