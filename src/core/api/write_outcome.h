#pragma once

// Whether a failed write may still have been made by the server. A write that carries an
// idempotency key is then sent again under the same key (the server recognises the repeat); a
// write without one is never repeated by the client.
//
//   } catch (...) { if (!writeOutcomeUnknown(std::current_exception())) pendingKey.reset(); }

#include <exception>

namespace tavik {

// No answer (a time-out, a dropped or refused connection), a server error (5xx), a success
// answer whose body could not be read, or a failure that is no AppException (nothing tells).
bool writeOutcomeUnknown(std::exception_ptr failure);

// The server answered with a success status (2xx) but its body could not be read: not JSON under a
// JSON content type, JSON cut short, or not the record expected. The write was made.
bool isUnreadableSuccess(std::exception_ptr failure);

}  // namespace tavik
