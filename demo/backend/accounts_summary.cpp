/*
 * Builds two texts for whoever starts the demo: the accounts with their secrets, and the links for
 * guests. For the accounts, the seed's JSON files are read again into a map of clear texts,
 * because the rows hold only seals. A row's secret is printed in clear only while its stored value
 * still answers to the seed's text, and as "(changed)" otherwise. The guest part does not use that
 * map: it picks one table's QR link, adds the booking link and tells whether the web program is
 * built.
 */
#include "backend/accounts_summary.h"

#include "areas/qr_sheet_pdf.h"
#include "backend/demo_backend.h"
#include "backend/demo_secrets.h"
#include "backend/web_program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace tavik::demo {

namespace {

// The seed's own text of each secret ("users/<id>/_pin") in one file of the seed.
void seedSecretsOf(const QJsonObject& seed, QHash<QString, QString>& out) {
    // The keys made here must keep the form that secretOf looks up: a user with id "u1" and a
    // "_pin" gives "users/u1/_pin". The collection is part of the key, so a user and a device with
    // the same id stay apart.
    for (const char* collection : {"users", "devices"}) {
        for (const QJsonValue& row : seed.value(QLatin1StringView(collection)).toArray()) {
            const QJsonObject object = row.toObject();
            for (const char* key : {"_password", "_pin", "_secret"}) {
                if (object.value(QLatin1StringView(key)).isString()) {
                    out.insert(QLatin1StringView(collection) + u'/' +
                                   object.value(QStringLiteral("id")).toString() + u'/' +
                                   QLatin1StringView(key),
                               object.value(QLatin1StringView(key)).toString());
                }
            }
        }
    }
}

// The seed's own text of each secret, which the database keeps only sealed.
QHash<QString, QString> seedSecrets() {
    QHash<QString, QString> out;
    const QDir folder(QStringLiteral(":/demo/data"));
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        // A file that does not open, or whose JSON is not an object, adds nothing. Its accounts
        // are still listed from the store, with "(changed)" for their secrets.
        if (file.open(QIODevice::ReadOnly)) {
            seedSecretsOf(QJsonDocument::fromJson(file.readAll()).object(), out);
        }
    }
    return out;
}

}  // namespace

// Goes through the users twice, for passwords and then for PINs, with the devices in between. The
// accounts come from the store and only the clear texts from the seed, so an account added since
// is listed too.
QString accountsSummary(const DemoStore& store, const QByteArray& pinPepper) {
    // What the seed gave, while the database still keeps it; a secret changed since is not
    // known in clear any more.
    const QHash<QString, QString> seeded = seedSecrets();
    const auto secretOf = [&seeded, &pinPepper](const char* collection, const QJsonObject& row,
                                                const char* key) {
        const QString plain =
            seeded.value(QLatin1StringView(collection) + u'/' + row.value(QStringLiteral("id")).toString() +
                         u'/' + QLatin1StringView(key));
        // An absent field reads as undefined, and two undefined values compare equal. The test for
        // an empty text therefore comes first: without it, a row with neither the secret nor its
        // "_seeded" twin ("_seeded_pin" for "_pin") would pass as kept.
        const QJsonValue stored = row.value(QLatin1StringView(key));
        // The seal made of the seed's text, still kept; else one of few rounds derived again (an
        // older file's), never one of OWASP's rounds at each start.
        const bool kept =
            !plain.isEmpty() && (row.value(QStringLiteral("_seeded") + QLatin1StringView(key)) == stored ||
                                 (secrets::iterationsOf(stored) <= secrets::kTestIterations &&
                                  secrets::matchesPin(stored, plain, pinPepper)));
        return kept ? plain : QStringLiteral("(changed)");
    };
    // A restaurant that is not found gives an empty name, and the account's line is printed all
    // the same.
    const auto restoName = [&store](const QJsonObject& row) -> QString {
        const QString id = row.value(QStringLiteral("id_resto")).toString();
        return store.find(QStringLiteral("restos"), id)
            .value_or(QJsonObject{})
            .value(QStringLiteral("nom"))
            .toString();
    };
    const auto fullName = [](const QJsonObject& user) -> QString {
        return user.value(QStringLiteral("first_name")).toString() + u' ' +
               user.value(QStringLiteral("last_name")).toString();
    };
    // A row without "is_active" counts as active, as it does in DemoBackend::principalOf.
    const auto inactive = [](const QJsonObject& row) {
        return row.contains(QStringLiteral("is_active")) && !row.value(QStringLiteral("is_active")).toBool()
                   ? QStringLiteral(", deactivated: cannot sign in")
                   : QString();
    };
    QStringList lines{QStringLiteral("Sign in by e-mail (Personnel):")};
    for (const QJsonObject& user : store.rows(QStringLiteral("users"))) {
        // Someone without a password is left out here but still appears among the operators below.
        if (user.value(QStringLiteral("_password")).isString()) {
            // The publisher's team reaches the back office ("/admin") through "Tavik Admin".
            QString publisher;
            // The super-administrator flag counts only on a member of the staff; alone it prints
            // nothing.
            if (user.value(QStringLiteral("is_tavik_staff")).toBool()) {
                publisher = user.value(QStringLiteral("is_super_admin")).toBool()
                                ? QStringLiteral(", publisher super-administrator")
                                : QStringLiteral(", publisher staff");
            }
            // One call to arg with all the values fills the places in a single pass, so a "%1"
            // inside a name or a secret is printed as it is. Chained calls would replace it.
            lines << QStringLiteral("  %1 / %2   (%3, %4, %5%6%7)")
                         .arg(user.value(QStringLiteral("email")).toString(),
                              secretOf("users", user, "_password"), fullName(user),
                              user.value(QStringLiteral("role")).toString(), restoName(user), publisher,
                              inactive(user));
        }
    }
    lines << QStringLiteral("Shared terminals (Partagée), code / secret:");
    for (const QJsonObject& device : store.rows(QStringLiteral("devices"))) {
        lines << QStringLiteral("  %1 / %2   (%3, %4)")
                     .arg(device.value(QStringLiteral("code")).toString(),
                          secretOf("devices", device, "_secret"),
                          device.value(QStringLiteral("name")).toString(), restoName(device));
    }
    lines << QStringLiteral("Operator PINs on a terminal:");
    for (const QJsonObject& user : store.rows(QStringLiteral("users"))) {
        lines << QStringLiteral("  %1  %2 (%3, %4%5)")
                     .arg(secretOf("users", user, "_pin"), fullName(user),
                          user.value(QStringLiteral("role")).toString(), restoName(user), inactive(user));
    }
    return lines.join(u'\n');
}

QString guestLinksSummary(DemoBackend& backend) {
    QStringList lines{QStringLiteral("Guests' pages, in a browser:")};
    for (const QJsonObject& code : backend.store().rows(QStringLiteral("qr_codes"))) {
        // A table's code: a guest who sits down and orders, not the take-away counter.
        const std::optional<QJsonObject> table = backend.store().find(
            QStringLiteral("tables"), code.value(QStringLiteral("current_table_id")).toString());
        // The table is tested before it is read, since a code may point to none.
        if (code.value(QStringLiteral("state")).toString() != u"ASSIGNED" || !table ||
            table->value(QStringLiteral("is_comptoir")).toBool()) {
            continue;
        }
        const QString restoName =
            backend.store()
                .find(QStringLiteral("restos"), code.value(QStringLiteral("id_resto")).toString())
                .value_or(QJsonObject{})
                .value(QStringLiteral("nom"))
                .toString();
        // The origin carries the port the back-end listens on now, so a link printed by an earlier
        // start may no longer work.
        lines << QStringLiteral("  %1   (the QR code of %2, %3)")
                     .arg(area::qrTableLink(backend.origin(), code.value(QStringLiteral("token")).toString()),
                          code.value(QStringLiteral("label")).toString(), restoName);
        // One table is enough as an example. When no code qualifies, the booking link follows
        // directly.
        break;
    }
    lines << QStringLiteral("  %1   (the public booking)")
                 .arg(backend.guestLink(QStringLiteral("/client/reservation")));
    // Made from the same option as the back-end's own webProgram_, so the folder reported is the
    // one it was given to serve.
    const WebProgramFiles program(backend.options().webRoot);
    lines << (program.built()
                  ? QStringLiteral("  served from %1").arg(program.root())
                  : QStringLiteral("  the web program is not built (scripts/build-web); expected in %1")
                        .arg(program.root().isEmpty() ? QStringLiteral("(no folder given)")
                                                      : program.root()));
    return lines.join(u'\n');
}

}  // namespace tavik::demo
