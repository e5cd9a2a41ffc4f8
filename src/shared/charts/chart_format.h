#pragma once

#include <QString>
#include <QStringView>

namespace tavik {

// A chart number: a whole number as an integer (12, -3), anything else with exactly one decimal,
// rounded, and a decimal comma (12,5; 2.96 gives 3,0). No thousands separator.
QString trimChartNumber(double value);

// An axis value with k/M abbreviation and a suffix: 1 234 567 with "€" gives 1,2M€, 1500 gives
// 1,5k€, 2000 gives 2k€, 850 gives 850€.
QString formatAxisValue(QStringView suffix, double value);

// Every how many categories the bar chart writes a label: all up to 10, every second from 11 to
// 16, every ceil(count / 8)-th beyond.
int barLabelStep(qsizetype labelCount);
// The same for the line chart: all below 8, every second from 8 to 12, every ceil(count / 6)-th
// from 13.
int lineLabelStep(qsizetype labelCount);

}  // namespace tavik
