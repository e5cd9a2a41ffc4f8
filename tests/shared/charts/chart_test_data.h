#pragma once

#include <gtest/gtest.h>

#include "shared/charts/chart_colors.h"
#include "shared/charts/chart_data.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"

namespace tavik::test {

// A chart data map read as a chart reads it, with the light theme's palette.
inline ChartParsed resolvedChartData(const char* json) {
    std::optional<ChartParsed> parsed = parseChartData(Json::parse(json));
    EXPECT_TRUE(parsed) << json;
    if (!parsed) {
        return {};
    }
    parsed->series =
        resolveSeriesColors(parsed->series, chartPalette(AppColors::light(), AppGradients::instance()));
    return *parsed;
}

}  // namespace tavik::test
