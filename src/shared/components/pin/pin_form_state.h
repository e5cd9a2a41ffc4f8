#pragma once

#include "core/state/form_state.h"

#include <QString>

#include <exception>
#include <optional>

namespace tavik {

// What the PIN takeover sheet holds while an employee types a PIN: the form's request state (busy
// while a PIN login is under way; the last failure as its global message, cleared by any edit),
// with the PIN typed and whether the terminal's own sign-in is over.
struct PinFormState : FormState<> {
    static constexpr int kPinLength = 6;

    QString pinCode;               // 0 to 6 decimal digits
    bool deviceTokenDead = false;  // the terminal's own sign-in is over
    bool networkDown = false;      // the last login could not reach the server: the PIN is not judged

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

// Why a PIN login failed, as the form shows it.
struct Failure {
    QString message;
    bool deviceTokenDead = false;
    bool networkDown = false;
};

// Maps a failed login to its French message: an expired or revoked terminal sign-in, a wrong PIN,
// no network, another server failure with its own message, or anything else (which is logged as
// unexpected under "tavik").
Failure failureOf(const std::exception_ptr& error);

// Writes a failed login into the form's state once it is idle: the PIN typed goes, the failure
// is its message and says whether the terminal's sign-in is over.
void fail(PinFormState& state, const Failure& failure);

}  // namespace pin_form

}  // namespace tavik
