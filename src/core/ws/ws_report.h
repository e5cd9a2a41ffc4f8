#pragma once

// How the real-time channel reports its failures: one line under "tavik.ws", never shown to the
// user, and never holding a token (texts are passed through redactWsSecrets).

#include <QString>

#include <exception>

namespace tavik {

// A failure described by a caught exception.
void reportWsError(const QString& message, const std::exception_ptr& error) noexcept;
// A failure described by a text.
void reportWsFailure(const QString& message, const QString& detail = {}) noexcept;

}  // namespace tavik
