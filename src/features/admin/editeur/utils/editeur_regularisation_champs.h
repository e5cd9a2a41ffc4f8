#pragma once

// The regularisation sheet's fields and rows, declared once with their checks and named by the
// keys of the request that opens a regularisation: the type, the catch-up period, the amount, the
// nature of the error and the notes, and the replayed operation's mechanism, base, rate and
// deduction coefficient (checked only while the type replays an operation; the sheet leaves them
// out otherwise). The checks read the type chosen: the amount's message names what it is, and
// the nature of the error is required for every type but an omitted deductible VAT. A row's text
// is what the user picked there, empty until then.

#include "core/forms/field_spec.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include <QList>

#include <functional>
#include <optional>

namespace tavik::editeur {

QList<FieldSpec<>> champsRegularisation(std::function<std::optional<EditeurTypeRegularisation>()> type);

// The keys checked and sent only while the type replays the omitted operation.
QStringList clesOperationRejouee();

}  // namespace tavik::editeur
