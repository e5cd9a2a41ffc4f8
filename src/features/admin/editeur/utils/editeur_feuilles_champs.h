#pragma once

// The fields of the publisher's small sheets, each declared once with its check and named by the
// key its request sends: the acquittal's motive, the payment's amount, reference and notes, the
// period's bounds and notes, the vault upload's file, title and notes. A row the sheet draws its
// own way (the payment's amount, whose message shows under the form; the period's bounds; the
// file) takes its text from what the user picked, and its check reads that text.

#include "core/forms/field_spec.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

QList<FieldSpec<>> champsAcquittement();
QList<FieldSpec<>> champsPaiement();
QList<FieldSpec<EditeurPeriodeTva>> champsPeriode();
QList<FieldSpec<>> champsDepotCoffre();

// The text of the period's bounds row: both days as ISO dates, or empty until both are chosen.
QString texteBornesPeriode(const std::optional<QDate>& debut, const std::optional<QDate>& fin);

}  // namespace tavik::editeur
