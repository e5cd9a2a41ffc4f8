#pragma once

#include "platform/storage/preference_store.h"

#include <QMap>

namespace tavik {

// Preferences held in memory, for tests. setWritesFail(true) makes every write throw, as a
// full disk or a read-only file would.
class InMemoryPreferenceStore final : public PreferenceStore {
  public:
    void remove(const QString& key) override;
    bool contains(const QString& key) const override { return values_.contains(key); }
    QStringList keys(const QString& prefix = {}) const override;

    void setWritesFail(bool fail) { writesFail_ = fail; }

  protected:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

  private:
    void checkWritable(const QString& key) const;

    QMap<QString, QVariant> values_;
    bool writesFail_ = false;
};

}  // namespace tavik
