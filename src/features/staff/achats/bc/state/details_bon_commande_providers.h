#pragma once

// What the order detail page reads besides the order and its receptions (bons_commande_providers):
// the documents attached to one reception.

#include "features/staff/achats/documents/models/document_stock.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

namespace tavik::achats {

extern const FutureProviderFamily<QList<DocumentStock>, QString> documentsReceptionProvider;

}  // namespace tavik::achats
