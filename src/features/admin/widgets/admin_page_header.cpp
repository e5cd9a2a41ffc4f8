/*
 * Lays the header out on a grid: the optional leading control, the title and the actions share the
 * first row, and the actions can move to a second one. placeTitle alone decides between the two
 * forms and sets the margins and height to match. The constructor, addAction and resizeEvent all
 * end by calling it, since the choice depends on both the width and whether there are actions.
 */
#include "features/admin/widgets/admin_page_header.h"

#include "shared/components/elided_label.h"
#include "shared/layouts/page_inset.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace tavik::admin {

AdminPageHeader::AdminPageHeader(const QString& title, QWidget* leading, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adminPageHeader"));
    setFixedHeight(kHeight);
    grid_ = new QGridLayout(this);
    grid_->setHorizontalSpacing(space::s4);
    grid_->setVerticalSpacing(space::s8);
    if (leading) {
        leading->setParent(this);
        // With a leading control the title moves to column 1, otherwise it stays in column 0; the
        // other cells are counted from titleColumn_.
        grid_->addWidget(leading, 0, titleColumn_++, Qt::AlignVCenter);
    }
    // At a phone's width a long title takes a second line before it is cut.
    title_ = new ElidedLabel(title, 2, this);
    title_->setObjectName(QStringLiteral("adminPageTitle"));
    title_->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary));
    grid_->addWidget(title_, 0, titleColumn_, Qt::AlignVCenter);
    grid_->setColumnStretch(titleColumn_, 1);
    actions_ = new QWidget(this);
    actions_->setObjectName(QStringLiteral("adminPageActions"));
    row_ = new QHBoxLayout(actions_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(space::s4);
    grid_->addWidget(actions_, 0, titleColumn_ + 1, Qt::AlignVCenter);
    placeTitle();
}

void AdminPageHeader::addAction(QWidget* action) {
    action->setParent(actions_);
    row_->addWidget(action, 0, Qt::AlignVCenter);
    placeTitle();
}

// With a row spacing of 4, a gap of 12 adds a blank of 4, since 4 + 4 + 4 = 12. Gaps under 8 still
// come out as 8, because the blank cannot go below 0.
void AdminPageHeader::addAction(QWidget* action, int gapBefore) {
    // The spacing stands on both sides of the blank (the first action's: the title's and the row's).
    row_->addSpacing(std::max(0, gapBefore - 2 * row_->spacing()));
    addAction(action);
}

void AdminPageHeader::placeTitle() {
    const bool stacked = isMobile(this) && row_->count() > 0;
    // stacked_ records where the actions are now, so the grid is rearranged only when the form
    // changes and not on each resize.
    if (stacked != stacked_) {
        stacked_ = stacked;
        grid_->removeWidget(actions_);
        if (stacked) {
            grid_->addWidget(actions_, 1, 0, 1, titleColumn_ + 1, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            grid_->addWidget(actions_, 0, titleColumn_ + 1, Qt::AlignVCenter);
        }
    }
    if (stacked) {
        grid_->setContentsMargins(pageTitleInset(this), space::s12, space::s16, space::s12);
        // setFixedHeight also caps the maximum, so the stacked form has to lift that cap before
        // the second row can make the header taller.
        setMinimumHeight(kHeight);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        grid_->setContentsMargins(pageTitleInset(this), 0, space::s16, 0);
        setFixedHeight(kHeight);
    }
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
