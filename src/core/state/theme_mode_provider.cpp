/*
 * Holds the theme mode and keeps it in the preference store. Building returns `system` at once and
 * queues a read of the stored choice, which then replaces the state; setMode changes the state
 * first and stores it afterwards. A flag shared by both keeps the late read from undoing a newer
 * choice.
 */
#include "core/state/theme_mode_provider.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store_provider.h"

#include <QMetaObject>

namespace tavik {

QString themeModeName(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return QStringLiteral("light");
        case ThemeMode::dark:
            return QStringLiteral("dark");
        case ThemeMode::system:
            // Leaves the switch for the final return, which also serves a value outside the
            // enumeration.
            break;
    }
    return QStringLiteral("system");
}

ThemeModeNotifier::ThemeModeNotifier() = default;
ThemeModeNotifier::~ThemeModeNotifier() = default;

ThemeMode ThemeModeNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    // Receiver of the queued call. Qt drops calls still queued for a destroyed object, so
    // replacing it on a rebuild, or destroying the notifier, cancels a pending hydrate.
    context_ = std::make_unique<QObject>();
    changedBeforeHydration_ = false;
    // Read right after creation: the value is available at once and changes once read.
    QMetaObject::invokeMethod(
        context_.get(), [this] { hydrate(); }, Qt::QueuedConnection);
    return ThemeMode::system;
}

void ThemeModeNotifier::hydrate() {
    // Runs from the event loop, after build has returned, so the notifier may have been unmounted
    // or the mode changed in between.
    if (!mounted() || !store_ || changedBeforeHydration_) {
        return;
    }
    try {
        const std::optional<QString> stored = store_->getString(kKey);
        if (!stored) {
            return;
        }
        ThemeMode mode = ThemeMode::system;
        for (ThemeMode candidate : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
            if (*stored == themeModeName(candidate)) {
                mode = candidate;
                break;
            }
        }
        setState(mode);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("ThemeModeNotifier: lecture du theme impossible"),
                           log_names::kTavik, std::current_exception());
    }
}

void ThemeModeNotifier::setMode(ThemeMode mode) {
    if (!mounted() || state() == mode) {
        return;
    }
    // Raised before anything is stored: if the mode goes to `dark` before the queued read, hydrate
    // returns early and a stored "light" does not replace it.
    changedBeforeHydration_ = true;
    // The state changes before the write, so a store failure loses only the saved copy and the
    // chosen mode stays in use.
    setState(mode);
    if (!store_) {
        return;
    }
    try {
        store_->setString(kKey, themeModeName(mode));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("ThemeModeNotifier: enregistrement du theme impossible"),
                           log_names::kTavik, std::current_exception());
    }
}

const NotifierProvider<ThemeModeNotifier> themeModeProvider{"themeModeProvider"};

}  // namespace tavik
