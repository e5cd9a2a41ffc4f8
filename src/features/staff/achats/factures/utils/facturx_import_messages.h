#pragma once

// The rules and French texts of importing a supplier's document: the picker's refusals, the
// upload's failures, whether a Factur-X file may become a purchase, and the failures of that
// creation.

#include "core/api/app_exception.h"
#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/models/achat_enums.h"

#include <QString>

#include <optional>

namespace tavik::achats {

// Only euros: the currency, trimmed and upper-cased, is exactly "EUR".
bool facturxCreationPossible(const FacturXUploadPreview& preview);
// The purchase the server says was already made from this file ("ACHAT_FACTURX_DEJA_IMPORTE" with a
// non-empty "achat_id"); none otherwise.
std::optional<QString> achatDejaImporteDepuis(const AppException& error);
QString messageErreurCreationFacturx(const AppException& error);
// A failed upload of the document.
QString messageErreurEnvoiPiece(const AppException& error, AchatDocumentKind nature);
// "Ce fichier pèse 12.0 Mo : la limite est de 10 Mo. ..."
QString messageFichierTropLourd(qint64 tailleOctets);
QString messageFormatRefuse();
// The kind the preview names ("AVOIR", "FACTURE"), none for anything else.
std::optional<AchatDocumentKind> natureDepuisTypeDocument(const std::optional<QString>& typeDocument);

}  // namespace tavik::achats
