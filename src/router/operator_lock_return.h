#pragma once

#include "platform/routing/navigation_state.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// The staff screens that were open when a shared terminal lost its operator, with every screen
// pushed on top of them, kept until an operator signs in again with a PIN. The same operator gets
// them back; another operator only when every one of them is a service screen.
class OperatorLockReturn {
  public:
    // The service screens, by path prefix: till, service, kitchen display, live map, the two bill
    // screens and the table summary.
    static const QStringList& prefixesDeService();

    // Remembers the screens for that user, replacing what was remembered, when they are staff
    // screens. Nothing happens for an empty state, a state showing an error page, or screens that
    // are not staff screens (what was remembered before stays).
    void memoriser(const std::optional<NavigationState>& state, const std::optional<QString>& userId);
    // What was remembered, for the operator who has just signed in, or nothing. Always forgets.
    std::optional<NavigationState> prendre(const QString& userId);
    void oublier();
    bool aDesEcransMemorises() const { return state_.has_value(); }

    // The paths of the state's screens, base first, then each pushed screen in order.
    static QStringList cheminsDe(const NavigationState& state);
    // Whether screens were pushed on top of the base one.
    static bool aDesEcransEmpiles(const NavigationState& state);

  private:
    std::optional<NavigationState> state_;
    std::optional<QString> userId_;
};

}  // namespace tavik
