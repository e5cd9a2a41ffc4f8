/*
 * Gives the display's views a common text style and a common scrolling list. cfdListFrame ends the
 * list column with a stretch, and cfdClearRows relies on that item being last.
 */
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/kit_label.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"

#include "theme/context_extensions.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::cfd {

AppTextStyle cfdTextStyle(const QWidget* context, double size, int weight, const QColor& color) {
    AppTextStyle style = textStyles(context).bodyLarge;
    style.size = size;
    style.fontWeight = weight;
    style.height = 1.2;
    style.letterSpacing.reset();
    style.color = color;
    return style;
}

CfdListFrame cfdListFrame(QWidget* view, const QString& title, const QString& listName, int spacing) {
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(space::s32, space::s24, space::s32, space::s24);
    column->setSpacing(space::s12);
    column->addWidget(
        kitLabel(title, cfdTextStyle(view, 26, 400, colors(view).textSecondary), view, LabelWrap::oneLine));
    auto* scroll = verticalScrollArea(view);
    scroll->setObjectName(listName);
    // The viewport and the list must both stay unfilled for the view's background to show through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, space::s8, 0);
    listColumn->setSpacing(spacing);
    listColumn->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turned it on
    column->addWidget(scroll, 1);
    return {column, list, listColumn};
}

void cfdClearRows(QVBoxLayout* listColumn) {
    // The loop stops at the closing stretch: three rows and the stretch go from four items to one.
    // takeAt hands over ownership, so the widget and its item are both deleted here, at once.
    while (listColumn->count() > 1) {
        QLayoutItem* item = listColumn->takeAt(0);
        delete item->widget();
        delete item;
    }
}

}  // namespace tavik::cfd
