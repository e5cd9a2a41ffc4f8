#pragma once

// Guessing a secret is slowed down, never so that a stranger locks its owner out: wrong sign-ins
// are counted per source (the caller's address) and per account or terminal, and a device the
// account signed in from before (a cookie the server signs at each sign-in that succeeds) is
// counted apart, so that the right secret from it goes through while strangers wait. A PIN pad's
// wrong tries slow the one typing, by short waits only. The counts are kept bounded and forgotten
// an hour after the last wrong try, on the restaurant's clock.

#include "backend/demo_backend.h"

#include <QString>

#include <optional>

namespace tavik::demo::sign_in_throttle {

// One sign-in attempt on an account ("account:<e-mail>") or a terminal ("terminal:<CODE>").
struct Attempt {
    QString account;
    QString source;       // the caller's address
    QString knownDevice;  // the device's cookie's own id when the account signed in from it before
};

Attempt attemptOn(DemoBackend& backend, const DemoCall& call, const QString& account);
// 429 with Retry-After while the attempt must wait: a known device waits for its own wrong tries
// only, any other for the source's and the account's.
std::optional<local_http::HttpAnswer> refuseWhileWaiting(DemoBackend& backend, const Attempt& attempt);
void noteFailure(DemoBackend& backend, const Attempt& attempt);
// Starts the account's and the device's count again, and gives the device its cookie for the
// account (a new one, or the same renewed).
void noteSuccess(DemoBackend& backend, const Attempt& attempt, local_http::HttpAnswer& answer);

// The PIN pad of a terminal.
std::optional<local_http::HttpAnswer> refusePinWhileWaiting(DemoBackend& backend, const QString& deviceId);
void notePinFailure(DemoBackend& backend, const QString& deviceId);
void notePinSuccess(DemoBackend& backend, const QString& deviceId);

// A guest's loyalty account, counted by its address (a digest of it), whether an account has it
// or not, so that the answers tell nobody which addresses have one: five wrong passwords lock it
// for a quarter of an hour.
inline constexpr qint64 kGuestLockSeconds = 15 * 60;
// The seconds left of the address's lock; 0 when it is not locked.
qint64 guestLockWait(DemoBackend& backend, const QString& email);
// Counts a wrong password; true when it locks the address now.
bool noteGuestFailure(DemoBackend& backend, const QString& email);
// Unlocks the address: a right password, or the link of the e-mail its owner was sent.
void forgetGuest(DemoBackend& backend, const QString& email);
// Locks the address from `since` (an account the seed keeps locked).
void lockGuest(DemoBackend& backend, const QString& email, const QDateTime& since);

// The most counts kept at once.
inline constexpr int kMostCounts = 2000;

}  // namespace tavik::demo::sign_in_throttle
