#pragma once

// The device's kitchen station filter: "ALL" or a preparation station's id, one value per device
// (not per restaurant or user), kept in the preference store.

#include "platform/state/provider.h"

#include <QString>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::kds {

class KdsPrepFilterStore {
  public:
    static inline const QString kKey = QStringLiteral("tavik.kds.prep_station_filter.v1");

    explicit KdsPrepFilterStore(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) {}
    // "ALL" when nothing or an empty value is stored.
    QString read() const;
    void write(const QString& value) const;

  private:
    std::shared_ptr<PreferenceStore> store_;
};

extern const Provider<std::shared_ptr<const KdsPrepFilterStore>> kdsPrepFilterStoreProvider;

}  // namespace tavik::kds
