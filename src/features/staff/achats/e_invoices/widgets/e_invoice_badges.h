#pragma once

// The status of a received e-invoice and its document type, as small badges: an icon and a label
// in the tone's colour on the same colour at 12 %. A type other than "AVOIR" takes no room.

#include "shared/components/kit_badge.h"

namespace tavik::achats {

KitBadge* newEInvoiceStatutBadge(const QString& statut, QWidget* parent = nullptr);
KitBadge* newEInvoiceTypeBadge(const QString& typeDocument, QWidget* parent = nullptr);

}  // namespace tavik::achats
