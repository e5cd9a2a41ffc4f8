#include "features/staff/ventes/widgets/tickets_addition_stats_row.h"

#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

class TicketsStatCard : public QWidget {
  public:
    TicketsStatCard(const QString& label, const QString& value, const QString& start, const QString& end,
                    QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("ticketsStatCard"));
        setMinimumWidth(160);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        column->setSpacing(space::s6);
        auto* caption = new QLabel(label, this);
        AppTextStyle captionStyle = t.labelSmall.weight(600).withColor(c.textSecondary);
        captionStyle.letterSpacing = 0.8;
        captionStyle.applyTo(caption);
        column->addWidget(caption);
        auto* figure = new QLabel(value, this);
        figure->setObjectName(QStringLiteral("ticketsStatValue"));
        t.headlineSmall.weight(800).withColor(c.textPrimary).applyTo(figure);
        column->addWidget(figure);
        auto* period = new QHBoxLayout;
        period->setSpacing(space::s4);
        auto* from = new QLabel(start, this);
        auto* to = new QLabel(end, this);
        t.bodySmall.withColor(c.textSecondary).applyTo(from);
        t.bodySmall.withColor(c.textSecondary).applyTo(to);
        auto* arrow = new QLabel(this);
        arrow->setPixmap(kitIconPixmap(KitIcon::chevronRight, 12, c.textSecondary));
        period->addWidget(from);
        period->addWidget(arrow);
        period->addWidget(to);
        period->addStretch(1);
        column->addLayout(period);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        addRounded(box, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
        painter.fillPath(box, colors(this).surfaceRaised);
        painter.setPen(QPen(colors(this).border, 1));
        painter.drawPath(box);
    }
};

}  // namespace

TicketsAdditionStatsRow::TicketsAdditionStatsRow(const std::optional<TicketAdditionStats>& stats,
                                                 const SalesDateRange& range, bool mobile, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ticketsAdditionStatsRow"));
    const QString start = range.start ? formatDateNumeriqueFr(*range.start, mobile) : QStringLiteral("—");
    const QString end = range.end ? formatDateNumeriqueFr(*range.end, mobile) : QStringLiteral("—");
    auto* flow = new FlowLayout(this, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    const TicketAdditionStats figures = stats.value_or(TicketAdditionStats{});
    flow->addWidget(new TicketsStatCard(QStringLiteral("TOTAL TICKETS"), QString::number(figures.totalCount),
                                        start, end, this));
    flow->addWidget(new TicketsStatCard(QStringLiteral("TOTAL CA TTC"),
                                        formatPriceDoubleToFrench(figures.totalCaTtc), start, end, this));
    flow->addWidget(new TicketsStatCard(QStringLiteral("TICKET MOYEN"),
                                        formatPriceDoubleToFrench(figures.panierMoyen), start, end, this));
    if (!mobile) {
        flow->addWidget(new TicketsStatCard(QStringLiteral("TICKETS AVEC REMISE"),
                                            QString::number(figures.nbAvecRemise), start, end, this));
    }
}

}  // namespace tavik::ventes
