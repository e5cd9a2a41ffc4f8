#pragma once

// Guessing a secret is slowed down, never so that a stranger locks its owner out. Each kind of
// secret counts apart (a flood of guests' sign-ins leaves the staff's counts alone). Wrong tries
// are counted per source (the caller's address), per account from that source, and per account
// from every source with short waits only; a device the account signed in from before (a cookie
// the server signs at each sign-in that succeeds) is counted apart, so that the right secret from
// it goes through while strangers wait. A PIN pad's wrong tries slow the one typing, by short
// waits only. Each kind keeps a bounded number of counts, forgotten an hour after the last wrong
// try, on the restaurant's clock; a count that still imposes a wait is never dropped to make
// room: with the table full of them, a newcomer waits instead.

#include "backend/demo_backend.h"

#include <QString>

#include <optional>

namespace tavik::demo::sign_in_throttle {

// The kinds of secret, each with its own counts.
enum class Secret {
    Password,        // a staff member's, at the sign-in by e-mail
    DeviceSecret,    // a terminal's, at its sign-in
    PinPad,          // a PIN typed on a terminal's pad
    GuestPassword,   // a guest's loyalty account's
    ChangePin,       // the current PIN a person gives to change it
    ChangePassword,  // the current password a person gives to change it
    EmailChange,     // the current password a person gives to change the sign-in e-mail
};

// One attempt on an account: an e-mail, a terminal's code, a person's id, a guest's address, the
// terminal of a PIN pad.
struct Attempt {
    Secret secret = Secret::Password;
    QString account;
    QString source;       // the caller's address
    QString knownDevice;  // the device's cookie's own id when the account signed in from it before
};

Attempt attemptOn(DemoBackend& backend, const DemoCall& call, Secret secret, const QString& account);
// 429 with Retry-After while the attempt must wait (a known device waits for its own wrong tries
// only, any other for the source's and the account's), or while its kind's counts are all
// waiting and none can make room for it. A guest's locked address gets its own answer
// (`guestLocked`).
std::optional<local_http::HttpAnswer> refuseWhileWaiting(DemoBackend& backend, const Attempt& attempt);
// Counts a wrong try; true when it starts a wait on the account (for a guest: locks the address).
bool noteFailure(DemoBackend& backend, const Attempt& attempt);
// Starts the account's count and the device's again.
void noteSuccess(DemoBackend& backend, const Attempt& attempt);
// Gives the device its cookie for the account (a new one, or the same renewed).
void giveKnownDevice(DemoBackend& backend, const Attempt& attempt, local_http::HttpAnswer& answer);

// A guest's loyalty address locks for a quarter of an hour after five wrong passwords from one
// source, whether an account has it or not, so that the answers tell nobody which addresses have
// one.
inline constexpr qint64 kGuestLockSeconds = 15 * 60;
// Unlocks the address from every source: the link of the e-mail its owner was sent.
void forgetGuest(DemoBackend& backend, const QString& email);
// Locks the address from `since`, from every source (an account the seed keeps locked).
void lockGuest(DemoBackend& backend, const QString& email, const QDateTime& since);

// The collection of a kind's counts.
QString countsOf(Secret secret);

}  // namespace tavik::demo::sign_in_throttle
