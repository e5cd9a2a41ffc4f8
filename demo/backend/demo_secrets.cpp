#include "backend/demo_secrets.h"

#include "backend/demo_store.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

namespace tavik::demo::secrets {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt, iterations,
                                              32);
}

// The same bytes compared in a time that does not tell where they first differ.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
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
QHash<QString, bool> derived;

std::optional<bool> knownMatch(const QString& sealed, const QString& plain) {
    QMutexLocker locked(&derivedLock);
    const auto it = derived.constFind(sealed + u'\n' + plain);
    return it == derived.cend() ? std::nullopt : std::optional<bool>(*it);
}

void rememberMatch(const QString& sealed, const QString& plain, bool same = true) {
    QMutexLocker locked(&derivedLock);
    if (derived.size() > 4096) {
        derived.clear();
    }
    derived.insert(sealed + u'\n' + plain, same);
}

struct SecretField {
    const char* collection;
    const char* key;
};
const SecretField kSecretFields[] = {
    {"users", "_password"},
    {"users", "_pin"},
    {"devices", "_secret"},
    {"customer_accounts", "_password"},
};

}  // namespace

QString seal(const QString& plain) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(plain, salt, kIterations).toBase64())}
        .join(u'$');
}

bool isSealed(const QJsonValue& stored) {
    return stored.toString().startsWith(kScheme + u'$');
}

bool matches(const QJsonValue& stored, const QString& plain) {
    const QString text = stored.toString();
    if (plain.isEmpty() || text.isEmpty()) {
        return false;
    }
    if (!isSealed(stored)) {
        return sameBytes(text.toUtf8(), plain.toUtf8());
    }
    const QStringList parts = text.split(u'$');
    bool read = false;
    const int iterations = parts.value(1).toInt(&read);
    if (parts.size() != 4 || !read || iterations < 1 || iterations > 10'000'000) {
        return false;
    }
    if (const std::optional<bool> known = knownMatch(text, plain)) {
        return *known;
    }
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const bool same = sameBytes(derive(plain, salt, iterations), QByteArray::fromBase64(parts[3].toLatin1()));
    rememberMatch(text, plain, same);
    return same;
}

QString tokenDigest(const QString& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void sealStoredSecrets(DemoStore& store) {
    // An older file's refresh tokens, kept in clear under their own text: kept as their digest.
    const QString refreshTokens = QStringLiteral("refresh_tokens");
    const QList<QJsonObject> refreshRows = store.rows(refreshTokens);
    for (QJsonObject row : refreshRows) {
        if (row.contains(QStringLiteral("family"))) {
            continue;
        }
        const QString token = row.value(QStringLiteral("id")).toString();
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
            if (!value.isString() || value.toString().isEmpty() || isSealed(value)) {
                continue;
            }
            const QString memo = collection + u'\n' + row.value(QStringLiteral("id")).toString() + u'\n' +
                                 key + u'\n' + value.toString();
            QString sealed;
            {
                QMutexLocker locked(&lock);
                sealed = sealedOnce.value(memo);
                if (sealed.isEmpty()) {
                    sealed = seal(value.toString());
                    sealedOnce.insert(memo, sealed);
                    rememberMatch(sealed, value.toString());
                }
            }
            row.insert(key, sealed);
            store.replace(collection, row);
        }
    }
}

}  // namespace tavik::demo::secrets
