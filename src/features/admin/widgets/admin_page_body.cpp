/*
 * Nests a scroll area, a body widget and a column, and hands the last two back for the page to
 * fill.
 */
#include "features/admin/widgets/admin_page_body.h"

#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

QVBoxLayout* adminScrollBody(QWidget* page, QVBoxLayout* layout, QWidget*& body,
                             Qt::ScrollBarPolicy horizontal) {
    auto* scroll = framelessScrollArea(page);
    scroll->setHorizontalScrollBarPolicy(horizontal);
    layout->addWidget(scroll, 1);
    // The scroll area owns the body once setWidget has run, so the caller must not delete it
    // separately.
    body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(0);
    return column;
}

}  // namespace tavik::admin
