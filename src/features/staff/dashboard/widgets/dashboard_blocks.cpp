/*
 * Builds the widgets the dashboard's zones are assembled from, and paints two of them by hand. The
 * factory functions return widgets without a parent, so the caller must place them in a layout or
 * otherwise own them. They read the theme's colours once, when called, whereas the painted classes
 * read them again at each paint. Most texts go through `dashboardText`, which starts from one base
 * style. The two colour functions translate between `QColor` and the text form used in the chart
 * maps.
 */
#include "features/staff/dashboard/widgets/dashboard_blocks.h"

#include "features/staff/dashboard/utils/dashboard_view_texts.h"
#include "shared/components/glass/glass_card.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavik::dashboard {

namespace {

// The skeleton's bar: a diagonal gradient from the border colour to the highlight, 14 px corners.
void paintSkeletonBar(QPainter& painter, const QRectF& bar) {
    // The skeleton subtracts fixed widths from the room it has, so a bar can come out negative in
    // a very narrow widget: its first one is the widget's width less 124.
    if (bar.width() <= 0) {
        return;
    }
    const AppColors& c = colors();
    // From the start edge 0.87 below the centre line to the end edge 0.87 above it.
    const double lift = bar.height() / 2 * 0.87;
    // For a bar 44 px high the lift is 22 × 0.87 = 19.14, so the gradient's line climbs 38.28 px
    // from one end to the other.
    QLinearGradient fill(QPointF(bar.left(), bar.center().y() + lift),
                         QPointF(bar.right(), bar.center().y() - lift));
    fill.setColorAt(0, c.border);
    fill.setColorAt(1, c.skeletonHighlight);
    QPainterPath path;
    addRounded(path, bar, radius::control);
    painter.fillPath(path, fill);
}

}  // namespace

// The base style is copied, then its size, weight and letter spacing are replaced; leaving out
// `letterSpacing` clears whatever the base carried. The label is made for one line, so callers
// whose text may be long turn word wrap on afterwards.
QLabel* dashboardText(const QString& text, double size, int weight, const QColor& color,
                      std::optional<double> letterSpacing) {
    AppTextStyle style = textStyles().bodyMedium;
    style.size = size;
    style.fontWeight = weight;
    style.letterSpacing = letterSpacing;
    return kitLabel(text, style.withColor(color), nullptr, LabelWrap::oneLine);
}

QWidget* dashboardSectionHeader(const QString& title, const QString& subtitle) {
    const AppColors& c = colors();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s2);
    QLabel* heading = dashboardText(title, 14, 700, c.accent, 0.6);
    heading->setObjectName(QStringLiteral("dashboardSectionTitle"));
    column->addWidget(heading);
    QLabel* under = dashboardText(subtitle, 14, 400, c.textSecondary);
    under->setWordWrap(true);
    column->addWidget(under);
    return box;
}

QWidget* dashboardSurfaceCard(QWidget* content) {
    return new GlassCard(content, {.radius = 16, .padding = {16, 16, 16, 16}, .showSheen = true});
}

QLabel* dashboardCardLabel(const QString& text) {
    QLabel* label = dashboardText(text, 13, 600, colors().textSecondary, 0.6);
    label->setWordWrap(true);
    return label;
}

QWidget* dashboardZoneSpinner() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardZoneSpinner"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, space::s16, 0, space::s16);
    auto* spinner = new Spinner(24, 2.5);
    spinner->setColor(colors().accent);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

QWidget* dashboardZoneError(const std::exception_ptr& error, std::optional<int> height) {
    const AppColors& c = colors();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardZoneError"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s16, space::s32, space::s16, space::s32);
    column->setSpacing(space::s12);
    // This stretch and the one after the message share the spare height, which keeps the icon and
    // text centred when a fixed height is given.
    column->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 32, c.danger));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* message = dashboardText(dashboardZoneErrorMessage(error), 14, 500, c.textSecondary);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addStretch();
    // With a height, the box can take the exact place of a chart; without one, it is as tall as
    // its content and margins.
    if (height) {
        box->setFixedHeight(*height);
    }
    return box;
}

QWidget* dashboardGrid(int columns, int gap, const QList<QWidget*>& cards) {
    auto* grid = new QWidget;
    // A count of 0 or less becomes one column.
    auto* layout = new MasonryLayout(std::max(1, columns), grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacings(gap, gap);
    for (QWidget* card : cards) {
        layout->addWidget(card);
    }
    return grid;
}

QString dashboardColorToHex(const QColor& color) {
    // `rgb()` holds the opacity in its top byte, which the mask removes. Padding to six digits
    // keeps the leading zeros: a blue of 10 alone gives "#00000A", not "#A".
    return u'#' + QStringLiteral("%1").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QColor dashboardHexToColor(const QString& text) {
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    // " #1a2b3c " becomes "1a2b3c" and passes. The three-digit short form and eight digits with
    // opacity do not match and give black.
    const QString digits = QString(text).remove(u'#').trimmed();
    if (!sixDigits.match(digits).hasMatch()) {
        return QColor(Qt::black);
    }
    // The match above guarantees six hexadecimal digits, so the conversion cannot fail or
    // overflow. The top byte is then set to full opacity.
    return QColor::fromRgb(QRgb(0xFF000000u | digits.toUInt(nullptr, 16)));
}

PercentBar::PercentBar(double fraction, QWidget* parent)
    : QWidget(parent), fraction_(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0) {
    setObjectName(QStringLiteral("dashboardPercentBar"));
    setFixedHeight(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PercentBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const QRectF track = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.surfaceMuted);
    drawRounded(painter, track, pillRadius(height()));
    // At 0 the track stays bare. Above it, the filled part is at least as wide as the bar is high,
    // so its round ends keep their shape: 2% of 120 px would be 2.4 px and is drawn as 10.
    if (fraction_ > 0) {
        QRectF filled = track;
        filled.setWidth(std::max(track.height(), track.width() * fraction_));
        painter.setBrush(c.accent);
        drawRounded(painter, filled, pillRadius(height()));
    }
}

DashboardRealtimeSkeleton::DashboardRealtimeSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chargingQueryCardStatMed"));
    setFixedHeight(450);
}

void DashboardRealtimeSkeleton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath frame;
    addRounded(frame, rect(), radius::sheet);
    painter.fillPath(frame, c.card);

    // At the fixed height of 450 this leaves 402 px, from 24 to 426. The rows go down from the top
    // through `y`, the last of them ending at 297; the bottom boxes are placed from the lower edge
    // and start at 382. Taller bars or wider gaps must keep those two apart.
    const QRectF inner = QRectF(rect()).adjusted(24, 24, -24, -24);
    constexpr double bar = 44;
    constexpr double gap = 24;
    double y = inner.top();
    // A bar up to 32 px before a square at the end.
    paintSkeletonBar(painter, QRectF(inner.left(), y, inner.width() - bar - 32, bar));
    paintSkeletonBar(painter, QRectF(inner.right() - bar, y, bar, bar));
    y += bar + gap;
    painter.fillRect(QRectF(inner.left(), y, inner.width(), 1), c.border);
    y += 1 + gap;
    // Four equal bars.
    const double quarter = (inner.width() - 3 * gap) / 4;
    // Three gaps lie between four bars: 552 px inside gives (552 - 72) / 4 = 120 each.
    for (int i = 0; i < 4; ++i) {
        paintSkeletonBar(painter, QRectF(inner.left() + i * (quarter + gap), y, quarter, bar));
    }
    y += bar + gap;
    // Three bars in proportions 1, 1 and 2.
    const double unit = inner.width() / 4;
    // The offsets 18, 6 and 12 share out the two gaps of 24 px. With 552 px inside, `unit` is 138:
    // the bars run from 0 to 120, 144 to 264 and 288 to 552, so the last ends flush with the rows
    // above.
    paintSkeletonBar(painter, QRectF(inner.left(), y, unit - 18, bar));
    paintSkeletonBar(painter, QRectF(inner.left() + unit + 6, y, unit - 18, bar));
    paintSkeletonBar(painter, QRectF(inner.left() + 2 * unit + 12, y, 2 * unit - 12, bar));
    y += bar + gap;
    // Two bars in proportions 1 and 3.
    const double share = (inner.width() - gap) / 4;
    // Only one gap is taken off before dividing by four: 552 px gives 132 and 396, which with the
    // 24 between them fill the row again.
    paintSkeletonBar(painter, QRectF(inner.left(), y, share, bar));
    paintSkeletonBar(painter, QRectF(inner.left() + share + gap, y, 3 * share, bar));
    // Three equal boxes at the bottom end.
    const double third = (inner.width() - 2 * gap) / 3;
    const double bottom = inner.bottom() - bar;
    QPainterPath plain;
    addRounded(plain, QRectF(inner.left(), bottom, third, bar), radius::control);
    painter.fillPath(plain, c.surfaceRaised);
    paintSkeletonBar(painter, QRectF(inner.left() + third + gap, bottom, third, bar));
    paintSkeletonBar(painter, QRectF(inner.left() + 2 * (third + gap), bottom, third, bar));
}

}  // namespace tavik::dashboard
