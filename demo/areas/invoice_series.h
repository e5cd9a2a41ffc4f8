#pragma once

#include "backend/demo_store.h"

#include <QDate>
#include <QString>

namespace tavik::demo::invoice_series {

// A restaurant's issued sales documents: each kind in one unbroken series of the restaurant's own,
// started again each year and numbered in the order of the documents' own dates, never shared
// with another restaurant. A draft holds no number of the series.
enum class Serie {
    // "FAC-2026-0001": a professional customer's invoice.
    FactureClient,
    // "AV-2026-0001": a credit note on one of them.
    AvoirClient,
    // "FV-2026-0001": the invoice of a sale, asked at the table or by the guest.
    FactureDeVente,
};

// The number the next document of `serie` dated `jour` takes in the restaurant's series.
QString prochainNumero(const DemoStore& store, const QString& restoId, Serie serie, const QDate& jour);

// Whether `numero` is a number of a series (its kind, a year, a rank), not a draft's.
bool estNumeroDeSerie(const QString& numero);

// Numbers the seed's issued invoices and credit notes again, as the routes would have as each was
// issued: per restaurant, kind and year, in the order of their dates. The copies of a credit note
// on the invoices' list and the e-invoicing flows of an invoice take its new number.
void numeroterLaGraine(DemoStore& store);

}  // namespace tavik::demo::invoice_series
