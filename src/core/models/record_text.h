#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace tavik {

// The text form of a record for diagnostics, built from its JSON form: "RestoTable(id: t1,
// etage: 2, ...)", each key turned into its field's name (snake_case to camelCase, or as `renames`
// says) in the JSON form's order. Texts are shown bare, nested records and lists as JSON. The
// value of a key that names a secret (a token, a password, a PIN, a client secret) is shown as
// "***", at any depth.
QString recordText(QStringView name, JsonView fields,
                   std::initializer_list<std::pair<std::string_view, QStringView>> renames = {});

// A hash of a record that agrees with its equality, built from its name and its JSON form (which
// holds every field): two equal records write the same JSON.
size_t recordHash(QStringView name, JsonView fields, size_t seed = 0);

}  // namespace tavik
