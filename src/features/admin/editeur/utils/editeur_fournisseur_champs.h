#pragma once

// The publisher's supplier form's fields, declared once: each row is the server's key with its
// caption, its check, its keyboard and limits, and the text it starts with from the supplier it
// edits. The rows come in the form's order, the country and the currency as the rows its pickers
// show. A new field of the publisher's supplier is one row.

#include "core/forms/field_spec.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

QList<FieldSpec<EditeurFournisseur>> champsFournisseurEditeur();

// The supplier a new form starts from: a French one paying in euros.
EditeurFournisseur nouveauFournisseurEditeur();

// The digits of a text, every other character dropped.
QString chiffresDe(const QString& texte);

}  // namespace tavik::editeur
