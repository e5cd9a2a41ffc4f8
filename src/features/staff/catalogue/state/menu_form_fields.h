#pragma once

// The menu form's fields, declared once: each request key with its caption, its check and the
// text it starts from in the edited menu. The page makes its three text fields and takes its
// category row by these keys and shows every message by key (the local checks' and a refusal of
// the server's); `menuFormErrors` runs their checks. The request itself is `MenuWrite`, a typed
// record (the sections as the server takes them) built by `MenuFormNotifier::submit`.

#include "core/forms/field_spec.h"
#include "features/staff/catalogue/models/menu_detail.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::catalogue {

// The request keys of the fields, which are also the keys of their messages.
namespace menu_keys {
inline const QString nom = QStringLiteral("nom");
inline const QString description = QStringLiteral("description");
inline const QString prix = QStringLiteral("prix");
inline const QString idCategorie = QStringLiteral("id_categorie");
}  // namespace menu_keys

// The three texts, read from the edited menu (empty for a new one), and the category row (its
// check reads the form's state, see `menuFormErrors`).
QList<FieldSpec<std::optional<MenuDetail>>> menuFieldSpecs();

// A menu's price as its field shows it: a whole number without decimals (12), otherwise with
// the two decimals and the comma a French user types (12,50).
QString menuPrixText(double prix);

}  // namespace tavik::catalogue
