#pragma once

// What the server read in an uploaded Factur-X file, before the purchase is created from it: an
// introduction, the banners that apply (currency, warnings, no VAT breakdown, another kind than
// asked, already imported, already received electronically), the supplier, number, date and
// amounts, and a closing line saying the piece is created as a draft.

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/models/achat_enums.h"

#include <QWidget>

namespace tavik::achats {

// The kind the preview names, else the kind asked.
AchatDocumentKind natureFacturx(const DocumentStock& document, AchatDocumentKind natureDemandee);

class FacturxRecap : public QWidget {
    Q_OBJECT
  public:
    FacturxRecap(const DocumentStock& document, AchatDocumentKind natureDemandee, QWidget* parent = nullptr);
};

}  // namespace tavik::achats
