#pragma once

// Where a transmission stands, as a pill: a failed sending first, then the platform's lifecycle
// status when there is one, else the transmission's own status.

#include "features/staff/clients_pro/e_invoice_emission/models/einvoice_emission.h"
#include "shared/components/kit_badge.h"

#include <QColor>

namespace tavik::clients_pro {

struct EInvoiceEmissionDisplay {
    QString label;
    QColor color;
    KitIcon icon = KitIcon::infoCircle;
};

// The label, colour (from the theme of `context`) and icon of a transmission.
EInvoiceEmissionDisplay einvoiceEmissionDisplay(const QWidget* context, const EInvoiceEmission& emission);

// The transmission's badge: a stadium tinted at 12 %, the icon and a semi-bold label.
KitBadge* newEInvoiceEmissionBadge(const EInvoiceEmission& emission, QWidget* parent = nullptr);

}  // namespace tavik::clients_pro
