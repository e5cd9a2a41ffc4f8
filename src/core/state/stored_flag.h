#pragma once

// A boolean kept in the preference store by a notifier (a menu expanded or retracted): a failed
// read or write is logged under "tavik" with the caller's message and never stops the caller.

#include <QString>

#include <optional>

namespace tavik {

class PreferenceStore;

// The stored value; none when nothing is stored, the store is missing or the read failed.
std::optional<bool> readStoredFlag(PreferenceStore* store, const QString& key, const QString& failureMessage);
void writeStoredFlag(PreferenceStore* store, const QString& key, bool value, const QString& failureMessage);

}  // namespace tavik
