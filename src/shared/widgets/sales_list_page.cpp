/*
 * Gives list pages their frame: a column, a place holding one view at a time, and the rule that
 * picks the view. A subclass calls addListPlace() once its header is in the column, then, from
 * render(), can ask listViewKind() what to show and pass the view to showListView(). That last
 * call records whether a result was ever shown, which listViewKind() reads the next time.
 */
#include "shared/widgets/sales_list_page.h"

#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik {

SalesListPage::SalesListPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setFocusPolicy(Qt::ClickFocus);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    new WidthClassWatcher(this, [this](WidthClass) {
        // After the resize, so that the rows read the new width.
        QTimer::singleShot(0, this, [this] { render(); });
    });
}

// Must run before showListView(), which uses listPlace_ without a null test.
void SalesListPage::addListPlace(QBoxLayout* into) {
    listPlace_ = new QWidget(this);
    listPlace_->setObjectName(QStringLiteral("salesListPlace"));
    auto* place = new QVBoxLayout(listPlace_);
    place->setContentsMargins(0, 0, 0, 0);
    if (into) {
        into->addWidget(listPlace_);
    } else {
        column_->addWidget(listPlace_, 1);
    }
}

void SalesListPage::showListView(QWidget* view, bool isResult) {
    // Null on the first call, and also when the old view was destroyed elsewhere, since listView_
    // is a QPointer.
    if (listView_) {
        listView_->hide();
        // The old view may be the sender of the signal being handled, so it is deleted later;
        // hiding it first keeps two views from showing together.
        listView_->deleteLater();
    }
    listView_ = view;
    // Once true it stays true: a loading view shown later does not reset it.
    resultShown_ = resultShown_ || isResult;
    listPlace_->layout()->addWidget(view);
    // At once, not on the next turn of the event loop.
    view->show();
}

// Example: a refresh with a value and a result already shown gives (true, false, true, false).
// Without `relayout` that is `keep`; with it, both tests in the loading branch fall through and
// the answer is `data`.
SalesListPage::ListViewKind SalesListPage::listViewKind(bool loading, bool stale, bool hasValue,
                                                        bool hasError, bool relayout) const {
    if (loading && (stale || (!hasValue && !hasError))) {
        return ListViewKind::loading;
    }
    if (loading) {
        if (resultShown_ && !relayout) {
            return ListViewKind::keep;
        }
        if (!resultShown_) {
            return ListViewKind::loading;
        }
    }
    // Tested before the value, so a list that holds both an error and a value shows the error.
    if (hasError) {
        return ListViewKind::error;
    }
    // With neither value nor error there is nothing to lay out, hence the loading view.
    return hasValue ? ListViewKind::data : ListViewKind::loading;
}

bool SalesListPage::mobile() const {
    return isMobile(this);
}

void SalesListPage::mousePressEvent(QMouseEvent* event) {
    // A tap outside the search field takes the keyboard away from it.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void SalesListPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).background);
}

}  // namespace tavik
