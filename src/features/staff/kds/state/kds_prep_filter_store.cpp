/*
 * Reads and writes one string under a fixed key of the preference store, and turns a missing or
 * empty value into "ALL" on reading.
 */
#include "features/staff/kds/state/kds_prep_filter_store.h"

#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

namespace tavik::kds {

QString KdsPrepFilterStore::read() const {
    const QString value = store_->getString(kKey).value_or(QString());
    return value.isEmpty() ? QStringLiteral("ALL") : value;
}

// An empty value is stored as it is and reads back as "ALL".
void KdsPrepFilterStore::write(const QString& value) const {
    store_->setString(kKey, value);
}

const Provider<std::shared_ptr<const KdsPrepFilterStore>> kdsPrepFilterStoreProvider{
    "kdsPrepFilterStoreProvider",
    [](Ref& ref) { return std::make_shared<const KdsPrepFilterStore>(ref.watch(preferenceStoreProvider)); }};

}  // namespace tavik::kds
