/*
 * Keeps one stack of screens and the user it belonged to between the loss of an operator and the
 * next sign-in. memoriser filters what may be stored, prendre empties the store and then decides
 * whether the newcomer may have it, and oublier drops it. The two fields are set and cleared
 * together.
 */
#include "router/operator_lock_return.h"

#include <algorithm>

namespace tavik {

namespace {

// One failed screen anywhere in the stack is enough to refuse the whole state.
bool showsError(const NavigationState& state) {
    return std::any_of(state.screens.begin(), state.screens.end(),
                       [](const SavedScreen& screen) { return !screen.error.isEmpty(); });
}

bool isServiceScreen(const QString& path) {
    const QStringList& prefixes = OperatorLockReturn::prefixesDeService();
    // A prefix covers the pages below it too: "/staff/pos/mobile" passes through "/staff/pos".
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return path.startsWith(prefix); });
}

}  // namespace

const QStringList& OperatorLockReturn::prefixesDeService() {
    static const QStringList prefixes{
        QStringLiteral("/staff/pos"),
        QStringLiteral("/staff/service"),
        QStringLiteral("/staff/kds/preparation"),
        QStringLiteral("/staff/exploitation/map-live"),
        QStringLiteral("/staff/exploitation/addition-large"),
        QStringLiteral("/staff/exploitation/addition-narrow"),
        // The table summary's pattern without its parameter.
        QStringLiteral("/staff/exploitation/resume-table/"),
    };
    return prefixes;
}

void OperatorLockReturn::memoriser(const std::optional<NavigationState>& state,
                                   const std::optional<QString>& userId) {
    if (!state || state->isEmpty() || showsError(*state)) {
        return;
    }
    // Only the base screen is tested; the isEmpty() test above guarantees that first() has an
    // element.
    if (!cheminsDe(*state).first().startsWith(QStringLiteral("/staff"))) {
        return;
    }
    state_ = state;
    userId_ = userId;
}

std::optional<NavigationState> OperatorLockReturn::prendre(const QString& userId) {
    // Both fields are emptied before any decision, so a refused stack is gone as well and a second
    // call returns nothing.
    std::optional<NavigationState> state = std::exchange(state_, std::nullopt);
    const std::optional<QString> rememberedFor = std::exchange(userId_, std::nullopt);
    if (!state) {
        return std::nullopt;
    }
    if (rememberedFor && *rememberedFor == userId) {
        return state;
    }
    const QStringList paths = cheminsDe(*state);
    // Reached for another operator or when no user was remembered: "/staff/pos" under
    // "/staff/ventes/remises" is refused because of the second path.
    if (std::all_of(paths.begin(), paths.end(), isServiceScreen)) {
        return state;
    }
    return std::nullopt;
}

void OperatorLockReturn::oublier() {
    state_.reset();
    userId_.reset();
}

QStringList OperatorLockReturn::cheminsDe(const NavigationState& state) {
    return state.paths();
}

bool OperatorLockReturn::aDesEcransEmpiles(const NavigationState& state) {
    return cheminsDe(state).size() > 1;
}

}  // namespace tavik
