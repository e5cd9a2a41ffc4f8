/*
 * Holds the display settings in memory and mirrors them to the preference store. The stored values
 * are read once per build; after that each setter publishes the new state first and writes second,
 * so the grid reacts even when the write fails. Store errors derived from std::exception end in
 * the log, whether they come from the hydration or from a write.
 */
#include "features/staff/pos/state/comptoir_settings_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"

#include <QHashFunctions>

#include <optional>
#include <stdexcept>

namespace tavik::pos {

namespace {

QString settingsKey(const char* key) {
    return QString::fromLatin1(key);
}

// A stored value of another type is an unreadable store, not an absent value.
template <class T>
std::optional<T> storedSetting(const PreferenceStore& store, const char* key, std::optional<T> value) {
    // An empty result from the getter has two meanings. With the key absent it passes through and
    // the caller falls back to its default; with the key present the value could not be read as
    // the asked type, and the throw makes build give up the whole hydration.
    if (!value && store.contains(settingsKey(key))) {
        throw std::runtime_error(std::string("unreadable value under ") + key);
    }
    return value;
}

}  // namespace

// Covers the four fields that equality compares, so equal settings hash alike.
size_t qHash(const ComptoirSettings& settings, size_t seed) {
    return qHashMulti(seed, settings.nbProduitsParLigne, settings.nbProduitsParLigneChoisi,
                      settings.ratioItem, settings.scrollDirection);
}

ComptoirSettings ComptoirSettingsNotifier::build(Ref& ref) {
    const ComptoirSettings defaults;
    try {
        const std::shared_ptr<PreferenceStore> store = ref.read(preferenceStoreProvider);
        const char* nbKey = ComptoirSettings::kNbProduitsParLigneKey;
        const char* ratioKey = ComptoirSettings::kRatioItemKey;
        const char* scrollKey = ComptoirSettings::kScrollDirectionKey;
        // Filled on a copy so that hydration is all or nothing: if a count of 8 is read and the
        // ratio then throws, the result is the plain defaults, 6 tiles and not chosen, rather than
        // a mix.
        ComptoirSettings stored = defaults;
        const std::optional<qint64> nb = storedSetting(*store, nbKey, store->getInt(settingsKey(nbKey)));
        stored.nbProduitsParLigne = nb.value_or(defaults.nbProduitsParLigne);
        // Presence of the key is what marks a choice, not the value: a stored 6 counts as chosen
        // although it equals the default.
        stored.nbProduitsParLigneChoisi = nb.has_value();
        stored.ratioItem = storedSetting(*store, ratioKey, store->getDouble(settingsKey(ratioKey)))
                               .value_or(defaults.ratioItem);
        stored.scrollDirection = storedSetting(*store, scrollKey, store->getString(settingsKey(scrollKey)))
                                     .value_or(defaults.scrollDirection);
        return stored;
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("comptoirSettings: hydratation echouee"), log_names::kTavik,
                           std::current_exception());
        return defaults;
    }
}

void ComptoirSettingsNotifier::persist(const std::function<void(PreferenceStore&)>& write) {
    try {
        // The store is obtained inside the try, so a failure to get it is logged like a failed
        // write.
        write(*ref().read(preferenceStoreProvider));
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("comptoirSettings: persistance echouee"), log_names::kTavik,
                           std::current_exception());
    }
}

void ComptoirSettingsNotifier::setNbProduitsParLigne(qint64 value) {
    ComptoirSettings next = state();
    next.nbProduitsParLigne = value;
    // Changed together with the count in one setState, so no listener sees the new count still
    // marked as not chosen.
    next.nbProduitsParLigneChoisi = true;
    setState(next);
    persist([value](PreferenceStore& store) {
        store.setInt(settingsKey(ComptoirSettings::kNbProduitsParLigneKey), value);
    });
}

void ComptoirSettingsNotifier::setRatioItem(double value) {
    ComptoirSettings next = state();
    next.ratioItem = value;
    setState(next);
    persist([value](PreferenceStore& store) {
        store.setDouble(settingsKey(ComptoirSettings::kRatioItemKey), value);
    });
}

void ComptoirSettingsNotifier::setScrollDirection(const QString& value) {
    ComptoirSettings next = state();
    next.scrollDirection = value;
    setState(next);
    persist([value](PreferenceStore& store) {
        store.setString(settingsKey(ComptoirSettings::kScrollDirectionKey), value);
    });
}

void ComptoirSettingsNotifier::reset() {
    const ComptoirSettings defaults;
    setState(defaults);
    persist([defaults](PreferenceStore& store) {
        // Removed rather than written as 6, because a stored 6 would come back as a chosen count
        // at the next build and the grid would stop following the width.
        store.remove(settingsKey(ComptoirSettings::kNbProduitsParLigneKey));
        store.setDouble(settingsKey(ComptoirSettings::kRatioItemKey), defaults.ratioItem);
        store.setString(settingsKey(ComptoirSettings::kScrollDirectionKey), defaults.scrollDirection);
    });
}

const NotifierProvider<ComptoirSettingsNotifier> comptoirSettingsProvider{"comptoirSettingsProvider"};

}  // namespace tavik::pos
