#pragma once

// The pieces the dashboard's zones are built from: section headings, surface cards and their
// labels, a zone's loading and error views, the live zone's skeleton, percentage bars and the
// masonry grids of cards.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;

namespace tavik::dashboard {

// A label in the application's font at a pixel size, weight and colour.
QLabel* dashboardText(const QString& text, double size, int weight, const QColor& color,
                      std::optional<double> letterSpacing = std::nullopt);
// Title in the accent colour, subtitle below it.
QWidget* dashboardSectionHeader(const QString& title, const QString& subtitle);
// A glass card, not on a rich background, with 16 px inside.
QWidget* dashboardSurfaceCard(QWidget* content);
// 13 px, weight 600, spaced capitals in the secondary text colour.
QLabel* dashboardCardLabel(const QString& text);
// A small loading indicator without text.
QWidget* dashboardZoneSpinner();
// The icon and the message of a zone that could not load, in a box of `height` when given.
QWidget* dashboardZoneError(const std::exception_ptr& error, std::optional<int> height = std::nullopt);
// A masonry grid of `columns`, `gap` apart both ways, as tall as its cards.
QWidget* dashboardGrid(int columns, int gap, const QList<QWidget*>& cards);

// "#1A2B3C": the colour's red, green and blue, opacity dropped.
QString dashboardColorToHex(const QColor& color);
// The opaque colour of six hexadecimal digits (after removing "#" and blanks); black otherwise.
QColor dashboardHexToColor(const QString& text);

// A 10 px bar with round ends on the progress track, filled in the accent colour.
class PercentBar : public QWidget {
    Q_OBJECT
  public:
    explicit PercentBar(double fraction, QWidget* parent = nullptr);
    double fraction() const { return fraction_; }
    QSize sizeHint() const override { return {120, 10}; }
    QSize minimumSizeHint() const override { return {20, 10}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fraction_;  // held between 0 and 1
};

// The skeleton shown while the live figures load: bars and boxes of the live zone's shape, 450 px
// high.
class DashboardRealtimeSkeleton : public QWidget {
    Q_OBJECT
  public:
    explicit DashboardRealtimeSkeleton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {600, 450}; }
    QSize minimumSizeHint() const override { return {200, 450}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik::dashboard
