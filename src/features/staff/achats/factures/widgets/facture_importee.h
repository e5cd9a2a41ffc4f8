#pragma once

// What the document import hands to its opener: the stored document, the file as picked (so the
// entry form shows it without downloading it again), and what came of a Factur-X file: the
// purchase already made from it, a creation whose outcome is unknown, or the created purchase.

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/models/achat_from_facturx_result.h"
#include "shared/components/media/models/picked_media.h"

#include <QString>

#include <optional>

namespace tavik::achats {

struct FactureImportee {
    DocumentStock document;
    PickedMedia fichier;
    std::optional<QString> achatDejaImporteId;
    // The creation was cut off and the user chose to check the list.
    bool openList = false;
    std::optional<AchatFromFacturxResult> resultat;
    bool operator==(const FactureImportee&) const = default;
};

}  // namespace tavik::achats
