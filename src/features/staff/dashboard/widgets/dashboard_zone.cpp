/*
 * Holds one content widget in a margin-free column and swaps it for a newly built one when the
 * widths change or a subclass calls rebuild.
 */
#include "features/staff/dashboard/widgets/dashboard_zone.h"

#include <QVBoxLayout>

namespace tavik::dashboard {

// Does not build anything yet: build is pure virtual here, so the subclass has to start the first
// rebuild itself.
DashboardZone::DashboardZone(DashboardWidths widths, QWidget* parent) : QWidget(parent), widths_(widths) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void DashboardZone::setWidths(const DashboardWidths& widths) {
    // Equal widths are ignored, so a resize that changes none of them costs no rebuild.
    if (widths == widths_) {
        return;
    }
    widths_ = widths;
    rebuild();
}

void DashboardZone::rebuild() {
    QWidget* next = build();
    if (content_) {
        column_->removeWidget(content_);
        content_->hide();
        // Deletion waits for the event loop because a rebuild can start from a signal of a widget
        // inside the old content, such as a selector, which must survive until its handler
        // returns. Hiding it first keeps it off the screen meanwhile.
        content_->deleteLater();
    }
    content_ = next;
    if (content_) {
        column_->addWidget(content_);
        content_->show();
    }
}

}  // namespace tavik::dashboard
