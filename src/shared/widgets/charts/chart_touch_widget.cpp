#include "shared/widgets/charts/chart_touch_widget.h"

#include <QEvent>
#include <QMouseEvent>

namespace tavik {

ChartTouchWidget::ChartTouchWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ChartTouchWidget::setTouched(qsizetype index) {
    if (index != touchedIndex_) {
        touchedIndex_ = index;
        update();
    }
}

void ChartTouchWidget::mousePressEvent(QMouseEvent* event) {
    dragged_ = false;
    setTouched(indexAt(event->position()));
}

void ChartTouchWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        dragged_ = true;
    }
    setTouched(indexAt(event->position()));
}

void ChartTouchWidget::mouseReleaseEvent(QMouseEvent* event) {
    setTouched(dragged_ ? -1 : indexAt(event->position()));
    dragged_ = false;
}

void ChartTouchWidget::leaveEvent(QEvent* event) {
    setTouched(-1);
    QWidget::leaveEvent(event);
}

void ChartTouchWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        themeChanged();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace tavik
