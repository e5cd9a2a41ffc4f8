/*
 * Shows the dashboard's title beside a button carrying the current date range. The range lives in
 * dashboardDateRangeProvider: the header listens to it and showRange copies each new value into
 * the labels. A click runs the other way, as onTapPeriod starts the pickPeriod coroutine, which
 * writes the chosen range to the provider and leaves the labels to the listener. setWidths
 * restyles the title and goes through showRange as well, because the date format and the button's
 * size depend on the widths.
 */
#include "features/staff/dashboard/widgets/dashboard_header.h"

#include "core/utils/date_format.h"
#include "features/staff/dashboard/state/dashboard_date_range_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/button_height.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace tavik::dashboard {

namespace {

// The label lies on the period button, so mouse events must pass through it for the button to
// receive the clicks and the hover. The style is a local copy, so the changes to size and weight
// leave the shared theme style as it was.
QLabel* dashboardHeaderText(const QString& text, int weight, const QColor& color, QWidget* parent) {
    AppTextStyle style = textStyles().bodyMedium;
    style.size = 14;
    style.fontWeight = weight;
    QLabel* label = kitLabel(text, style.withColor(color), parent, LabelWrap::oneLine);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel* dashboardHeaderIcon(KitIcon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

DashboardHeader::DashboardHeader(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), range_(scope_.read(dashboardDateRangeProvider)) {
    setObjectName(QStringLiteral("dashboardHeader"));
    setMinimumHeight(60);
    const AppColors& c = colors(this);
    auto* row = new EndsWrapLayout(this, 12, 16, 16);
    // The left margin is zero because titleSpace_ supplies that space, with a width that setWidths
    // can change.
    row->setContentsMargins(0, space::s12, space::s16, space::s12);

    auto* titleGroup = new QWidget(this);
    auto* titleRow = new QHBoxLayout(titleGroup);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleSpace_ = new QWidget(titleGroup);
    titleRow->addWidget(titleSpace_);
    title_ = new QLabel(QStringLiteral("Tableau de bord"), titleGroup);
    title_->setObjectName(QStringLiteral("dashboardTitle"));
    titleRow->addWidget(title_);
    titleRow->addStretch();
    row->addWidget(titleGroup);

    period_ = new QPushButton(this);
    period_->setObjectName(QStringLiteral("dashboardPeriod"));
    period_->setCursor(Qt::PointingHandCursor);
    // A pill: the box is 38 px high, and a style sheet draws no radius above half the height.
    auto* inside = new QHBoxLayout(period_);
    inside->setContentsMargins(space::s8, space::s8, space::s8, space::s8);
    inside->setSpacing(0);
    inside->addWidget(dashboardHeaderText(QStringLiteral("Période"), 500, c.textPrimary, period_));
    inside->addSpacing(space::s8);
    auto* rule = new QWidget(period_);
    rule->setFixedSize(1, 22);
    rule->setObjectName(QStringLiteral("dashboardPeriodRule"));
    inside->addWidget(rule);
    inside->addSpacing(space::s8);
    // Both date labels start empty; showRange fills them before the constructor ends.
    start_ = dashboardHeaderText(QString(), 600, c.accent, period_);
    start_->setObjectName(QStringLiteral("dashboardPeriodStart"));
    inside->addWidget(start_);
    inside->addSpacing(space::lineGap);
    inside->addWidget(dashboardHeaderIcon(KitIcon::chevronRight, 18, c.textSecondary, period_));
    inside->addSpacing(space::lineGap);
    end_ = dashboardHeaderText(QString(), 600, c.accent, period_);
    end_->setObjectName(QStringLiteral("dashboardPeriodEnd"));
    inside->addWidget(end_);
    inside->addSpacing(space::s8);
    inside->addWidget(dashboardHeaderIcon(KitIcon::chevronDown, 20, c.textSecondary, period_));
    period_->setFixedWidth(inside->sizeHint().width());
    keepButtonHeight(period_, inside->sizeHint().height());
    row->addWidget(period_);
    connect(period_, &QPushButton::clicked, this, [this] { onTapPeriod(); });

    // The widths come before the listener, so that the title is styled and the first range is
    // formatted with widths_ already applied.
    setWidths(widths_);
    scope_.listen(
        dashboardDateRangeProvider, this, [this](const PlageJours& range) { showRange(range); },
        FireImmediately);
}

// Ends with showRange because compactDates may have changed, which alters the date texts and
// therefore the width of the button. It needs the title and the period button to exist, so the
// constructor calls it after creating them.
void DashboardHeader::setWidths(const DashboardWidths& widths) {
    widths_ = widths;
    titleSpace_->setFixedWidth(widths.spaceBeforeTitle);
    AppTextStyle style = textStyles(this).titleLarge;
    style.size = widths.titleSize;
    style.fontWeight = 600;
    style.letterSpacing = 0;
    style.withColor(colors(this).textPrimary).applyTo(title_);
    showRange(range_);
}

// Keeps the range so that setWidths can format it again later. The visible dates follow
// compactDates, while the accessible name passes false and so does not change with the window.
void DashboardHeader::showRange(const PlageJours& range) {
    range_ = range;
    start_->setText(formatDateNumeriqueFr(range.premier, widths_.compactDates));
    end_->setText(formatDateNumeriqueFr(range.dernier, widths_.compactDates));
    // The button shows its dates in labels: its name says them.
    period_->setAccessibleName(QStringLiteral("Période du ") + formatDateNumeriqueFr(range.premier, false) +
                               QStringLiteral(" au ") + formatDateNumeriqueFr(range.dernier, false));
    // The button has a fixed width, so it must be measured again from its inner layout after the
    // texts change; otherwise a longer date would be squeezed into the old width.
    period_->setFixedWidth(period_->layout()->sizeHint().width());
    keepButtonHeight(period_, period_->layout()->sizeHint().height());
    // The outer layout has to place the title and the button again, since the button's new width
    // can change how they share the row.
    if (layout()) {
        layout()->invalidate();
    }
}

// Copies the range at the moment of the click, so the picker opens on the dates the user saw even
// if range_ changes afterwards.
void DashboardHeader::onTapPeriod() {
    launch(this, [this, shown = range_]() -> QCoro::Task<> { co_await pickPeriod(shown); });
}

// Takes the range by value because the coroutine outlives the call that started it, and a
// reference could dangle once it suspends.
QCoro::Task<> DashboardHeader::pickPeriod(PlageJours shown) {
    QPointer<DashboardHeader> alive(this);
    const Scope scope = scope_;
    auto picking = showDateRangePicker(this, QDateTime(shown.premier, QTime(0, 0)),
                                       QDateTime(shown.dernier, QTime(0, 0)));
    const std::optional<DateRangeSelection> chosen = co_await picking;
    // The header may have been destroyed while the picker was open, in which case the pointer is
    // null. An empty result means no range was chosen, and the current period stays.
    if (!alive || !chosen) {
        co_return;
    }
    // The picker works with date-times, opened here at midnight; just the dates are kept. Setting
    // the provider triggers the listener, which updates the labels.
    scope.notifier(dashboardDateRangeProvider).set(PlageJours{chosen->start.date(), chosen->end.date()});
}

// Fills the background by hand, reading the colour at paint time so that a repaint picks up the
// current theme.
void DashboardHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).surface);
}

}  // namespace tavik::dashboard
