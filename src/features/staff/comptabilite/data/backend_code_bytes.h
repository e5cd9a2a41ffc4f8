#pragma once

// A download asked for as raw bytes fails with a body the JSON error reading may not have seen:
// these two recover the server's error code from it, so that a page can word the failure like
// any other.
//
//   catch (const AppException& e) { enrichWithBackendCode(e)->raise(); }

#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class AppException;
struct HttpFailure;
}  // namespace tavik

namespace tavik::comptabilite {

// The "code" of the {"detail": {"code": ...}} object of an answer's body, read as strict UTF-8
// JSON; a number gives its digits. None for anything else (no answer, a text "detail", bad
// bytes); never raises.
std::optional<QString> decodeBackendCode(const HttpFailure* cause);

// The exception with the code of its body when it carried none: the same kind, message, cause
// (and field errors) with its kind's status. A session or network failure is handed back as it
// was, and so is an exception whose body holds no code.
std::unique_ptr<AppException> enrichWithBackendCode(const AppException& e);

}  // namespace tavik::comptabilite
