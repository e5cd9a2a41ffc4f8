#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace tavik {

// What the PIN takeover sheet holds while an employee types a PIN.
struct PinFormState {
    static constexpr int kPinLength = 6;

    QString pinCode;                      // 0 to 6 decimal digits
    bool isSubmitting = false;            // a PIN login is under way
    std::optional<QString> errorMessage;  // the last failure, cleared by any edit
    bool deviceTokenDead = false;         // the terminal's own sign-in is over

    bool operator==(const PinFormState&) const = default;
};

// The edits of the form, as pure steps: each gives the next state, or nothing when the edit is
// ignored (typing while submitting, a seventh digit, erasing nothing...).
namespace pin_form {

std::optional<PinFormState> appendDigit(const PinFormState& state, int digit);
std::optional<PinFormState> removeDigit(const PinFormState& state);
std::optional<PinFormState> clearAll(const PinFormState& state);
// True when the form holds a full PIN and no login runs: appending the sixth digit submits.
bool shouldSubmit(const PinFormState& state);
// The state while the login runs (error cleared).
PinFormState submitting(const PinFormState& state);

// Why a PIN login failed, as the form shows it.
struct Failure {
    QString message;
    bool deviceTokenDead = false;
};

// Maps a failed login to its French message: an expired or revoked terminal sign-in, a wrong PIN,
// no network, another server failure with its own message, or anything else (which is logged as
// unexpected under "tavik").
Failure failureOf(const std::exception_ptr& error);

// The state after a failed login: empty PIN, not submitting, with the failure.
PinFormState failed(const Failure& failure);

}  // namespace pin_form

}  // namespace tavik
