#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <memory>

#include "shared/charts/chart_tooltip.h"

class QImage;
class QPainter;
class QVariantAnimation;
class QWidget;

namespace tavik {

// The colours the charts draw with besides their series, in a dark and a light variant.
struct ChartInk {
    bool dark = false;
    QColor axisText;        // white or black at 40 %
    QColor tooltipFill;     // #F0222A33 or #F0FFFFFF
    QColor tooltipBorder;   // white or black at 8 %
    QColor tooltipMuted;    // white or black at 50 %
    QColor tooltipStrong;   // white or black at 85 %
    QColor highlight;       // white at 3 % or black at 2 %
    QColor segmentOutline;  // the chart outline token, 60 % dark or 80 % light
    QColor pointRing;       // the chart outline token
    QColor touchLine;       // white at 12 % or black at 8 %

    // The variant of the theme in force at `context`.
    static ChartInk of(const QWidget* context);
};

// A font of the application's typeface at a pixel size and weight.
QFont chartFont(double pixelSize, int weight);

// "Aucune donnée", centred, 13 px, in the secondary text colour: what a chart without data shows.
inline const QString kChartEmptyText = QStringLiteral("Aucune donnée");
void paintChartEmptyState(QPainter& painter, const QRectF& area, const QWidget* context);

// A rectangle with the two corners at its top (or its bottom) rounded by up to `radius`.
QPainterPath roundedEndRect(const QRectF& rect, double radius, bool roundTop);

// A chart's picture kept between paints (what a slow first paint drew): made again, transparent, at
// the chart's size and pixel ratio when it has none or another (true: paint into it).
bool renewChartCache(QImage& cache, const QWidget* chart);

// A chart tooltip box: 12 rounded corners, 14 × 10 padding, 1 px border, content at most 120 wide
// (longer lines wrap), the title in 11 px medium, then per entry "● " in the series colour at
// 10 px, the name and two spaces at 12 px, the value at 13 px semibold, and a stacked total.
class ChartTooltipBox {
  public:
    static constexpr double kMaxContentWidth = 120;
    static constexpr double kPaddingX = 14;
    static constexpr double kPaddingY = 10;
    static constexpr double kRadius = 12;

    ChartTooltipBox(const ChartTooltip& tooltip, const ChartInk& ink, Qt::Alignment alignment);
    ~ChartTooltipBox();
    ChartTooltipBox(const ChartTooltipBox&) = delete;
    ChartTooltipBox& operator=(const ChartTooltipBox&) = delete;

    QSizeF size() const;
    // Centred above `anchor` (`gap` between them) when there is room in `bounds`; otherwise beside
    // it (`besideGap` away), on the side with room, at its height. Kept inside `bounds` when
    // `fitInside`.
    QRectF place(QPointF anchor, double gap, double besideGap, const QRectF& bounds, bool fitInside) const;
    void paint(QPainter& painter, const QRectF& box) const;

  private:
    struct Document;
    std::unique_ptr<Document> doc_;
    ChartInk ink_;
};

// The legend under a chart: per named series a 10 px square in its colour and the name in 12 px
// medium in the secondary text colour; entries centred and wrapped over as many lines as needed.
class ChartLegend {
  public:
    struct Entry {
        QColor color;
        QString name;
    };
    static constexpr double kTopGap = 12;

    explicit ChartLegend(QList<Entry> entries);

    bool isEmpty() const { return entries_.isEmpty(); }
    // The height at a width, the gap above included; 0 without entries.
    double height(double width) const;
    void paint(QPainter& painter, const QRectF& area, const QColor& textColor) const;

  private:
    // The rectangle of each entry in an area starting at (0, 0).
    QList<QRectF> place(double width) const;

    QList<Entry> entries_;
};

// The 0 ... 1 progress of a data change, eased in and out, that repaints its widget at each step.
// Finished at once when motion is reduced.
class ChartTransition : public QObject {
    Q_OBJECT
  public:
    ChartTransition(QWidget* widget, std::chrono::milliseconds duration);

    void start();
    void finish();
    bool isRunning() const;
    // 1 when no transition runs.
    double progress() const;

  private:
    QVariantAnimation* animation_;
};

}  // namespace tavik
