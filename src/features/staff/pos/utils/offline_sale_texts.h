#pragma once

// What a sale taken without network shows and prints, worked out on the device: the count of
// articles, the outbox's label, the provisional receipt's lines, the means of payment and the
// place as the receipt and the local pre-bill name them.

#include "core/models/order_preview.h"
#include "core/models/table_entity.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::pos {

// The quantities of the preview's lines; a line of an unknown kind counts 0.
qint64 offlineArticleCount(const OrderPreview& preview);

// "5 articles — 23,50 €" (the plural even for one article).
QString offlineDisplayLabel(qint64 articles, double total);

// One map per priced preview line: "libelle" (product or menu name), "qte" and "prix" (the line
// total). Lines of an unknown kind give none.
QList<Json> offlineReceiptLines(const OrderPreview& preview);

// "Espèces", "Carte bancaire", "Chèque", "Ticket restaurant", "Autre"; any other code as it is.
QString offlineMeansLabel(const QString& code);

// The place's bare number as the provisional receipt prints it: a counter's own number (else its
// table number), a linked table's link label, else a table's number; empty when there is none.
QString numeroEmplacementNu(const TableEntity& table);

// The place as the local pre-bill names it: a counter by its label ("Comptoir n°2"), a table by
// its bare number; empty without a place.
QString numeroEmplacementLocal(const std::optional<TableEntity>& table);

}  // namespace tavik::pos
