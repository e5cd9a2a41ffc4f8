#include "shared/widgets/charts/chart_painting.h"

#include <QAbstractTextDocumentLayout>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

#include "shared/utils/reduce_motion.h"
#include "theme/app_colors.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// The theme's chart ink (black on a light theme, white on a dark one) at an opacity.
QColor blackOrWhite(bool dark, double opacity) {
    return withOpacity((dark ? AppColors::dark() : AppColors::light()).chartInk, opacity);
}

// A translucent ink laid over the tooltip's fill, as one opaque colour for rich text.
QColor over(const QColor& ink, const QColor& fill) {
    const double a = ink.alphaF();
    return QColor::fromRgbF(ink.redF() * a + fill.redF() * (1 - a),
                            ink.greenF() * a + fill.greenF() * (1 - a),
                            ink.blueF() * a + fill.blueF() * (1 - a));
}

QString span(const QString& text, double size, int weight, const QColor& color) {
    return QStringLiteral("<span style=\"font-size:%1px; font-weight:%2; color:%3\">%4</span>")
        .arg(size)
        .arg(weight)
        .arg(color.name(QColor::HexRgb))
        .arg(text.toHtmlEscaped());
}

}  // namespace

ChartInk ChartInk::of(const QWidget* context) {
    const bool dark = themeOf(context).brightness() == Brightness::dark;
    ChartInk ink;
    ink.dark = dark;
    ink.axisText = blackOrWhite(dark, 0.40);
    const AppColors& c = dark ? AppColors::dark() : AppColors::light();
    ink.tooltipFill = c.chartTooltip;
    ink.tooltipBorder = blackOrWhite(dark, 0.08);
    ink.tooltipMuted = blackOrWhite(dark, 0.50);
    ink.tooltipStrong = blackOrWhite(dark, 0.85);
    ink.highlight = blackOrWhite(dark, dark ? 0.03 : 0.02);
    ink.segmentOutline = withOpacity(c.chartOutline, dark ? 0.6 : 0.8);
    ink.pointRing = c.chartOutline;
    ink.touchLine = blackOrWhite(dark, dark ? 0.12 : 0.08);
    return ink;
}

QFont chartFont(double pixelSize, int weight) {
    AppTextStyle style;
    style.size = pixelSize;
    style.fontWeight = weight;
    return style.font();
}

void paintChartEmptyState(QPainter& painter, const QRectF& area, const QWidget* context) {
    painter.save();
    painter.setFont(chartFont(13, 400));
    painter.setPen(colors(context).textSecondary);
    painter.drawText(area, Qt::AlignCenter, kChartEmptyText);
    painter.restore();
}

bool renewChartCache(QImage& cache, const QWidget* chart) {
    const qreal ratio = chart->devicePixelRatioF();
    if (!cache.isNull() && cache.size() == chart->size() * ratio && cache.devicePixelRatio() == ratio) {
        return false;
    }
    cache = QImage(chart->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    cache.setDevicePixelRatio(ratio);
    cache.fill(Qt::transparent);
    return true;
}

QPainterPath roundedEndRect(const QRectF& rect, double radius, bool roundTop) {
    QPainterPath path;
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height()}));
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    const double d = 2 * r;
    if (roundTop) {
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.left(), rect.top() + r);
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
        path.lineTo(rect.bottomRight());
    } else {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.topRight());
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
    }
    path.closeSubpath();
    return path;
}

// ---- tooltip ----

struct ChartTooltipBox::Document {
    QTextDocument text;
};

ChartTooltipBox::ChartTooltipBox(const ChartTooltip& tooltip, const ChartInk& ink, Qt::Alignment alignment)
    : doc_(std::make_unique<Document>()), ink_(ink) {
    const QColor muted = over(ink.tooltipMuted, ink.tooltipFill);
    const QColor strong = over(ink.tooltipStrong, ink.tooltipFill);
    QStringList lines;
    if (!tooltip.title.isEmpty()) {
        lines.append(span(tooltip.title, 11, 500, muted));
    }
    for (const ChartTooltipEntry& e : tooltip.entries) {
        lines.append(span(QStringLiteral("● "), 10, 400, e.color) +
                     span(e.name + QStringLiteral("  "), 12, 400, muted) + span(e.value, 13, 600, strong));
    }
    QString html = lines.join(QStringLiteral("<br>"));
    if (tooltip.total) {
        html += QStringLiteral("<br>") + span(QStringLiteral(" "), 6, 400, muted) + QStringLiteral("<br>") +
                span(QStringLiteral("Total  "), 12, 500, muted) + span(*tooltip.total, 13, 700, strong);
    }
    const char* align = alignment.testFlag(Qt::AlignHCenter) ? "center" : "left";
    doc_->text.setDocumentMargin(0);
    doc_->text.setDefaultFont(chartFont(12, 400));
    doc_->text.setHtml(QStringLiteral("<div align=\"%1\">%2</div>").arg(QLatin1StringView(align), html));
    QTextOption option = doc_->text.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc_->text.setDefaultTextOption(option);
    doc_->text.setTextWidth(-1);
    const double ideal = doc_->text.idealWidth();
    doc_->text.setTextWidth(std::min(ideal, kMaxContentWidth));
}

ChartTooltipBox::~ChartTooltipBox() = default;

QSizeF ChartTooltipBox::size() const {
    const QSizeF content = doc_->text.size();
    return {content.width() + 2 * kPaddingX, content.height() + 2 * kPaddingY};
}

QRectF ChartTooltipBox::place(QPointF anchor, double gap, double besideGap, const QRectF& bounds,
                              bool fitInside) const {
    const QSizeF s = size();
    QRectF box(anchor.x() - s.width() / 2, anchor.y() - gap - s.height(), s.width(), s.height());
    if (box.top() < bounds.top()) {
        // No room above: beside the anchor, on the side with room, so that it hides no bar.
        const bool right = anchor.x() + besideGap + s.width() <= bounds.right() ||
                           anchor.x() - bounds.left() < bounds.right() - anchor.x();
        box.moveLeft(right ? anchor.x() + besideGap : anchor.x() - besideGap - s.width());
        box.moveTop(std::clamp(anchor.y() - s.height() / 2, bounds.top(),
                               std::max(bounds.top(), bounds.bottom() - s.height())));
    }
    if (fitInside) {
        box.moveLeft(
            std::clamp(box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - s.width())));
        box.moveTop(
            std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - s.height())));
    }
    return box;
}

void ChartTooltipBox::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink_.tooltipBorder, 1));
    painter.setBrush(ink_.tooltipFill);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.translate(box.left() + kPaddingX, box.top() + kPaddingY);
    doc_->text.drawContents(&painter);
    painter.restore();
}

// ---- legend ----

namespace {
constexpr double kSwatch = 10;
constexpr double kSwatchGap = 6;
constexpr double kEntryGap = 16;
constexpr double kChartTextLineHeight = 18;
constexpr double kLineGap = 4;
}  // namespace

ChartLegend::ChartLegend(QList<Entry> entries) : entries_(std::move(entries)) {}

QList<QRectF> ChartLegend::place(double width) const {
    const QFontMetricsF metrics(chartFont(12, 500));
    QList<QRectF> rects;
    QList<qsizetype> lineStarts;
    double x = 0;
    double y = kTopGap;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const double w = kSwatch + kSwatchGap + metrics.horizontalAdvance(entries_[i].name);
        if (x > 0 && x + w > width) {
            x = 0;
            y += kChartTextLineHeight + kLineGap;
        }
        if (x == 0) {
            lineStarts.append(i);
        }
        rects.append(QRectF(x, y, w, kChartTextLineHeight));
        x += w + kEntryGap;
    }
    // Each line centred.
    lineStarts.append(entries_.size());
    for (qsizetype l = 0; l + 1 < lineStarts.size(); ++l) {
        const qsizetype first = lineStarts[l];
        const qsizetype last = lineStarts[l + 1] - 1;
        const double used = rects[last].right() - rects[first].left();
        const double shift = std::max(0.0, (width - used) / 2);
        for (qsizetype i = first; i <= last; ++i) {
            rects[i].translate(shift, 0);
        }
    }
    return rects;
}

double ChartLegend::height(double width) const {
    if (entries_.isEmpty()) {
        return 0;
    }
    return place(width).last().bottom();
}

void ChartLegend::paint(QPainter& painter, const QRectF& area, const QColor& textColor) const {
    const QList<QRectF> rects = place(area.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chartFont(12, 500));
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const QRectF r = rects[i].translated(area.topLeft());
        const QRectF swatch(r.left(), r.center().y() - kSwatch / 2, kSwatch, kSwatch);
        painter.setPen(Qt::NoPen);
        painter.setBrush(entries_[i].color);
        painter.drawRoundedRect(swatch, 2.5, 2.5);
        painter.setPen(textColor);
        painter.drawText(QRectF(swatch.right() + kSwatchGap, r.top(), r.right() - swatch.right(), r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, entries_[i].name);
    }
    painter.restore();
}

// ---- transition ----

ChartTransition::ChartTransition(QWidget* widget, std::chrono::milliseconds duration)
    : QObject(widget), animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(duration.count()));
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, widget, qOverload<>(&QWidget::update));
    connect(animation_, &QVariantAnimation::finished, widget, qOverload<>(&QWidget::update));
}

void ChartTransition::start() {
    animation_->stop();
    if (reduceMotion()) {
        return;
    }
    animation_->start();
}

void ChartTransition::finish() {
    animation_->stop();
}

bool ChartTransition::isRunning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

double ChartTransition::progress() const {
    return isRunning() ? animation_->currentValue().toDouble() : 1.0;
}

}  // namespace tavik
