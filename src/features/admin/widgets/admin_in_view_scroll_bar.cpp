/*
 * Mirrors a table's horizontal bar on the scroll area around it. The object is a child of the
 * table and filters its events; attach() finds the page and makes the connections once, and is
 * tried again on later events if no page was found. Page scrolling, range changes and geometry
 * events all lead to place(), which recomputes the bar from scratch.
 */
#include "features/admin/widgets/admin_in_view_scroll_bar.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik::admin {

AdminInViewScrollBar* AdminInViewScrollBar::follow(QScrollArea* table) {
    return new AdminInViewScrollBar(table);
}

AdminInViewScrollBar::AdminInViewScrollBar(QScrollArea* table) : QObject(table), table_(table) {
    table_->installEventFilter(this);
    attach();
}

AdminInViewScrollBar::~AdminInViewScrollBar() {
    // The bar belongs to the page, which may outlive the table (a list rebuilt in place).
    delete bar_.data();
}

void AdminInViewScrollBar::attach() {
    if (page_) {
        return;
    }
    QWidget* above = table_->parentWidget();
    // Starts from the parent, since the table is itself a QScrollArea and would otherwise be found
    // as its own page.
    while (above && !qobject_cast<QScrollArea*>(above)) {
        above = above->parentWidget();
    }
    page_ = qobject_cast<QScrollArea*>(above);
    if (!page_) {
        return;
    }
    QScrollBar* own = table_->horizontalScrollBar();
    bar_ = new QScrollBar(Qt::Horizontal, page_);
    bar_->setObjectName(QStringLiteral("adminInViewScrollBar"));
    bar_->hide();
    connect(own, &QScrollBar::rangeChanged, this, [this] { place(); });
    // The two connections form a loop that stops by itself: setValue() emits valueChanged only
    // when the value really changes.
    connect(own, &QScrollBar::valueChanged, bar_, &QScrollBar::setValue);
    connect(bar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    connect(page_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(page_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { place(); });
    page_->viewport()->installEventFilter(this);
    place();
}

bool AdminInViewScrollBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            // Only the table's own events can give it a new ancestor; the page's viewport is
            // filtered too, but just for placing.
            if (watched == table_) {
                attach();
            }
            place();
            break;
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void AdminInViewScrollBar::place() {
    if (!page_ || !bar_) {
        return;
    }
    const QScrollBar* own = table_->horizontalScrollBar();
    const QRect view = page_->viewport()->geometry();
    // Mapped into the page's coordinates, which are also those of the viewport's geometry and of
    // bar_, a child of the page.
    const QRect table(table_->mapTo(page_, QPoint()), table_->size());
    const int height = own->sizeHint().height();
    // Shown while the table's own bar is below the visible part and some of its rows are in it.
    const bool wanted = table_->isVisible() && own->maximum() > 0 && table.bottom() > view.bottom() &&
                        table.top() + height < view.bottom();
    if (!wanted) {
        bar_->hide();
        return;
    }
    const int left = std::max(table.left(), view.left());
    const int right = std::min(table.right(), view.right());
    bar_->setRange(own->minimum(), own->maximum());
    bar_->setPageStep(own->pageStep());
    bar_->setSingleStep(own->singleStep());
    bar_->setValue(own->value());
    // QRect's right() and bottom() are inclusive, hence the + 1. With view.bottom() at 599 and a
    // height of 15, the bar starts at 585 and covers rows 585 to 599.
    bar_->setGeometry(left, view.bottom() - height + 1, right - left + 1, height);
    bar_->show();
    bar_->raise();
}

}  // namespace tavik::admin
