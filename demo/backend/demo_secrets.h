#pragma once

// The secrets the database keeps (staff passwords and PINs, terminals' secrets, guests' loyalty
// passwords), never in clear: each salted and derived with PBKDF2 (SHA-256), checked by deriving
// the attempt the same way.

#include <QJsonValue>
#include <QString>

namespace tavik::demo {

class DemoStore;

namespace secrets {

// The rounds of a password or a terminal's secret: OWASP's current figure for PBKDF2-SHA256.
inline constexpr int kIterations = 600'000;
// The rounds a test or a benchmark sets for its own database (DemoOptions::secretIterations,
// --secret-iterations), and those of a database the back-end throws away with itself: what it
// keeps protects nothing past the test, whose time stays what it was.
inline constexpr int kTestIterations = 10'000;
// A PIN's rounds: six digits fall to any work factor; what keeps them is the pepper, a key kept
// outside the database that each PIN is mixed with (HMAC-SHA256) before it is derived.
inline constexpr int kPinIterations = 10'000;

// "pbkdf2-sha256$<iterations>$<salt>$<key>" (both in base 64), with a new random salt.
QString seal(const QString& plain, int iterations);
// "pbkdf2-sha256-pepper$<iterations>$<salt>$<key>": the PIN mixed with the pepper, then derived.
QString sealPin(const QString& pin, const QByteArray& pepper);
bool isSealed(const QJsonValue& stored);
// Whether `plain` is the secret kept: a sealed one, or one an older file still keeps in clear.
// An empty attempt or an empty secret never matches; a PIN sealed with a pepper is no password.
bool matches(const QJsonValue& stored, const QString& plain);
// Whether `plain` is the password or terminal's secret kept, as a sign-in checks it: never from
// what was derived before, and at the cost of `iterations` rounds at least whatever the seal's (an
// older, weaker one is made up for); no secret kept (an address no account has) costs the same. A
// wrong guess then takes as long whoever's it is, and tells nobody which accounts exist.
bool checkPassword(const QJsonValue& stored, const QString& plain, int iterations);
// A sign-in's check: whether the secret was right, and when it was right but sealed with fewer
// rounds than `iterations`, the secret sealed again with them (else empty).
struct SignInCheck {
    bool right = false;
    QString resealed;
};
SignInCheck checkSignIn(const QJsonValue& stored, const QString& plain, int iterations);
// Whether `pin` is the PIN kept: sealed with the pepper, or as an older file kept it.
bool matchesPin(const QJsonValue& stored, const QString& pin, const QByteArray& pepper);
// Whether a PIN is kept sealed with the pepper (else an older file's, sealed again at its next
// sign-in).
bool pinPeppered(const QJsonValue& stored);
// The rounds a seal was made with (0 for a secret kept in clear).
int iterationsOf(const QJsonValue& stored);
// Seals what the rows still keep in clear (the seed's, an older file's), at each start, PINs with
// the pepper. Those texts are known (the start-up list prints the seed's): they take the tests'
// rounds, so that a start from an empty database stays quick, and OWASP's at their first sign-in
// (`needsResealing`). The seed's secrets are sealed once a process, whatever the number of
// back-ends it starts.
void sealStoredSecrets(DemoStore& store, const QByteArray& pepper);
// Whether a secret just verified is sealed with fewer rounds than `iterations`.
bool needsResealing(const QJsonValue& stored, int iterations);
// The pepper of the PINs of a database file, kept beside it ("<file>.pepper", readable by its
// owner only), drawn at its first start; empty when it can be neither read nor written.
QByteArray pepperBeside(const QString& databaseFile);
// The pepper of the databases a process throws away: drawn once, kept in memory only.
QByteArray processPepper();

// What the database keeps of a token it hands out (refresh tokens): its SHA-256, in hex. The
// token is long and random, so that no work factor is needed.
QString tokenDigest(const QString& token);

}  // namespace secrets
}  // namespace tavik::demo
