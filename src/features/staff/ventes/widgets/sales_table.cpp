#include "features/staff/ventes/widgets/sales_table.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

constexpr int kTableRadius = radius::panel;

QWidget* salesCellWidget(const SalesColumn& column, SalesCell& cell, const QWidget* context) {
    if (cell.widget) {
        return cell.widget;
    }
    // A text narrower than its column (a terminal's name, a date) takes a second line rather than
    // being cut; amounts stay on one.
    auto* label = new ElidedLabel(cell.text, column.alignRight ? 1 : 2);
    label->setTextStyle(
        cell.style.value_or(textStyles(context).bodyMedium.withColor(colors(context).textPrimary)));
    label->setAlignment((column.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (!cell.objectName.isEmpty()) {
        label->setObjectName(cell.objectName);
    }
    return label;
}

// Lays the cells in their columns: fixed slots at their width, the others by share.
void placeSalesCells(QHBoxLayout* line, const QList<SalesColumn>& columns, QList<SalesCell>& cells,
                     bool mobile, const QWidget* context) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const SalesColumn& column = columns[i];
        SalesCell cell = i < cells.size() ? cells[i] : SalesCell{};
        if (mobile && !column.onMobile) {
            delete cell.widget;
            continue;
        }
        QWidget* widget = salesCellWidget(column, cell, context);
        if (column.fixedWidth > 0) {
            widget->setFixedWidth(column.fixedWidth);
            line->addWidget(widget, 0, Qt::AlignRight | Qt::AlignVCenter);
            continue;
        }
        widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Amounts stay whole; the texts beside them give way.
        widget->setMinimumWidth(
            column.alignRight && !cell.widget ? widget->fontMetrics().horizontalAdvance(cell.text) + 2 : 0);
        line->addWidget(widget, column.weight, Qt::AlignVCenter);
    }
}

}  // namespace

SalesRow::SalesRow(const QList<SalesColumn>& columns, QList<SalesCell> cells, bool mobile, bool tappable,
                   QWidget* parent)
    : QWidget(parent), tappable_(tappable) {
    setMinimumHeight(kHeight);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(space::s16, space::s4, space::s12, space::s4 + space::hairline);
    line->setSpacing(space::s8);
    placeSalesCells(line, columns, cells, mobile, this);
    if (tappable_) {
        setCursor(Qt::PointingHandCursor);
        // Opened from the keyboard as by a tap, read as its cells.
        makeAccessiblePress(this, [this] { Q_EMIT clicked(); });
        showKeyboardRing(this, radius::chip);
    }
}

void SalesRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

void SalesRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = tappable_ && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void SalesRow::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

SalesTable::SalesTable(const QList<SalesColumn>& columns, bool mobile, QWidget* parent)
    : QWidget(parent), columns_(columns), mobile_(mobile) {
    setObjectName(QStringLiteral("salesTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    column->setSpacing(0);

    QList<SalesCell> captions;
    const AppTextStyle captionStyle =
        textStyles(this).labelMedium.weight(600).withColor(colors(this).textSecondary);
    for (const SalesColumn& c : columns) {
        captions.append(SalesCell{.text = c.label, .style = captionStyle});
    }
    auto* header = new SalesRow(columns, captions, mobile, false, this);
    header->setObjectName(QStringLiteral("salesTableHeader"));
    header->setProperty("skeletonKeep", true);
    column->addWidget(header);

    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    column->addLayout(rows_);
}

void SalesTable::addRow(QWidget* row) {
    rows_->addWidget(row);
}

void SalesTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kTableRadius, kTableRadius);
    painter.fillPath(outline, colors(this).surfaceRaised);
    // The header band, under the captions, with the frame's top corners.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), SalesRow::kHeight),
                     colors(this).surfaceMuted);
    painter.restore();
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(outline);
}

}  // namespace tavik::ventes
