/*
 * Builds the dashboard's chart cards: the hourly chart, the payment mix in its three forms, and
 * the trends over time. Choices travel through the shared providers. A click on the form selector
 * or in the granularity list only writes to a provider, and `PaymentMixCard` swaps its view when
 * it is told of the new form. `TimeseriesView` serves both the trends zone and the evolution form
 * of the payment card; it stores each state of the time series and rebuilds itself from it.
 * Widgets subscribe last in their constructors, because the first notification already builds a
 * view.
 */
#include "features/staff/dashboard/widgets/dashboard_charts.h"

#include "core/utils/money.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/utils/dashboard_view_texts.h"
#include "features/staff/dashboard/widgets/dashboard_blocks.h"
#include "shared/components/elided_label.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_swatch.h"
#include "shared/components/segmented_control.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/charts/tavik_bar_chart.h"
#include "shared/widgets/charts/tavik_line_chart.h"
#include "shared/widgets/charts/tavik_pie_chart.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::dashboard {

namespace {

// A 12 × 12 square with 4 px corners, opaque, in a legend's colour.
QWidget* legendSquare(const QColor& color) {
    // Building the colour from its `QRgb` value ignores the opacity, which makes the square
    // opaque.
    return new KitSwatch(QColor(color.rgb()), 12, 4);
}

QWidget* paymentLegendRow(const DashboardPaymentMode& mode) {
    const AppColors& c = colors();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dashboardPaymentLegendRow"));
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    cells->addWidget(legendSquare(dashboardHexToColor(mode.color)));
    cells->addSpacing(space::s12);
    // The name takes all the spare width, which pushes the amount and the share to the end of the
    // row.
    cells->addWidget(dashboardText(mode.labelFr, 14, 600, c.textPrimary), 1);
    cells->addSpacing(space::s12);
    cells->addWidget(dashboardText(formatPriceDoubleToFrench(mode.montant), 14, 600, c.textPrimary));
    cells->addSpacing(space::s12);
    cells->addWidget(dashboardText(dashboardShareText(mode.pct) + u'%', 13, 400, c.textSecondary));
    return row;
}

// The legend beside the donut: at most 500 px wide, narrower when the card is.
class PaymentLegend : public QWidget {
  public:
    // The vertical policy is fixed so that the legend stays as tall as its rows. Its width may
    // shrink from the 500 px it asks for down to 160, and the height in both hints still comes
    // from the layout inside.
    PaymentLegend() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {500, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {160, QWidget::minimumSizeHint().height()}; }
};

QWidget* paymentDonut(const QList<DashboardPaymentMode>& modes) {
    QList<double> values;
    QStringList palette;
    auto* legend = new PaymentLegend;
    auto* rows = new QVBoxLayout(legend);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(space::listGap);
    // One loop fills the values, the palette and the legend, so a slice, its colour and its row
    // share one index. The slices use the percentages, not the amounts. The chart gets the
    // colour's text as it is, while the legend square gets the parsed colour, black when the text
    // is not six digits.
    for (const DashboardPaymentMode& mode : modes) {
        values.append(mode.pct);
        palette.append(mode.color);
        rows->addWidget(paymentLegendRow(mode));
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardPaymentDonut"));
    auto* flow = new FlowLayout(box, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new TavikPieChart(values, palette));
    flow->addWidget(legend);
    return box;
}

QWidget* paymentDetail(const QList<DashboardPaymentMode>& modes) {
    const AppColors& c = colors();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardPaymentDetail"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    for (const DashboardPaymentMode& mode : modes) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("dashboardPaymentDetailRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(space::s8);
        // Each row has a layout of its own, not a common grid. The figures line up from row to row
        // because the stretch factors are the same everywhere: 2 for the name and 1 for each of
        // the three figures.
        auto* cells = new QHBoxLayout;
        cells->setSpacing(space::s8);
        auto* label = new ElidedLabel(mode.labelFr, 2);
        AppTextStyle labelStyle = textStyles().bodyMedium;
        labelStyle.fontWeight = 600;
        label->setTextStyle(labelStyle.withColor(c.textPrimary));
        cells->addWidget(label, 2);
        const QList<std::pair<QString, QColor>> figures{
            {QString::number(mode.nb), c.textPrimary},
            {formatPriceDoubleToFrench(mode.montant), c.textPrimary},
            {dashboardShareText(mode.pct) + QStringLiteral(" %"), c.accent}};
        for (const auto& [text, color] : figures) {
            QLabel* figure = dashboardText(text, 14, 700, color);
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figure->setWordWrap(true);
            cells->addWidget(figure, 1);
        }
        rowColumn->addLayout(cells);
        // Shares are in percent and the bar takes a fraction: 12.5 becomes 0.125.
        rowColumn->addWidget(new PercentBar(mode.pct / 100));
        column->addWidget(row);
    }
    return box;
}

QWidget* lineChartCard(const QString& title, const DashboardLineChartData& data) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    column->addWidget(dashboardCardLabel(title));
    auto* chart = new TavikLineChart(lineChartToMap(data));
    chart->setFixedHeight(380);
    column->addWidget(chart);
    QWidget* card = dashboardSurfaceCard(content);
    card->setObjectName(QStringLiteral("dashboardLineChartCard"));
    return card;
}

QWidget* granularityDropdown(const Scope& scope, const QString& granularity) {
    auto* combo = new KitDropDown;
    combo->setObjectName(QStringLiteral("dashboardGranularity"));
    combo->setFixedSize(180, 40);
    combo->setPlaceholderText(QStringLiteral("Granularité"));
    for (const QString& value : kDashboardGranularities) {
        // The French label is what the user sees; the code goes along as the item's data, which
        // the lookup and the handler below work with.
        combo->addItem(granularityLabel(value), value);
    }
    int index = combo->findData(granularity);
    // The provider may hold a code outside the known list. It is added as its own entry, so the
    // dropdown shows the real setting and not an unrelated one.
    if (index < 0) {
        combo->addItem(granularity, granularity);
        index = combo->count() - 1;
    }
    // Selected before the handler is connected, so filling the dropdown does not write to the
    // provider.
    combo->setCurrentIndex(index);
    // With the dropdown as context object, the connection ends when it is destroyed, so the
    // captured pointer cannot outlive it. The scope is captured by value because the reference
    // passed in need not last as long.
    QObject::connect(combo, &KitDropDown::activated, combo, [scope, combo](int chosen) {
        scope.update(dashboardGranularityProvider, combo->itemData(chosen).toString());
    });
    return combo;
}

}  // namespace

QWidget* hourlyHeatmapCard(const QList<DashboardHourBucket>& buckets) {
    const AppColors& c = colors();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(0);
    column->addWidget(dashboardCardLabel(QStringLiteral("MOYENNE NOMBRE TICKETS ET CA PAR HEURE")));
    column->addSpacing(space::s2);
    auto* legend = new QHBoxLayout;
    // No spacing here: the blanks written into the legend's texts separate them from the squares.
    legend->setSpacing(0);
    const auto legendText = [&c](const QString& text) {
        QLabel* label = dashboardText(text, 13, 500, c.textSecondary);
        return label;
    };
    legend->addWidget(legendSquare(c.accent));
    legend->addWidget(legendText(QStringLiteral(" CA (€) • ")));
    legend->addWidget(legendSquare(c.textSecondary));
    legend->addWidget(legendText(QStringLiteral(" Nb tickets")));
    legend->addStretch();
    column->addLayout(legend);
    column->addSpacing(space::s10);
    // Drawn without its own legend, as the one above replaces it, so the colours here must match
    // those squares. The tickets' colour comes first, as `hourlyChartMap` expects. Series 0, the
    // tickets, goes on the secondary axis without the euro suffix, so that small counts are not
    // flattened by the scale of the turnover.
    auto* chart = new TavikBarChart(
        hourlyChartMap(buckets, dashboardColorToHex(c.textSecondary), dashboardColorToHex(c.accent)),
        {.stacked = false,
         .showLegend = false,
         .valueSuffix = QStringLiteral("€"),
         .autoWidth = true,
         .secondaryAxisSeries = {0},
         .secondaryValueSuffix = QString()});
    chart->setObjectName(QStringLiteral("dashboardHourlyChart"));
    // The chart takes whatever height the label and legend leave of the card's fixed 350 px.
    column->addWidget(chart, 1);
    // The content already has its own 16 px margins, so the card adds no padding.
    auto* card = new GlassCard(content, {.radius = 16, .padding = {0, 0, 0, 0}, .showSheen = true});
    card->setObjectName(QStringLiteral("dashboardHourlyCard"));
    card->setFixedHeight(350);
    return card;
}

// The arguments are moved into the members, so the body must use `scope_` and `modes_` and not the
// parameters.
PaymentMixCard::PaymentMixCard(Scope scope, QList<DashboardPaymentMode> modes, QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), modes_(std::move(modes)) {
    setObjectName(QStringLiteral("dashboardPaymentMixCard"));
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column_->setSpacing(space::s10);
    auto* heading = new QWidget;
    auto* headingRow = new EndsWrapLayout(heading, 12, 8);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(dashboardCardLabel(QStringLiteral("RÉPARTITION PAR MODE DE PAIEMENT")));
    const FormePaiement form = scope_.read(formePaiementProvider);
    // The segments are matched to `FormePaiement` by position alone: index 0 is `camembert`, 1
    // `detail`, 2 `evolution`. Reordering the enum or these labels means changing both.
    selector_ = new SegmentedControl(
        {{QStringLiteral("Camembert")}, {QStringLiteral("Détail")}, {QStringLiteral("Évolution")}}, int(form),
        true);
    selector_->setObjectName(QStringLiteral("dashboardFormePaiement"));
    // The handler only writes to the provider; the view changes when the listener below is called.
    // It holds a copy of the scope and not `this`.
    selector_->onChosen(
        [scope = scope_](int index) { scope.update(formePaiementProvider, FormePaiement(index)); });
    headingRow->addWidget(selector_);
    column_->addWidget(heading);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlassCard(content, {.radius = 16, .padding = {0, 0, 0, 0}, .showSheen = true}));
    // This must stay last: the immediate call runs `showForm`, which uses `selector_` and
    // `column_`, and it is what creates the first view.
    scope_.listen(
        formePaiementProvider, this, [this](const FormePaiement& chosen) { showForm(chosen); },
        FireImmediately);
}

void PaymentMixCard::showForm(FormePaiement form) {
    // The form can also change without a click on this selector, so the selector is brought in
    // line each time.
    selector_->setSelected(int(form));
    // No view exists yet on the first call. Afterwards the old one is hidden at once because
    // `deleteLater` waits for the event loop, and until then it would remain visible over the new
    // one.
    if (view_) {
        column_->removeWidget(view_);
        view_->hide();
        view_->deleteLater();
    }
    switch (form) {
        case FormePaiement::camembert:
            view_ = paymentDonut(modes_);
            break;
        case FormePaiement::detail:
            view_ = paymentDetail(modes_);
            break;
        case FormePaiement::evolution:
            // Default widths are enough here, since `build` reads them only for the trends.
            view_ = new TimeseriesView(scope_, TimeseriesView::Kind::paymentEvolution, {});
            break;
    }
    column_->addWidget(view_);
}

TimeseriesView::TimeseriesView(Scope scope, Kind kind, DashboardWidths widths, QWidget* parent)
    : DashboardZone(widths, parent), scope_(std::move(scope)), kind_(kind) {
    setObjectName(kind == Kind::trends ? QStringLiteral("dashboardTimeseriesZone")
                                       : QStringLiteral("dashboardPaymentEvolution"));
    // The value is stored before `rebuild`, because `build` draws from `value_`. The immediate
    // call gives the zone content from the start, a spinner if the series are still loading.
    scope_.listen(
        dashboardTimeseriesProvider, this,
        [this](const AsyncValue<DashboardTimeseries>& value) {
            value_ = value;
            rebuild();
        },
        FireImmediately);
}

QWidget* TimeseriesView::build() {
    const bool evolution = kind_ == Kind::paymentEvolution;
    // Loading is tested first, so a reload shows the spinner even when an earlier value or error
    // is still held. A state with neither value nor error counts as loading too, which leaves a
    // value in place for every line after the error test.
    if (value_.isLoading() || (!value_.hasValue() && !value_.error())) {
        QWidget* spinner = dashboardZoneSpinner();
        // In the payment card the spinner, the error and the chart all take 380 px, so the card
        // does not change height as the state changes. The trends zone sets no height for its
        // spinner or error.
        if (evolution) {
            spinner->setFixedHeight(380);
        }
        return spinner;
    }
    // Tested before the value, so a failure is shown even if older figures are still there.
    if (value_.error()) {
        return dashboardZoneError(value_.error(), evolution ? std::optional<int>(380) : std::nullopt);
    }
    if (evolution) {
        auto* chart = new TavikBarChart(barChartToMap(value_.value().seriesPaymentMix),
                                        {.stacked = true,
                                         .showLegend = true,
                                         .valueSuffix = QStringLiteral("€"),
                                         .autoWidth = true,
                                         .tooltipFitInside = true});
        chart->setObjectName(QStringLiteral("dashboardPaymentEvolutionChart"));
        chart->setFixedHeight(380);
        return chart;
    }
    return trends(value_.value());
}

QWidget* TimeseriesView::trends(const DashboardTimeseries& series) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(widths().gap);
    auto* heading = new QWidget;
    auto* headingRow = new EndsWrapLayout(heading, 12, 8);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(dashboardSectionHeader(
        QStringLiteral("TENDANCES"), QStringLiteral("Évolution dans le temps — détectez les bascules "
                                                    "et les pics")));
    auto* dropdown = new QWidget;
    auto* dropdownRow = new QHBoxLayout(dropdown);
    dropdownRow->setContentsMargins(space::s14, 0, space::s8, 0);
    // The granularity is read once, not listened to: the dropdown starts from the setting in force
    // when this view is built, and its own choices go back through the provider.
    dropdownRow->addWidget(granularityDropdown(scope_, scope_.read(dashboardGranularityProvider)));
    headingRow->addWidget(dropdown);
    column->addWidget(heading);
    // The same gap separates the heading from the grid and the two cards from each other. On
    // narrow windows `columnsOfTwo` is 1, which puts the average basket below the turnover.
    column->addWidget(
        dashboardGrid(widths().columnsOfTwo, widths().gap,
                      {lineChartCard(QStringLiteral("CHIFFRE D'AFFAIRES TTC"), series.seriesCaTtc),
                       lineChartCard(QStringLiteral("PANIER MOYEN"), series.seriesPanierMoyen)}));
    return box;
}

}  // namespace tavik::dashboard
