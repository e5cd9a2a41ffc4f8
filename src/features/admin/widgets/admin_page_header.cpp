#include "features/admin/widgets/admin_page_header.h"

#include "shared/components/elided_label.h"
#include "shared/layouts/page_inset.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavik::admin {

AdminPageHeader::AdminPageHeader(const QString& title, QWidget* leading, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adminPageHeader"));
    setFixedHeight(kHeight);
    row_ = new QHBoxLayout(this);
    row_->setSpacing(space::s4);
    if (leading) {
        leading->setParent(this);
        row_->addWidget(leading, 0, Qt::AlignVCenter);
    }
    title_ = new ElidedLabel(title, 1, this);
    title_->setObjectName(QStringLiteral("adminPageTitle"));
    title_->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    row_->addWidget(title_, 1, Qt::AlignVCenter);
    placeTitle();
}

void AdminPageHeader::addAction(QWidget* action) {
    action->setParent(this);
    row_->addWidget(action, 0, Qt::AlignVCenter);
}

void AdminPageHeader::addAction(QWidget* action, int gapBefore) {
    // The row's spacing stands on both sides of the blank.
    row_->addSpacing(std::max(0, gapBefore - 2 * row_->spacing()));
    addAction(action);
}

void AdminPageHeader::placeTitle() {
    row_->setContentsMargins(pageTitleInset(this), 0, space::s16, 0);
}

void AdminPageHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTitle();
}

void AdminPageHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).backgroundRaised);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).divider);
}

}  // namespace tavik::admin
