#include "shared/widgets/period_selector.h"

#include "core/utils/date_format.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavik {

namespace {

std::optional<QDateTime> periodDayStart(const std::optional<QDate>& day) {
    if (!day) {
        return std::nullopt;
    }
    return QDateTime(*day, QTime(0, 0));
}

}  // namespace

PeriodSelector::PeriodSelector(ReadRange read, ApplyRange apply, ConventionJournee convention,
                               QWidget* parent)
    : QWidget(parent), read_(std::move(read)), apply_(std::move(apply)), convention_(convention) {
    setObjectName(QStringLiteral("periodSelector"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    // Opened from the keyboard as by a tap; read as "Période" and its days.
    makeAccessiblePress(this, [this] { openPicker(); });
    showKeyboardRing(this, radius::card);
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s12, space::s6, space::s10, space::s6);
    row->setSpacing(space::s8);
    auto* caption = new QLabel(QStringLiteral("Période"), this);
    textStyles(this).labelMedium.weight(600).withColor(c.textSecondary).applyTo(caption);
    row->addWidget(caption);
    auto* divider = new QWidget(this);
    divider->setFixedSize(1, 16);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(sheetColor(c.border)));
    row->addWidget(divider);
    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("periodSelectorText"));
    textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(period_);
    row->addWidget(period_);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronDown, 16, c.textSecondary));
    row->addWidget(chevron);
    refresh();
}

QString PeriodSelector::periodText() const {
    const PeriodDays range = read_();
    if (!range.start || !range.end) {
        return QStringLiteral("Sélectionnez");
    }
    const bool compact = isMobile(this);
    return formatDateNumeriqueFr(*range.start, compact) + QStringLiteral(" → ") +
           formatDateNumeriqueFr(*range.end, compact);
}

void PeriodSelector::refresh() {
    period_->setText(periodText());
    const PeriodDays range = read_();
    const bool set = range.start && range.end;
    textStyles(this)
        .bodyMedium.weight(600)
        .withColor(primaryDays_ && set ? colors(this).primary : colors(this).textPrimary)
        .applyTo(period_);
}

void PeriodSelector::showDaysInPrimaryColour() {
    primaryDays_ = true;
    refresh();
}

void PeriodSelector::openPicker() {
    const PeriodDays range = read_();
    launch(this, [this, range]() -> QCoro::Task<> {
        QPointer<PeriodSelector> alive(this);
        const std::optional<DateRangeSelection> chosen = co_await showDateRangePicker(
            this, periodDayStart(range.start), periodDayStart(range.end), convention_);
        if (!alive || !chosen) {
            co_return;
        }
        apply_(*chosen);
    });
}

void PeriodSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(box, colors(this).surfaceRaised);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(box);
}

void PeriodSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openPicker();
    }
    QWidget::mouseReleaseEvent(event);
}

void PeriodSelector::resizeEvent(QResizeEvent* event) {
    // The days are shorter on a phone.
    refresh();
    QWidget::resizeEvent(event);
}

}  // namespace tavik
