// The database keeps no secret in clear: passwords, PINs and terminals' secrets are sealed, and
// signing in still works on them after a restart; a refresh token runs out.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "backend/demo_secrets.h"
#include "e2e/demo_http.h"

#include <QFile>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

QJsonObject secretsObjectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// Used for the first opening and for the restart alike, so the second backend differs from the
// first only by what the file already holds.
DemoOptions onFile(const QString& file) {
    DemoOptions options;
    options.databaseFile = file;
    options.secretIterations = tavik::demo::secrets::kTestIterations;
    options.printerPort = 9;
    return options;
}

// SQLite in write-ahead mode may hold recent changes in the "-wal" file until they are copied into
// the main one, so a secret could be in either. A file that cannot be opened adds nothing.
QByteArray fileBytes(const QString& file) {
    QByteArray bytes;
    for (const QString& part : {file, QString(file + u"-wal"_s)}) {
        QFile f(part);
        if (f.open(QIODevice::ReadOnly)) {
            bytes += f.readAll();
        }
    }
    return bytes;
}

// The terminal signs in, then its operator by PIN: the PIN's answer.
int pinSignIn(DemoHttp& http, const QString& pin) {
    // Drops the token left by an earlier call: the same client is used several times, and the
    // terminal has to sign in as itself first.
    http.setToken({});
    const auto [status, device] =
        http.post(u"/auth/device/login"_s,
                  {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
    EXPECT_EQ(status, 200) << device.toStdString();
    // The PIN is sent under the terminal's token, so the PIN sign-in depends on the terminal's own
    // having succeeded.
    http.setToken(secretsObjectOf(device).value("access_token"_L1).toString());
    return http.post(u"/auth/device/pin-login"_s, {{u"pin_code"_s, pin}}).first;
}

TEST(DemoStoredSecrets, NoSecretIsKeptInClearAndSigningInWorksAfterARestart) {
    // The folder is deleted with this object. Declared first, it is destroyed last, after both
    // backends have let go of the file.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"demo.sqlite"_s);
    {
        // The inner block ends this backend's life before the file is read and opened again, which
        // is what makes the second one a restart.
        DemoBackend backend(onFile(file));
        // A copy taken before the password change below, so these checks bear on the seeded seal.
        const QJsonObject camille = *backend.store().find(u"users"_s, u"user-camille-moreau"_s);
        EXPECT_NE(camille.value("_password"_L1).toString(), u"Halles2026!"_s);
        EXPECT_TRUE(camille.value("_password"_L1).toString().startsWith(u"pbkdf2-sha256$"_s));
        EXPECT_NE(camille.value("_pin"_L1).toString(), u"241190"_s);
        EXPECT_NE(
            backend.store().find(u"devices"_s, u"device-caisse-comptoir"_s)->value("_secret"_L1).toString(),
            u"comptoir-halles-2026"_s);
        // Two people with the same password keep different seals.
        DemoHttp camilleHttp(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
        // Camille takes the password Julien already has. The same text under two different salts
        // must give two different seals, which is what the comparison after it shows.
        ASSERT_EQ(
            camilleHttp
                .request("PATCH", u"/users/me/change-password"_s, {},
                         {{u"current_password"_s, u"Halles2026!"_s}, {u"new_password"_s, u"Julien2026!"_s}})
                .first,
            200);
        EXPECT_NE(backend.store().find(u"users"_s, u"user-camille-moreau"_s)->value("_password"_L1),
                  backend.store().find(u"users"_s, u"user-julien-lefevre"_s)->value("_password"_L1));
        DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
        ASSERT_EQ(julien
                      .request("PATCH", u"/users/me/change-pin"_s, {},
                               {{u"current_pin"_s, u"246810"_s}, {u"new_pin"_s, u"112358"_s}})
                      .first,
                  200);
    }
    const QByteArray bytes = fileBytes(file);
    // Without this, a wrong path or an unreadable file would give no bytes, and each search below
    // would pass on nothing.
    ASSERT_FALSE(bytes.isEmpty());
    // "Julien2026!" is both a seeded password and the one Camille changed to, so the search covers
    // a secret written while running as well as those from the seed.
    for (const char* secret :
         {"Halles2026!", "Julien2026!", "Margaux2026!", "comptoir-halles-2026", "salle-halles-2026"}) {
        EXPECT_FALSE(bytes.contains(secret)) << secret;
    }

    DemoBackend again(onFile(file));
    // The second backend must take its accounts from the file. Seeding again would bring back the
    // old password and PIN and undo what the cases below look for.
    EXPECT_FALSE(again.loadedSeed());
    DemoHttp http(again);
    struct Case {
        const char* what;
        QString email;
        QString password;
        int status;
    };
    // The last case sends the stored seal as if it were the password. A backend that compared the
    // two strings directly would let it in, so reading the database would be enough to sign in.
    const Case cases[] = {
        {"the changed password", u"camille@bistrot-halles.fr"_s, u"Julien2026!"_s, 200},
        {"the password it replaced", u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s, 401},
        {"a seeded password", u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s, 200},
        {"the seal itself as a password", u"margaux@table-margaux.fr"_s,
         again.store().find(u"users"_s, u"user-margaux-lambert"_s)->value("_password"_L1).toString(), 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(http.post(u"/auth/login"_s, {{u"email"_s, c.email}, {u"password"_s, c.password}}).first,
                  c.status);
    }
    // The new PIN works and the old one does not, so the change reached the file. The third, which
    // nobody changed, shows that the seed's PINs outlive the restart too.
    EXPECT_EQ(pinSignIn(http, u"112358"_s), 200) << "the changed PIN";
    EXPECT_EQ(pinSignIn(http, u"246810"_s), 401) << "the PIN it replaced";
    EXPECT_EQ(pinSignIn(http, u"432100"_s), 200) << "a seeded PIN";
}

TEST(DemoStoredSecrets, ARefreshTokenServesOnceAndRunsOut) {
    // Each pass has its own backend, so the token used up in the first has no bearing on the
    // second.
    for (const bool runsOut : {false, true}) {
        SCOPED_TRACE(runsOut ? "past its lifetime" : "within its lifetime");
        DemoOptions options;
        if (runsOut) {
            // A lifetime of zero makes the token run out as soon as it is issued, so the test need
            // not sleep.
            options.refreshTokenLifetime = std::chrono::seconds(0);
        }
        DemoBackend backend(options);
        DemoHttp http(backend);
        const QJsonObject tokens =
            secretsObjectOf(http.post(u"/auth/login"_s, {{u"email"_s, u"camille@bistrot-halles.fr"_s},
                                                         {u"password"_s, u"Halles2026!"_s}})
                                .second);
        // The same token is presented twice. Within its lifetime the answers are 200 then 401,
        // since the first use spends it; past it, both are 401.
        const QJsonObject refresh{{u"refresh_token"_s, tokens.value("refresh_token"_L1)}};
        EXPECT_EQ(http.post(u"/auth/refresh-token"_s, refresh).first, runsOut ? 401 : 200);
        EXPECT_EQ(http.post(u"/auth/refresh-token"_s, refresh).first, 401) << "served once";
    }
}

TEST(DemoStoredSecrets, APasswordTakesOwaspsRoundsAndAPinAPepperKeptOutsideTheDatabase) {
    QTemporaryDir folder;
    const QString file = folder.filePath(u"demo.sqlite"_s);
    DemoOptions options = onFile(file);
    // Clears the test rounds set by onFile, so the backend falls back on its own count, as the
    // next expectation checks.
    options.secretIterations.reset();  // the program's own rounds
    DemoBackend backend(options);
    EXPECT_EQ(backend.secretIterations(), tavik::demo::secrets::kIterations);
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto [status, body] = camille.post(u"/users"_s, {{u"first_name"_s, u"Emma"_s},
                                                           {u"last_name"_s, u"Blanc"_s},
                                                           {u"email"_s, u"emma@bistrot-halles.fr"_s},
                                                           {u"role"_s, u"SERVEUR"_s}});
    ASSERT_EQ(status, 201) << body.toStdString();
    const QJsonObject created = secretsObjectOf(body);
    // The answer gives the new PIN in clear, which lets the checks below try the right PIN against
    // its seal.
    const QString pin = created.value("temporary_pin"_L1).toString();
    const QJsonObject emma =
        *backend.store().find(u"users"_s, created.value("user"_L1).toObject().value("id"_L1).toString());
    // The count is read from the seal itself and compared with a plain number, so lowering the
    // constant would fail here too.
    EXPECT_EQ(tavik::demo::secrets::iterationsOf(emma.value("_password"_L1)), 600'000);
    // The PIN's seal is worth nothing without the pepper, which the database does not hold.
    EXPECT_TRUE(tavik::demo::secrets::pinPeppered(emma.value("_pin"_L1)));
    EXPECT_TRUE(backend.pinMatches(emma.value("_pin"_L1), pin));
    // The PIN is the right one and only the pepper is wrong, so the refusal shows that the pepper
    // really takes part in the seal.
    EXPECT_FALSE(tavik::demo::secrets::matchesPin(emma.value("_pin"_L1), pin, QByteArray(32, 'x')));
    QFile pepper(file + u".pepper"_s);
    ASSERT_TRUE(pepper.open(QIODevice::ReadOnly));
    // Keeps the two read bits for the group and for others, and expects neither to be set: the
    // pepper is readable by its owner at most.
    EXPECT_EQ(pepper.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{});
    // Trimmed because a line ending around the stored pepper would keep the search from finding
    // the same text inside the database.
    EXPECT_FALSE(fileBytes(file).contains(pepper.readAll().trimmed()));
    // The seed's own secrets, printed at each start, take OWASP's rounds at their first sign-in.
    EXPECT_EQ(tavik::demo::secrets::iterationsOf(
                  backend.store().find(u"users"_s, u"user-camille-moreau"_s)->value("_password"_L1)),
              600'000);
}

// A file sealed by an earlier demo, which derived its secrets with Qt's PBKDF2, still signs in: the
// derivation is the same standard one, byte for byte.
TEST(DemoStoredSecrets, ASealDerivedByQtsPbkdf2StillMatches) {
    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    // One round gives the first HMAC alone, while more rounds also go through the chaining, so a
    // mistake in either part would show.
    for (const int rounds : {1, tavik::demo::secrets::kTestIterations}) {
        const QByteArray key =
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "passwd", salt, rounds, 32);
        // Rebuilds the seal by hand: scheme, rounds, salt and key, separated by "$", which Base64
        // never produces. With one round it starts "pbkdf2-sha256$1$MDEyMzQ1Njc4OWFiY2RlZg==$".
        const QString sealed = u"pbkdf2-sha256$"_s + QString::number(rounds) + u'$' +
                               QString::fromLatin1(salt.toBase64()) + u'$' +
                               QString::fromLatin1(key.toBase64());
        EXPECT_TRUE(tavik::demo::secrets::matches(sealed, u"passwd"_s)) << rounds;
        // One letter's difference must fail, or a check that accepted any well-formed seal would
        // pass the line above.
        EXPECT_FALSE(tavik::demo::secrets::matches(sealed, u"passwe"_s)) << rounds;
    }
}

}  // namespace
