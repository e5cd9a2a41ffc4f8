/*
 * Stacks a page's widgets in one padded column and puts that column in a scroll area.
 */
#include "features/staff/ventes/widgets/sales_page_parts.h"

#include "features/staff/ventes/widgets/sales_detail_page.h"
#include "theme/app_metrics.h"

#include "core/api/app_exception.h"
#include "platform/time/clock.h"
#include "platform/time/timer.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::ventes {

// The parts keep the order of the list, and each becomes a child of the body, which deletes it in
// turn.
QWidget* scrollingSalesContent(QList<QWidget*> parts) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, 0);
    column->setSpacing(space::s16);
    for (QWidget* part : parts) {
        column->addWidget(part);
    }
    column->addSpacing(space::pageEndTall);
    // Takes the height left over when the parts are shorter than the view, so that they stay
    // together at the top instead of being spread apart.
    column->addStretch(1);
    return salesScrollArea(body, QStringLiteral("salesScroll"));
}

}  // namespace tavik::ventes
