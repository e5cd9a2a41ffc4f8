#pragma once

// The secrets the database keeps (staff passwords and PINs, terminals' secrets, guests' loyalty
// passwords), never in clear: each salted and derived with PBKDF2 (SHA-256), checked by deriving
// the attempt the same way.

#include <QJsonValue>
#include <QString>

namespace tavik::demo {

class DemoStore;

namespace secrets {

// Chosen so that sealing the seed's secrets keeps a start from an empty database quick (about
// 15 ms each here, the seed's 27 once a process) while a guess off the file costs as much.
inline constexpr int kIterations = 10'000;

// "pbkdf2-sha256$<iterations>$<salt>$<key>" (both in base 64), with a new random salt.
QString seal(const QString& plain);
bool isSealed(const QJsonValue& stored);
// Whether `plain` is the secret kept: a sealed one, or one an older file still keeps in clear.
// An empty attempt or an empty secret never matches.
bool matches(const QJsonValue& stored, const QString& plain);
// What the database keeps of a token it hands out (refresh tokens): its SHA-256, in hex. The
// token is long and random, so that no work factor is needed.
QString tokenDigest(const QString& token);
// Seals what the rows still keep in clear (the seed's, an older file's), at each start. The
// seed's secrets are sealed once a process, whatever the number of back-ends it starts.
void sealStoredSecrets(DemoStore& store);

}  // namespace secrets
}  // namespace tavik::demo
