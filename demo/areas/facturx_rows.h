#pragma once

#include "areas/facturx_document.h"
#include "backend/demo_backend.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo {

// The Factur-X documents of the restaurant's electronic invoices, read from their rows: those its
// suppliers sent through the platform and those it issues to its professional customers.
namespace facturx_rows {

// The PDF a received e-invoice came with, its data embedded as the supplier sent them.
QByteArray receivedPdf(DemoBackend& backend, const QJsonObject& inboxRow);

// The received e-invoice whose PDF is the stored document `documentId`, if any.
std::optional<QJsonObject> inboxRowOfDocument(DemoBackend& backend, const QString& documentId);

// The restaurant as an invoice's party: its name, identifiers and address.
facturx::Party restaurantParty(DemoBackend& backend, const QString& restoId);

// The Factur-X an issued sales invoice or credit note of a professional customer is transmitted as.
QByteArray issuedPdf(DemoBackend& backend, const QJsonObject& facture);

}  // namespace facturx_rows

}  // namespace tavik::demo
