#include "features/admin/widgets/admin_page_body.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::admin {

QVBoxLayout* adminScrollBody(QWidget* page, QVBoxLayout* layout, QWidget*& body,
                             Qt::ScrollBarPolicy horizontal) {
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(horizontal);
    layout->addWidget(scroll, 1);
    body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(0);
    return column;
}

}  // namespace tavik::admin
