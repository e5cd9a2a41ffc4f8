#pragma once

// The hash of the catalogue records: the record's name and its JSON form, so that equal records
// (every field equal, lists element by element in order) hash alike.

#include "core/utils/json.h"

#include <QHashFunctions>
#include <QLatin1StringView>

namespace tavik::catalogue {

template <class R>
concept CatalogueRecord = requires(const R& r) {
    { r.toJson() } -> std::same_as<Json>;
    R::kRecordName;
};

template <CatalogueRecord R>
size_t qHash(const R& record, size_t seed = 0) {
    return qHashMulti(seed, QLatin1StringView(R::kRecordName), record.toJson().toBytes());
}

}  // namespace tavik::catalogue
