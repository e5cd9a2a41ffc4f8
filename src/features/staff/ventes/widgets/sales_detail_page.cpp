/*
 * Keeps one body widget at a time below whatever else is in the column. setBody swaps it and
 * remembers whether a result was ever shown; showFirstLoading consults that, so its spinner never
 * takes the place of a result.
 */
#include "features/staff/ventes/widgets/sales_detail_page.h"

#include "shared/components/spinner.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

SalesDetailPage::SalesDetailPage(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void SalesDetailPage::setBody(QWidget* body, bool isResult) {
    if (body_) {
        // The old body may be the sender of the signal being handled, such as a button inside it,
        // so its deletion waits for the event loop; hiding it frees its place at once.
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    // Once true this stays true, even after a body that is not a result.
    resultShown_ = resultShown_ || isResult;
    column_->addWidget(body_, 1);
    body_->show();
}

bool SalesDetailPage::showFirstLoading(int diameter) {
    if (resultShown_) {
        return false;
    }
    auto* box = new QWidget;
    auto* centre = new QVBoxLayout(box);
    auto* spinner = new Spinner(diameter, diameter / 12.0, box);
    spinner->setObjectName(QStringLiteral("salesDetailLoading"));
    spinner->setColor(colors(this).accent);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    setBody(box, false);
    return true;
}

void SalesDetailPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).background);
}

QScrollArea* salesScrollArea(QWidget* body, const QString& objectName) {
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(objectName);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // Comes after setWidget, which turns the body's background filling on.
    body->setAutoFillBackground(false);
    return scroll;
}

}  // namespace tavik::ventes
