/*
 * Seals passwords, PINs and device secrets with PBKDF2 and checks what is typed against the seals.
 * A seal is one text, scheme$iterations$salt$key, which carries what a later check needs, except a
 * PIN's pepper. matches() and matchesPin() share, through matchesSeal(), a mutex-guarded memory of
 * earlier results, which sealPin() and sealStoredSecrets() also feed; checkPassword() never
 * consults it. sealStoredSecrets() converts the secrets a store still holds in clear.
 */
#include "backend/demo_secrets.h"

#include "backend/demo_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

#include <openssl/evp.h>

#include <optional>
#include <stdexcept>

namespace tavik::demo::secrets {

namespace {

// This name is a prefix of the next one, so a scheme is recognised by the name with its "$", or by
// comparing the whole first part.
const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QString kPepperedScheme = QStringLiteral("pbkdf2-sha256-pepper");

// OpenSSL's PBKDF2 rather than Qt's (QPasswordDigestor), which computes the same bytes ten times
// slower: a sign-in by PIN tries the seals of a restaurant's staff one after another, and a start
// seals the seed's secrets.
QByteArray deriveBytes(const QByteArray& material, const QByteArray& salt, int iterations) {
    QByteArray key(32, Qt::Uninitialized);
    // OpenSSL returns 1 on success. Anything else throws, because the key's bytes would otherwise
    // be uninitialised.
    if (PKCS5_PBKDF2_HMAC(material.constData(), static_cast<int>(material.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(key.size()), reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw std::runtime_error("the secret could not be derived (OpenSSL's PBKDF2 failed)");
    }
    return key;
}

// The same bytes compared in a time that does not tell where they first differ.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // The loop reads both arrays up to the size of the first, so unequal sizes must leave here.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// The answers already derived, kept a while in memory: a sign-in by PIN tries each person's seal,
// the same few again and again, and the seed's seals are known when they are made (never more
// than a few thousand kept).
QMutex derivedLock;
// Keyed by the seal, a line break and the tried text; wrong tries are kept too, as false. A new
// seal has a new salt, so a changed secret never meets an old answer.
QHash<QString, bool> derived;

std::optional<bool> knownMatch(const QString& sealed, const QString& plain) {
    QMutexLocker locked(&derivedLock);
    const auto it = derived.constFind(sealed + u'\n' + plain);
    return it == derived.cend() ? std::nullopt : std::optional<bool>(*it);
}

void rememberMatch(const QString& sealed, const QString& plain, bool same = true) {
    QMutexLocker locked(&derivedLock);
    // Emptying the whole memory costs only new derivations. It comes before the insert, so the
    // newest answer is kept.
    if (derived.size() > 4096) {
        derived.clear();
    }
    derived.insert(sealed + u'\n' + plain, same);
}

struct SecretField {
    const char* collection;
    const char* key;
};
// sealStoredSecrets() walks this table: a new kind of stored secret needs its line here to be
// sealed. The key "_pin" is the one sealed with the pepper.
const SecretField kSecretFields[] = {
    {"users", "_password"},
    {"users", "_pin"},
    {"devices", "_secret"},
    {"customer_accounts", "_password"},
};

}  // namespace

namespace {

QString sealWith(const QString& scheme, const QByteArray& material, int iterations) {
    QByteArray salt(16, Qt::Uninitialized);
    // Filled as four 32-bit words: a salt size that is not a multiple of four would leave its last
    // bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    // Base64 has no "$", so splitting a seal gives exactly four parts.
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(deriveBytes(material, salt, iterations).toBase64())}
        .join(u'$');
}

// What a PIN is derived from: the PIN mixed with the pepper.
QByteArray pepperedPin(const QString& pin, const QByteArray& pepper) {
    // The pepper is the HMAC's key, so a seal made with one pepper cannot be checked with another.
    return QMessageAuthenticationCode::hash(pin.toUtf8(), pepper, QCryptographicHash::Sha256);
}

// `material` is what gets derived, `memo` what names the try in the memory. For a PIN the memo
// comes from the peppered bytes, so the same PIN under another pepper is another entry.
bool matchesSeal(const QString& text, const QString& scheme, const QByteArray& material,
                 const QString& memo) {
    const QStringList parts = text.split(u'$');
    bool read = false;
    const int iterations = parts.value(1).toInt(&read);
    // A missing second part reads as an empty text and fails toInt(). The upper bound keeps a
    // damaged row from starting an endless derivation.
    if (parts.size() != 4 || parts[0] != scheme || !read || iterations < 1 || iterations > 10'000'000) {
        return false;
    }
    // The lock is not held while deriving: two threads may derive the same answer at once, and
    // both store the same result.
    if (const std::optional<bool> known = knownMatch(text, memo)) {
        return *known;
    }
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const bool same =
        sameBytes(deriveBytes(material, salt, iterations), QByteArray::fromBase64(parts[3].toLatin1()));
    rememberMatch(text, memo, same);
    return same;
}

}  // namespace

QString seal(const QString& plain, int iterations) {
    return sealWith(kScheme, plain.toUtf8(), iterations);
}

QString sealPin(const QString& pin, const QByteArray& pepper) {
    const QString sealed = sealWith(kPepperedScheme, pepperedPin(pin, pepper), kPinIterations);
    // The memo must be built exactly as matchesPin() builds it, or this entry would never be
    // found.
    rememberMatch(sealed, QString::fromLatin1(pepperedPin(pin, pepper).toBase64()));
    return sealed;
}

bool isSealed(const QJsonValue& stored) {
    const QString text = stored.toString();
    return text.startsWith(kScheme + u'$') || text.startsWith(kPepperedScheme + u'$');
}

bool pinPeppered(const QJsonValue& stored) {
    return stored.toString().startsWith(kPepperedScheme + u'$');
}

int iterationsOf(const QJsonValue& stored) {
    // In "pbkdf2-sha256$1000$...", section 1 is "1000". Clear text counts as 0 rounds, so
    // needsResealing() ranks it below any seal.
    return isSealed(stored) ? stored.toString().section(u'$', 1, 1).toInt() : 0;
}

bool matches(const QJsonValue& stored, const QString& plain) {
    const QString text = stored.toString();
    if (plain.isEmpty() || text.isEmpty()) {
        return false;
    }
    if (!isSealed(stored)) {
        return sameBytes(text.toUtf8(), plain.toUtf8());
    }
    // A peppered seal fails on its scheme here; it can only be checked through matchesPin().
    return matchesSeal(text, kScheme, plain.toUtf8(), plain);
}

// Spends at least `iterations` rounds whether the account has a seal, a clear secret or nothing,
// so the time taken does not tell which. With 5000 asked, a seal of 1000 rounds is derived, then
// 4000 more are spent; with nothing stored, all 5000 are.
bool checkPassword(const QJsonValue& stored, const QString& plain, int iterations) {
    const QString text = stored.toString();
    const QStringList parts = text.split(u'$');
    bool read = false;
    const int sealRounds = parts.value(1).toInt(&read);
    const bool sealed =
        parts.size() == 4 && parts[0] == kScheme && read && sealRounds >= 1 && sealRounds <= 10'000'000;
    bool same = false;
    int spent = 0;
    if (sealed) {
        same = sameBytes(deriveBytes(plain.toUtf8(), QByteArray::fromBase64(parts[2].toLatin1()), sealRounds),
                         QByteArray::fromBase64(parts[3].toLatin1()));
        spent = sealRounds;
    } else if (!text.isEmpty() && !isSealed(stored)) {
        // An older file's secret, kept in clear until its next sign-in.
        same = sameBytes(text.toUtf8(), plain.toUtf8());
    }
    if (spent < iterations) {
        static const QByteArray salt = QByteArrayLiteral("made-up-for-none");
        (void)deriveBytes(plain.toUtf8(), salt, iterations - spent);
    }
    // Emptiness is tested last, so that an empty entry costs the same work as another.
    return same && !plain.isEmpty();
}

SignInCheck checkSignIn(const QJsonValue& stored, const QString& plain, int iterations) {
    SignInCheck check;
    check.right = checkPassword(stored, plain, iterations);
    // Only a right entry can be resealed, as it is then known to be the secret. The new seal is
    // just returned; nothing is stored here.
    if (check.right && needsResealing(stored, iterations)) {
        check.resealed = seal(plain, iterations);
    }
    return check;
}

bool matchesPin(const QJsonValue& stored, const QString& pin, const QByteArray& pepper) {
    if (!pinPeppered(stored)) {
        return matches(stored, pin);
    }
    // pepperBeside() returns an empty pepper when it cannot save one; a peppered PIN is then
    // refused.
    if (pin.isEmpty() || pepper.isEmpty()) {
        return false;
    }
    const QByteArray material = pepperedPin(pin, pepper);
    return matchesSeal(stored.toString(), kPepperedScheme, material,
                       QString::fromLatin1(material.toBase64()));
}

QByteArray processPepper() {
    // Made once, on first use, and lost with the process: a PIN sealed with it cannot be checked
    // after a restart.
    static const QByteArray pepper = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    return pepper;
}

QByteArray pepperBeside(const QString& databaseFile) {
    QFile file(databaseFile + QStringLiteral(".pepper"));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray pepper = QByteArray::fromBase64(file.readAll().trimmed());
        // A file that decodes to fewer than 32 bytes is treated like a missing one and replaced.
        if (pepper.size() >= 32) {
            return pepper;
        }
        file.close();
    }
    QByteArray pepper(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(pepper.data()), pepper.size() / 4);
    // QSaveFile puts the file in place only at commit(), so an interrupted write leaves no
    // half-written pepper. A pepper that could not be saved is not returned, since PINs sealed
    // with it would stop matching at the next start.
    QSaveFile out(file.fileName());
    if (!out.open(QIODevice::WriteOnly)) {
        return {};
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(pepper.toBase64() + '\n');
    if (!out.commit()) {
        return {};
    }
    return pepper;
}

QString tokenDigest(const QString& token) {
    // No salt here: the same token must give the same digest, because the digest is the row's id.
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool needsResealing(const QJsonValue& stored, int iterations) {
    return !pinPeppered(stored) && iterationsOf(stored) < iterations;
}

void sealStoredSecrets(DemoStore& store, const QByteArray& pepper) {
    const int iterations = kTestIterations;
    // An older file's refresh tokens, kept in clear under their own text: kept as their digest.
    const QString refreshTokens = QStringLiteral("refresh_tokens");
    const QList<QJsonObject> refreshRows = store.rows(refreshTokens);
    for (QJsonObject row : refreshRows) {
        // A row with a family is already converted. Without this test, each start would digest the
        // digest again.
        if (row.contains(QStringLiteral("family"))) {
            continue;
        }
        const QString token = row.value(QStringLiteral("id")).toString();
        // The id itself changes, so the row is removed and inserted anew rather than replaced.
        store.remove(refreshTokens, token);
        row.insert(QStringLiteral("id"), tokenDigest(token));
        row.insert(QStringLiteral("family"), DemoStore::newId(QStringLiteral("fam")));
        row.insert(QStringLiteral("spent"), false);
        store.insert(refreshTokens, row);
    }
    // The seed's secrets, sealed once a process: every test starts back-ends on the same seed.
    static QMutex lock;
    static QHash<QString, QString> sealedOnce;
    for (const SecretField& field : kSecretFields) {
        const QString collection = QString::fromLatin1(field.collection);
        const QString key = QString::fromLatin1(field.key);
        const QList<QJsonObject> rows = store.rows(collection);
        for (QJsonObject row : rows) {
            const QJsonValue value = row.value(key);
            // Skipping sealed values lets this run again on the same store without sealing a seal.
            if (!value.isString() || value.toString().isEmpty() || isSealed(value)) {
                continue;
            }
            const bool pin = key == u"_pin";
            // Everything the seal depends on is in the key, and the row's id too, so two people
            // with the same PIN still get different seals.
            const QString memo = collection + u'\n' + row.value(QStringLiteral("id")).toString() + u'\n' +
                                 key + u'\n' + value.toString() + u'\n' + QString::number(iterations) +
                                 u'\n' + QString::fromLatin1((pin ? pepper : QByteArray()).toBase64());
            QString sealed;
            {
                // Held while deriving, so that a second back-end waits for the seal instead of
                // making another. The memory's own lock is taken inside this one, never the other
                // way round.
                QMutexLocker locked(&lock);
                sealed = sealedOnce.value(memo);
                if (sealed.isEmpty()) {
                    sealed = pin ? sealPin(value.toString(), pepper) : seal(value.toString(), iterations);
                    sealedOnce.insert(memo, sealed);
                    // sealPin() has already remembered its own seal; seal() does not.
                    if (!pin) {
                        rememberMatch(sealed, value.toString());
                    }
                }
            }
            // A PIN's seal goes under "_pin" and "_seeded_pin". Both start with "_", so
            // withoutPrivateKeys() drops them from answers.
            row.insert(key, sealed);
            // Told apart from a secret changed since without deriving it again: the start-up list
            // shows the seed's text of each one the file still keeps.
            row.insert(QStringLiteral("_seeded") + key, sealed);
            store.replace(collection, row);
        }
    }
}

}  // namespace tavik::demo::secrets
