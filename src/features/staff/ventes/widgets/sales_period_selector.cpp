#include "features/staff/ventes/widgets/sales_period_selector.h"

#include "core/utils/date_format.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavik::ventes {

namespace {

std::optional<QDateTime> periodDayStart(const std::optional<QDate>& day) {
    if (!day) {
        return std::nullopt;
    }
    return QDateTime(*day, QTime(0, 0));
}

template <class P>
SalesPeriodSelector* periodSelectorFor(Scope scope, const P& provider, ConventionJournee convention) {
    auto* selector = new SalesPeriodSelector(
        [scope, &provider] { return static_cast<SalesDateRange>(scope.read(provider)); },
        [scope, &provider](const QDate& start, const QDate& end) {
            scope.notifier(provider).setRange(start, end);
        },
        convention);
    scope.listen(provider, selector, [selector](const auto&) { selector->refresh(); });
    return selector;
}

}  // namespace

SalesPeriodSelector::SalesPeriodSelector(ReadRange read, ApplyRange apply, ConventionJournee convention,
                                         QWidget* parent)
    : QWidget(parent), read_(std::move(read)), apply_(std::move(apply)), convention_(convention) {
    setObjectName(QStringLiteral("salesPeriodSelector"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 10, 6);
    row->setSpacing(8);
    auto* caption = new QLabel(QStringLiteral("Période"), this);
    textStyles(this).labelMedium.weight(600).withColor(c.textSecondary).applyTo(caption);
    row->addWidget(caption);
    auto* divider = new QWidget(this);
    divider->setFixedSize(1, 16);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(c.border.name(QColor::HexArgb)));
    row->addWidget(divider);
    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("salesPeriodText"));
    textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(period_);
    row->addWidget(period_);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronDown, 16, c.textSecondary));
    row->addWidget(chevron);
    refresh();
}

QString SalesPeriodSelector::periodText() const {
    const SalesDateRange range = read_();
    if (!range.isSet()) {
        return QStringLiteral("Sélectionnez");
    }
    const bool compact = isMobile(this);
    return formatDateNumeriqueFr(*range.start, compact) + QStringLiteral(" → ") +
           formatDateNumeriqueFr(*range.end, compact);
}

void SalesPeriodSelector::refresh() {
    period_->setText(periodText());
}

void SalesPeriodSelector::openPicker() {
    const SalesDateRange range = read_();
    launch(this, [this, range]() -> QCoro::Task<> {
        QPointer<SalesPeriodSelector> alive(this);
        const std::optional<DateRangeSelection> chosen = co_await showDateRangePicker(
            this, periodDayStart(range.start), periodDayStart(range.end), convention_);
        if (!alive || !chosen) {
            co_return;
        }
        apply_(chosen->start.date(), chosen->end.date());
    });
}

void SalesPeriodSelector::showDaysInPrimaryColour() {
    textStyles(this).bodyMedium.weight(600).withColor(colors(this).primary).applyTo(period_);
}

void SalesPeriodSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(box, colors(this).surfaceRaised);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(box);
}

void SalesPeriodSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openPicker();
    }
    QWidget::mouseReleaseEvent(event);
}

void SalesPeriodSelector::resizeEvent(QResizeEvent* event) {
    // The days are shorter on a phone.
    refresh();
    QWidget::resizeEvent(event);
}

SalesPeriodSelector* remboursementsPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remboursementsDateRangeProvider, ConventionJournee::commerciale6h);
}
SalesPeriodSelector* remisesPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, remisesDateRangeProvider, ConventionJournee::commerciale6h);
}
SalesPeriodSelector* ticketsAdditionPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsAdditionDateRangeProvider, ConventionJournee::commerciale6h);
}
SalesPeriodSelector* ticketZPeriodSelector(Scope scope) {
    return periodSelectorFor(scope, ticketsZDateRangeProvider, ConventionJournee::civileMinuit);
}
SalesPeriodSelector* sessionsCaissePeriodSelector(Scope scope) {
    return periodSelectorFor(scope, sessionsCaisseDateRangeProvider, ConventionJournee::civileMinuit);
}

}  // namespace tavik::ventes
