/*
 * Keeps the login mode as notifier state and mirrors it in the preference store as a single word.
 * The state starts as personal; loadFromPrefs replaces it with the stored mode, and setMode
 * publishes a choice before writing it. A std::exception from the store is logged and does not
 * reach the caller.
 */
#include "features/auth/state/login_mode_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/storage/preference_store_provider.h"

namespace tavik::auth {

using namespace Qt::StringLiterals;

QString toString(LoginMode mode) {
    return mode == LoginMode::shared ? u"LoginMode.shared"_s : u"LoginMode.personal"_s;
}

LoginMode loginModeFromStored(const std::optional<QString>& stored) {
    return stored == u"shared"_s ? LoginMode::shared : LoginMode::personal;
}

// Writes the words that loginModeFromStored reads back; the longer text of toString would read
// back as personal.
QString storedLoginMode(LoginMode mode) {
    return mode == LoginMode::shared ? u"shared"_s : u"personal"_s;
}

LoginMode LoginModeNotifier::build(Ref&) {
    return LoginMode::personal;
}

QCoro::Task<> LoginModeNotifier::loadFromPrefs() {
    try {
        const auto store = ref().read(preferenceStoreProvider);
        setState(loginModeFromStored(store->getString(kLastLoginModeKey)));
    } catch (const std::exception&) {
        ErrorReporter::log(u"Lecture du mode de connexion impossible"_s, log_names::kTavik,
                           std::current_exception());
    }
    // Nothing is awaited above; the co_return is what makes this function a coroutine.
    co_return;
}

QCoro::Task<> LoginModeNotifier::setMode(LoginMode mode) {
    setState(mode);
    try {
        const auto store = ref().read(preferenceStoreProvider);
        store->setString(kLastLoginModeKey, storedLoginMode(mode));
    } catch (const std::exception&) {
        ErrorReporter::log(u"Enregistrement du mode de connexion impossible"_s, log_names::kTavik,
                           std::current_exception());
    }
    co_return;
}

using namespace Qt::StringLiterals;

const NotifierProvider<LoginModeNotifier> loginModeNotifierProvider{"loginModeNotifierProvider"};

}  // namespace tavik::auth
