#pragma once

// How the real-time channel reports its failures: one line under "tavik.ws" through the error
// reporter (secrets hidden), never shown to the user.

#include <QString>

#include <exception>

namespace tavik {

// A failure described by a caught exception: logged, and reported when it is a program fault.
void reportWsError(const QString& message, const std::exception_ptr& error) noexcept;
// A failure described by a text (a socket's error, a frame's shape): logged only.
void reportWsFailure(const QString& message, const QString& detail = {}) noexcept;

}  // namespace tavik
