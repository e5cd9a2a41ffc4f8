#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace tavik {

// Whether an error matters to crash reporting.
enum class ErrorNature {
    expected,    // a normal outcome (a refused request, no network, a time-out): never reported
    neutral,     // not a fault of the program, worth seeing when nobody handled it: reported uncaught
    unexpected,  // a fault of the program: reported, caught or not
};

// "ErrorNature.expected", "ErrorNature.neutral" or "ErrorNature.unexpected".
QString toString(ErrorNature nature);

struct ErrorClassification {
    ErrorNature nature = ErrorNature::neutral;
    // A short name of the error's category, used as a tag and in budget keys.
    QString kind;

    // "ErrorClassification(unexpected, ServerException(502))".
    QString toString() const;
    friend bool operator==(const ErrorClassification&, const ErrorClassification&) = default;
};

// A wait that ran out of time (classified as expected).
class TimeoutException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Never throws; a null error is neutral "Object".
ErrorClassification classifyError(const std::exception_ptr& error) noexcept;

// Labels of the categories that are not exception classes of our own.
namespace error_kinds {
inline constexpr char kJsonRead[] = "JsonReadError";
inline constexpr char kFormat[] = "FormatException";
inline constexpr char kType[] = "TypeError";
inline constexpr char kNoSuchMethod[] = "NoSuchMethodError";
inline constexpr char kState[] = "StateError";
inline constexpr char kArgument[] = "ArgumentError";
inline constexpr char kRange[] = "RangeError";
inline constexpr char kOutOfMemory[] = "OutOfMemoryError";
inline constexpr char kError[] = "Error";
inline constexpr char kTimeout[] = "TimeoutException";
inline constexpr char kPlatform[] = "PlatformException";
inline constexpr char kException[] = "Exception";
inline constexpr char kObject[] = "Object";
}  // namespace error_kinds

}  // namespace tavik
