/*
 * Lays out a row of fixed height, the stretching title first and then the actions in the order
 * they are added. The title's left inset is asked for again on every resize, and the divider is
 * painted by the bar itself.
 */
#include "shared/widgets/page_header_bar.h"

#include "shared/components/elided_label.h"
#include "shared/layouts/page_inset.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavik {

PageHeaderBar::PageHeaderBar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("page-header-bar"));
    setFixedHeight(63);
    row_ = new QHBoxLayout(this);
    row_->setSpacing(space::s8);
    title_ = new ElidedLabel(title, 1, this);
    title_->setObjectName(QStringLiteral("page-header-title"));
    title_->setTextStyle(textStyles(this).titleLarge.weight(600));
    row_->addWidget(title_, 1, Qt::AlignVCenter);
    placeTitle();
}

void PageHeaderBar::addAction(QWidget* action) {
    action->setParent(this);
    row_->addWidget(action, 0, Qt::AlignVCenter);
}

void PageHeaderBar::placeTitle() {
    // The bottom margin keeps the title and actions off the divider that paintEvent draws along
    // the bottom edge.
    row_->setContentsMargins(pageTitleInset(this), 0, space::s16, space::hairline);
}

void PageHeaderBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTitle();
}

void PageHeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The last pixel row: y is 62 for the bar's height of 63.
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

}  // namespace tavik
