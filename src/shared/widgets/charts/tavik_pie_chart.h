#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "shared/charts/pie_chart_model.h"

namespace tavik {

class ChartTransition;

// A ring of coloured sections, one per (value, colour) pair, in a fixed 200 × 200 box: a 30-wide
// ring around an empty centre. No touch, no text: the caller draws its own legend. Without a value
// or a usable colour the box stays empty.
class TavikPieChart : public QWidget {
    Q_OBJECT
  public:
    TavikPieChart(QList<double> values, QStringList colors, QWidget* parent = nullptr);
    ~TavikPieChart() override;

    void setValues(QList<double> values);
    // Reads the colours again only when they differ from the previous ones.
    void setColors(const QStringList& colors);

    const QList<double>& values() const { return values_; }
    const QList<QColor>& parsedColors() const { return parsedColors_; }
    // How many times the colour list was read (a list equal to the previous one is not).
    int colorReads() const { return colorReads_; }
    // The sections drawn, none when the chart is not valid.
    QList<PieSection> sections() const;
    void finishTransition();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void changed(const QList<PieSection>& before);

    QList<double> values_;
    QStringList colorTexts_;
    QList<QColor> parsedColors_;
    int colorReads_ = 0;
    QList<PieSection> previous_;
    ChartTransition* transition_;
};

}  // namespace tavik
