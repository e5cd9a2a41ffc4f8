/*
 * Puts the phone payment panel in a scroll area and moves the panel's footer out below it, so the
 * panel can scroll while the footer stays in place.
 */
#include "features/staff/pos/sheets/bottom_sheet_encaissement_cmd_sheet.h"

#include "features/staff/pos/widgets/payment_panel.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/context_extensions.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {

BottomSheetEncaissementCmdSheet::BottomSheetEncaissementCmdSheet(Scope scope, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("encaissementSheet"));
    setStyleSheet(paymentPanelPhoneRules(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea(this);
    scroll->viewport()->setAutoFillBackground(false);
    panel_ = new PaymentPanel(scope, PaymentPanelLayout::phone, scroll);
    scroll->setWidget(panel_);
    column->addWidget(scroll, 1);
    // Validating stays in reach whatever the cash pad takes above it.
    QWidget* footer = panel_->footer();
    // Qt hides a widget when its parent changes, so the footer needs the explicit show() once it
    // is in the column. Without this move it would scroll with the panel.
    footer->setParent(this);
    column->addWidget(footer);
    footer->show();
}

QSize BottomSheetEncaissementCmdSheet::sizeHint() const {
    return {390, kSheetHeight};
}

}  // namespace tavik::pos
