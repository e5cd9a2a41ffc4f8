#pragma once

// The current restaurant's people by id, as a record that names its author by id shows them
// ("Créé par Camille Moreau"): "First Last". Empty without a restaurant, or when the caller may not
// read the team's list (the record then shows what it holds).

#include "platform/state/state.h"

#include <QHash>
#include <QString>

namespace tavik {

extern const FutureProvider<QHash<QString, QString>> restoPeopleNamesProvider;

// The person's name when the list holds it, else `id` itself.
QString personNameOr(const QHash<QString, QString>& names, const QString& id);

}  // namespace tavik
