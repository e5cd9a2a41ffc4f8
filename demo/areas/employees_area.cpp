// The restaurant's employees and shared terminals: lists and summaries, an employee's account,
// credentials, activity, open sessions and permission catalogue, a terminal's settings, secret and
// main cash register role.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/staff_ranks.h"
#include "backend/demo_secrets.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tavik::demo {

namespace {

// Answers requests on two store collections, employees and terminals, each row belonging to one
// restaurant. Handlers for a named row go through onEmployee, onLowerEmployee or onDevice, which
// check the caller's permission, find the row within the caller's restaurant and pass it on. New
// credentials are sealed in two steps through deriveThen: a first closure works on copies, and the
// Resume closure it returns touches the store and builds the answer. Since the store may change
// between the two, what was checked before may have to be checked again in the second. Replacing a
// secret or deactivating an account or terminal also ends its sessions.
const QString kEmployeeRows = QStringLiteral("users");
const QString kTerminalRows = QStringLiteral("devices");
const QString kEmployeeActivityRows = QStringLiteral("user_activity");
const QString kEmployeeWebSessions = QStringLiteral("web_sessions");
const QString kEmployeeTillSessions = QStringLiteral("device_sessions");

// 403 unless the caller manages employees or terminals.
std::optional<local_http::HttpAnswer> refuseUnlessAccountsManager(DemoBackend& backend,
                                                                  const DemoCall& call) {
    // Either permission is enough here, because this guards the pages both kinds of manager read.
    // The writes ask for the exact permission afterwards. A caller whose row is not found gets the
    // same 403.
    const std::optional<QJsonObject> user = backend.store().find(kEmployeeRows, call.who.userId);
    if (!user || (!area::userMay(backend.store(), *user, QStringLiteral("users.manage")) &&
                  !area::userMay(backend.store(), *user, QStringLiteral("devices.manage")))) {
        return reply::error(403, QStringLiteral("Vous n'avez pas les droits pour cette action."),
                            QStringLiteral("USERS_FORBIDDEN"));
    }
    return std::nullopt;
}

// An employee of the caller's restaurant, or the answer that refuses it.
std::variant<QJsonObject, local_http::HttpAnswer> employeeOf(DemoBackend& backend, const DemoCall& call,
                                                             const QString& id) {
    const std::optional<QJsonObject> user = backend.store().find(kEmployeeRows, id);
    // An employee of another restaurant gets the same 404 as an unknown id, so the answer does not
    // tell that the id exists elsewhere.
    if (!user || user->value(QStringLiteral("id_resto")).toString() != call.who.restoId) {
        return reply::error(404, QStringLiteral("Employé introuvable."), QStringLiteral("USER_NOT_FOUND"));
    }
    return *user;
}

// Does for terminals what employeeOf does for employees: the row must carry the caller's
// restaurant, and a mismatch answers 404 like an unknown id. Callers must test which of the two
// types the variant holds before reading it.
std::variant<QJsonObject, local_http::HttpAnswer> deviceOf(DemoBackend& backend, const DemoCall& call,
                                                           const QString& id) {
    const std::optional<QJsonObject> device = backend.store().find(kTerminalRows, id);
    if (!device || device->value(QStringLiteral("id_resto")).toString() != call.who.restoId) {
        return reply::error(404, QStringLiteral("Terminal introuvable."), QStringLiteral("DEVICE_NOT_FOUND"));
    }
    return *device;
}

// A terminal as sent: its last contact worked out from the seed's minutes ago.
QJsonObject shownDevice(DemoBackend& backend, QJsonObject device) {
    // The parameter is a copy, so the worked-out time goes into the answer and is not written back
    // to the store.
    device.insert(QStringLiteral("last_seen_at"), area::deviceLastSeen(backend, device));
    return device;
}

// Each terminal passes through shownDevice, so the list and the figures of devicesStats rest on
// the same last contact.
QJsonArray restoDevices(DemoBackend& backend, const QString& restoId) {
    QJsonArray devices;
    for (const QJsonObject& device :
         backend.store().where(kTerminalRows, QStringLiteral("id_resto"), restoId)) {
        devices.append(shownDevice(backend, device));
    }
    return devices;
}

// Gives eleven characters: eight letters, a number from 10 to 98 (the upper bound of bounded is
// excluded) and an exclamation mark. The alphabet leaves out capital I, capital O and small l,
// which are easily misread when the password is copied by hand.
QString temporaryPassword() {
    static const QString letters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    QString value;
    for (int i = 0; i < 8; ++i) {
        value += letters.at(QRandomGenerator::global()->bounded(letters.size()));
    }
    return value + QString::number(QRandomGenerator::global()->bounded(10, 99)) + u'!';
}

// A PIN no other user of the restaurant has: the PIN alone tells who signs in on a terminal.
QString temporaryPin(DemoBackend& backend, const QString& restoId, const QString& userId) {
    QString pin;
    do {
        // Pads to six digits, so that a draw of 42 gives 000042; without the padding, low draws
        // would give shorter PINs. The draw is repeated for as long as pinTaken reports a clash in
        // the restaurant.
        pin = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(0, 1000000), 6, 10,
                                       QLatin1Char('0'));
    } while (area::pinTaken(backend, restoId, pin, userId));
    return pin;
}

// Collects all the form's errors instead of stopping at the first. The address is required on
// creation only, but both names are asked for on a change too, so an update must send them even
// when they stay the same.
QList<FieldError> checkEmployee(const QJsonObject& body, bool creating) {
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("first_name"), errors);
    area::requireText(body, QStringLiteral("last_name"), errors);
    const QString email = body.value(QStringLiteral("email")).toString().trimmed();
    static const QRegularExpression shape(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    if (creating && email.isEmpty()) {
        errors.append({QStringLiteral("email"), QStringLiteral("Ce champ est requis.")});
    } else if (!email.isEmpty() && !shape.match(email).hasMatch()) {
        errors.append({QStringLiteral("email"), QStringLiteral("Adresse e-mail invalide.")});
    }
    if (body.value(QStringLiteral("phone")).toString().size() > 30) {
        errors.append({QStringLiteral("phone"), QStringLiteral("Le téléphone est trop long.")});
    }
    return errors;
}

// Searches the employees of all restaurants, not just the caller's, and ignores case. exceptId
// lets an employee keep their own address on a change; creation passes an empty id to leave nobody
// out. An empty address is never taken, so a change that sends none passes.
bool emailTaken(const DemoStore& store, const QString& email, const QString& exceptId) {
    if (email.isEmpty()) {
        return false;
    }
    for (const QJsonObject& other : store.rows(kEmployeeRows)) {
        if (other.value(QStringLiteral("id")).toString() != exceptId &&
            other.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer usersStats(DemoBackend& backend, const QString& restoId) {
    int active = 0;
    QJsonObject perRole;
    const QList<QJsonObject> users = area::restaurantTeam(backend.store(), restoId);
    int staff = 0;
    for (const QJsonObject& user : users) {
        ++staff;
        active += user.value(QStringLiteral("is_active")).toBool() ? 1 : 0;
        const QString role = user.value(QStringLiteral("role")).toString();
        // A role not met yet reads as 0, so its first holder sets it to 1 and the second to 2.
        // Roles nobody holds are absent from the answer instead of being shown as 0.
        perRole.insert(role, perRole.value(role).toInt() + 1);
    }
    return reply::json(QJsonObject{{QStringLiteral("id_resto"), restoId},
                                   {QStringLiteral("total"), staff},
                                   {QStringLiteral("nb_actifs"), active},
                                   {QStringLiteral("nb_inactifs"), staff - active},
                                   {QStringLiteral("nb_par_role"), perRole}});
}

// Each terminal falls into exactly one of online, offline and never seen, so these three add up to
// the total. The till, printer and drawer counts are independent of one another, and one terminal
// may count in all three.
local_http::HttpAnswer devicesStats(DemoBackend& backend, const QString& restoId) {
    int active = 0, till = 0, printer = 0, drawer = 0, online = 0, offline = 0, never = 0;
    // Stays null in the answer when no terminal of the restaurant holds the main role.
    QJsonValue main = QJsonValue::Null;
    const QDateTime now = backend.now();
    const QJsonArray devices = restoDevices(backend, restoId);
    for (const QJsonValue& value : devices) {
        const QJsonObject d = value.toObject();
        active += d.value(QStringLiteral("is_active")).toBool() ? 1 : 0;
        till += d.value(QStringLiteral("has_caisse")).toBool() ? 1 : 0;
        printer += d.value(QStringLiteral("has_receipt_printer")).toBool() ? 1 : 0;
        drawer += d.value(QStringLiteral("has_cash_drawer")).toBool() ? 1 : 0;
        if (d.value(QStringLiteral("is_main_cash_register")).toBool()) {
            main = d.value(QStringLiteral("id"));
        }
        const QString seen = d.value(QStringLiteral("last_seen_at")).toString();
        if (seen.isEmpty()) {
            // The time since the last contact decides: 299 seconds ago is online, 300 is already
            // offline. A terminal without any contact time is tested first, since it has nothing
            // to measure.
            ++never;
        } else if (QDateTime::fromString(seen, Qt::ISODateWithMs).secsTo(now) < 300) {
            ++online;
        } else {
            ++offline;
        }
    }
    return reply::json(QJsonObject{{QStringLiteral("id_resto"), restoId},
                                   {QStringLiteral("total"), int(devices.size())},
                                   {QStringLiteral("nb_actifs"), active},
                                   {QStringLiteral("nb_inactifs"), int(devices.size()) - active},
                                   {QStringLiteral("nb_avec_caisse"), till},
                                   {QStringLiteral("nb_avec_imprimante"), printer},
                                   {QStringLiteral("nb_avec_tiroir_caisse"), drawer},
                                   {QStringLiteral("nb_online"), online},
                                   {QStringLiteral("nb_offline"), offline},
                                   {QStringLiteral("nb_jamais_vus"), never},
                                   {QStringLiteral("main_cash_register_device_id"), main}});
}

// Form, role and address are checked before any credential is made, so a refused request costs no
// derivation. The PIN and the password are drawn by the server, not taken from the body.
local_http::HttpAnswer createUser(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QList<FieldError> errors = checkEmployee(body, true);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (auto refused = area::refuseRoleGiven(backend, call, body.value(QStringLiteral("role")).toString())) {
        return *refused;
    }
    const QString email = body.value(QStringLiteral("email")).toString().trimmed();
    if (emailTaken(backend.store(), email, QString())) {
        return reply::error(409, QStringLiteral("Cet email est déjà utilisé."),
                            QStringLiteral("EMAIL_ALREADY_USED"));
    }
    const QString password = temporaryPassword();
    const QString pin = temporaryPin(backend, call.who.restoId, QString());
    const QString stamp = area::isoTime(backend.now());
    // Built key by key, not copied from the body: a caller cannot set is_super_admin,
    // is_tavik_staff or the restaurant by sending them. must_change_password is true because the
    // password is a temporary one.
    QJsonObject user{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("user"))},
                     {QStringLiteral("first_name"), body.value(QStringLiteral("first_name"))},
                     {QStringLiteral("last_name"), body.value(QStringLiteral("last_name"))},
                     {QStringLiteral("role"), body.value(QStringLiteral("role"))},
                     {QStringLiteral("is_active"), true},
                     {QStringLiteral("is_tavik_staff"), false},
                     {QStringLiteral("is_super_admin"), false},
                     {QStringLiteral("must_change_password"), true},
                     {QStringLiteral("allowed_channels"), body.value(QStringLiteral("allowed_channels"))},
                     {QStringLiteral("email"), email},
                     {QStringLiteral("id_resto"), call.who.restoId},
                     {QStringLiteral("phone"), body.value(QStringLiteral("phone"))},
                     {QStringLiteral("hire_date"), body.value(QStringLiteral("hire_date"))},
                     {QStringLiteral("notes"), body.value(QStringLiteral("notes"))},
                     {QStringLiteral("created_at"), stamp},
                     {QStringLiteral("updated_at"), stamp}};
    DemoBackend* b = &backend;
    // The pepper and the iteration count are read now and captured by value, so the first closure
    // needs nothing from the backend while it seals.
    return backend.deriveThen([b, user, password, pin, pepper = backend.pinPepper(),
                               iterations = backend.secretIterations()]() mutable {
        // The closure is mutable because it completes its own copy of the row. The Resume closure
        // is made afterwards and so captures the row with both sealed values in it.
        user.insert(QStringLiteral("_password"), secrets::seal(password, iterations));
        user.insert(QStringLiteral("_pin"), secrets::sealPin(pin, pepper));
        return DemoBackend::Resume([b, user, password, pin] {
            // Another account may have taken the address meanwhile.
            if (emailTaken(b->store(), user.value(QStringLiteral("email")).toString(), QString())) {
                return reply::error(409, QStringLiteral("Cet email est déjà utilisé."),
                                    QStringLiteral("EMAIL_ALREADY_USED"));
            }
            b->store().insert(kEmployeeRows, user);
            // Apart from a later reset, this answer is where the password and PIN are given in
            // plain text: the row holds sealed forms.
            return reply::json(QJsonObject{{QStringLiteral("user"), user},
                                           {QStringLiteral("temporary_password"), password},
                                           {QStringLiteral("temporary_pin"), pin}},
                               201);
        });
    });
}

// Changes the fields that were sent and leaves the others as they are. All the refusals come
// before the merge, so a refused request leaves the row untouched.
local_http::HttpAnswer updateUser(DemoBackend& backend, const DemoCall& call, const QJsonObject& user) {
    const QJsonObject body = call.body();
    const QList<FieldError> errors = checkEmployee(body, false);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The right to give a role is tested only when the body names one, so an ordinary change of
    // name or phone does not depend on it.
    if (body.contains(QStringLiteral("role"))) {
        if (auto refused =
                area::refuseRoleGiven(backend, call, body.value(QStringLiteral("role")).toString())) {
            return *refused;
        }
    }
    const QString id = user.value(QStringLiteral("id")).toString();
    const QString email = body.value(QStringLiteral("email")).toString().trimmed();
    if (emailTaken(backend.store(), email, id)) {
        return reply::error(409, QStringLiteral("Cet email est déjà utilisé."),
                            QStringLiteral("EMAIL_ALREADY_USED"));
    }
    // Only the listed keys are taken over; others in the body, such as id_resto or is_super_admin,
    // are dropped without an error. A key sent as null is written as null, while an absent key
    // keeps its stored value.
    QJsonObject changes;
    for (const QString& key :
         {QStringLiteral("email"), QStringLiteral("first_name"), QStringLiteral("last_name"),
          QStringLiteral("role"), QStringLiteral("is_active"), QStringLiteral("allowed_channels"),
          QStringLiteral("phone"), QStringLiteral("hire_date"), QStringLiteral("notes")}) {
        if (body.contains(key)) {
            changes.insert(key, body.value(key));
        }
    }
    changes.insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
    // An absent is_active reads as true here, so a change that does not mention it leaves the
    // sessions open.
    if (!body.value(QStringLiteral("is_active")).toBool(true)) {
        // A departure ends every session, and closes those the staff page lists.
        area::endSessionsOf(backend, id, QStringLiteral("DEACTIVATED"));
        // Removes the web and till session rows, which sessionsOf would otherwise go on listing as
        // open.
        for (const QString& collection : {kEmployeeWebSessions, kEmployeeTillSessions}) {
            for (const QJsonObject& s : backend.store().where(collection, QStringLiteral("user_id"), id)) {
                backend.store().remove(collection, s.value(QStringLiteral("id")).toString());
            }
        }
    }
    // The result can be read directly because onEmployee found this row earlier in the same call.
    return reply::json(*backend.store().merge(kEmployeeRows, id, changes));
}

// Rows store their age in minutes, not a time, so each event is dated from the backend's present
// moment before it can be filtered and sorted.
local_http::HttpAnswer userActivity(DemoBackend& backend, const DemoCall& call, const QString& id) {
    const QDateTime now = backend.now();
    const QDateTime from = QDateTime::fromString(call.query(QStringLiteral("date_debut")), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(call.query(QStringLiteral("date_fin")), Qt::ISODateWithMs);
    QList<QJsonObject> items;
    for (QJsonObject item : backend.store().where(kEmployeeActivityRows, QStringLiteral("user_id"), id)) {
        // Fractions of a minute are kept down to the second: 1.5 minutes ago becomes 90 seconds
        // before now.
        const QDateTime at = now.addSecs(-qint64(item.value(QStringLiteral("_minutes_ago")).toDouble() * 60));
        // The start is inclusive and the end exclusive, so two adjoining ranges do not both show
        // an event on their common limit. A bound that is missing or unreadable gives an invalid
        // time and leaves that side open.
        if ((from.isValid() && at < from) || (to.isValid() && at >= to)) {
            continue;
        }
        item.insert(QStringLiteral("event_at"), area::isoTime(at));
        item.remove(QStringLiteral("user_id"));
        items.append(item);
    }
    std::sort(items.begin(), items.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("event_at")).toString() >
               b.value(QStringLiteral("event_at")).toString();
    });
    QJsonArray page;
    // The page holds the 80 newest events, while total_count covers all that matched: with 120
    // matches, 80 are sent and the total says 120. No offset is read from the query.
    for (qsizetype i = 0; i < items.size() && i < 80; ++i) {
        page.append(items[i]);
    }
    return reply::json(QJsonObject{{QStringLiteral("items"), page},
                                   {QStringLiteral("total_count"), int(items.size())},
                                   {QStringLiteral("offset"), 0},
                                   {QStringLiteral("limit"), 80}});
}

// Lists one user's rows of either session collection. The two kinds may carry different times, so
// the fields are found by the shape of their key instead of being named here.
QJsonArray sessionsOf(DemoBackend& backend, const QString& collection, const QString& userId) {
    const QDateTime now = backend.now();
    QJsonArray list;
    for (QJsonObject s : backend.store().where(collection, QStringLiteral("user_id"), userId)) {
        // keys() returns a separate list, so inserting into the object during the loop does not
        // disturb it.
        for (const QString& key : s.keys()) {
            if (key.startsWith(u'_') && key.endsWith(QStringLiteral("_minutes_ago"))) {
                // Drops the leading underscore and the suffix: _opened_minutes_ago has 19
                // characters and the suffix 12, so 6 are taken from position 1, giving opened.
                // With a value of 90, opened is set to an hour and a half before now.
                const QString field = key.mid(1, key.size() - 1 - QStringLiteral("_minutes_ago").size());
                s.insert(field, area::isoTime(now.addSecs(-qint64(s.value(key).toDouble() * 60))));
            }
        }
        list.append(s);
    }
    return list;
}

// Shows the whole catalogue, with each permission marked allowed or not for the given employee, so
// that a page can also list what is not granted. The marks come from userMay, the same test that
// refuseUnlessAccountsManager applies to a caller.
QJsonArray userCatalog(const DemoStore& store, const QJsonObject& user) {
    QJsonArray modules;
    for (QJsonObject module : store.rows(QStringLiteral("permission_modules"))) {
        module.remove(QStringLiteral("id"));
        QJsonArray items;
        for (const QJsonValue& value : module.value(QStringLiteral("permissions")).toArray()) {
            QJsonObject item = value.toObject();
            const QString code = item.value(QStringLiteral("code")).toString();
            item.insert(QStringLiteral("allowed"), area::userMay(store, user, code));
            items.append(item);
        }
        // toObject and toArray gave copies, so the marked list has to be put back into the module
        // to take effect.
        module.insert(QStringLiteral("permissions"), items);
        modules.append(module);
    }
    return modules;
}

// Asks for 8 to 255 characters with at least one unaccented capital, one digit and one symbol.
// Anything outside A-Z, a-z and 0-9 counts as a symbol, including a space or an accented letter. A
// missing secret reads as empty and is refused. Creation and reset share this rule.
QList<FieldError> checkDeviceSecret(const QString& secret) {
    static const QRegularExpression upper(QStringLiteral("[A-Z]")), digit(QStringLiteral("[0-9]")),
        symbol(QStringLiteral("[^A-Za-z0-9]"));
    if (secret.size() < 8 || secret.size() > 255 || !upper.match(secret).hasMatch() ||
        !digit.match(secret).hasMatch() || !symbol.match(secret).hasMatch()) {
        return {{QStringLiteral("plain_text_secret"), QStringLiteral("Mot de passe trop faible.")}};
    }
    return {};
}

// Name and secret errors are answered together as form errors; a terminal without any channel is a
// separate 409, seen once the form is valid.
local_http::HttpAnswer createDevice(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("name"), errors);
    errors << checkDeviceSecret(body.value(QStringLiteral("plain_text_secret")).toString());
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (body.value(QStringLiteral("allowed_channels")).toArray().isEmpty()) {
        return reply::error(409, QStringLiteral("Au moins un canal est requis."),
                            QStringLiteral("NO_CHANNEL"));
    }
    const bool firstTill =
        body.value(QStringLiteral("has_caisse")).toBool() &&
        !backend.store().firstWhere(kTerminalRows, QStringLiteral("is_main_cash_register"), true);
    // Makes a readable code from the name: each run of characters outside A-Z and 0-9 becomes one
    // hyphen, and a number from 100 to 998 is added. "Bar terrasse 2" may give BAR-TERRASSE-2-417.
    // Cutting the name part at 16 keeps the code within 20 characters.
    QString code = body.value(QStringLiteral("name")).toString().trimmed().toUpper();
    code.replace(QRegularExpression(QStringLiteral("[^A-Z0-9]+")), QStringLiteral("-"));
    code = code.left(16) + u'-' + QString::number(QRandomGenerator::global()->bounded(100, 999));
    const QString stamp = area::isoTime(backend.now());
    // The body's own fields are kept as sent, then the server's are written over them. This order
    // matters: a body that carries its own id, code or restaurant must not win.
    QJsonObject device = body;
    // The plain secret must leave the row before the row is stored or answered; it goes on
    // separately, as a captured value, to be sealed.
    device.remove(QStringLiteral("plain_text_secret"));
    device.insert(QStringLiteral("id"), DemoStore::newId(QStringLiteral("device")));
    device.insert(QStringLiteral("id_resto"), call.who.restoId);
    device.insert(QStringLiteral("code"), code);
    device.insert(QStringLiteral("is_main_cash_register"), firstTill);
    device.insert(QStringLiteral("last_seen_at"), QJsonValue::Null);
    device.insert(QStringLiteral("created_by_user_id"), call.who.userId);
    device.insert(QStringLiteral("created_at"), stamp);
    device.insert(QStringLiteral("updated_at"), stamp);
    // The key is always present in a stored terminal, as null when the caller sent no printer
    // settings.
    if (!device.contains(QStringLiteral("printer_config"))) {
        device.insert(QStringLiteral("printer_config"), QJsonValue::Null);
    }
    DemoBackend* b = &backend;
    return backend.deriveThen([b, device, secret = body.value(QStringLiteral("plain_text_secret")).toString(),
                               iterations = backend.secretIterations()]() mutable {
        // Sealed before the Resume closure is made, because that closure copies the row as it
        // stands at that moment.
        device.insert(QStringLiteral("_secret"), secrets::seal(secret, iterations));
        return DemoBackend::Resume([b, device] {
            b->store().insert(kTerminalRows, device);
            return reply::json(QJsonObject{{QStringLiteral("device"), device}}, 201);
        });
    });
}

// Merges the body into the stored row, so fields that are not sent keep their value. The name is
// checked only when it is sent, but then it may not be blank.
local_http::HttpAnswer updateDevice(DemoBackend& backend, const DemoCall& call, const QJsonObject& device) {
    const QJsonObject body = call.body();
    const QString id = device.value(QStringLiteral("id")).toString();
    if (body.contains(QStringLiteral("name")) &&
        body.value(QStringLiteral("name")).toString().trimmed().isEmpty()) {
        return reply::invalid({{QStringLiteral("name"), QStringLiteral("Ce champ est requis.")}});
    }
    // The main till must first hand its role to another terminal through setMainCashRegister; only
    // then can it be deactivated. An absent is_active reads as true and does not trigger this
    // refusal.
    if (device.value(QStringLiteral("is_main_cash_register")).toBool() &&
        !body.value(QStringLiteral("is_active")).toBool(true)) {
        return reply::error(409, QStringLiteral("La caisse principale ne peut pas être désactivée."),
                            QStringLiteral("MAIN_CASH_REGISTER"));
    }
    // What the server keeps of its own (the secret, the epoch of its tokens) is never the caller's.
    QJsonObject changes = reply::withoutPrivateKeys(body).toObject();
    // The id stays the one from the path, whatever the body says.
    changes.remove(QStringLiteral("id"));
    changes.insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
    const QJsonObject saved = *backend.store().merge(kTerminalRows, id, changes);
    // Compares the row before and after the merge, so sessions end only on the passage from active
    // to inactive. Saving an already inactive terminal again does nothing more.
    if (device.value(QStringLiteral("is_active")).toBool() &&
        !saved.value(QStringLiteral("is_active")).toBool()) {
        area::endTerminalSessions(backend, id, QStringLiteral("DEACTIVATED"));
    }
    return reply::json(shownDevice(backend, saved));
}

// Moves the main role to this terminal. It must be active and have a till, the same state that
// updateDevice protects by refusing to deactivate the main one.
local_http::HttpAnswer setMainCashRegister(DemoBackend& backend, const QJsonObject& device) {
    if (!device.value(QStringLiteral("has_caisse")).toBool() ||
        !device.value(QStringLiteral("is_active")).toBool()) {
        return reply::error(409, QStringLiteral("Ce terminal ne peut pas être la caisse principale."),
                            QStringLiteral("NOT_A_TILL"));
    }
    const QString restoId = device.value(QStringLiteral("id_resto")).toString();
    // Clears the role on the restaurant's terminals, the chosen one included, and sets it
    // afterwards. The order matters: set first, the role would be wiped by this loop. At the end
    // exactly one terminal of the restaurant holds it.
    for (const QJsonObject& other :
         backend.store().where(kTerminalRows, QStringLiteral("id_resto"), restoId)) {
        backend.store().merge(kTerminalRows, other.value(QStringLiteral("id")).toString(),
                              {{QStringLiteral("is_main_cash_register"), false}});
    }
    return reply::json(shownDevice(
        backend, *backend.store().merge(kTerminalRows, device.value(QStringLiteral("id")).toString(),
                                        {{QStringLiteral("is_main_cash_register"), true}})));
}

// Runs `handler` on the employee named by the path when the caller may manage accounts.
template <typename F>
DemoHandler onEmployee(DemoBackend* b, F handler) {
    // The return type is spelled out because the branches may yield different types, which must
    // all become one answer. The handler is copied into the closure, which the route table keeps
    // after this function returns.
    return [b, handler](const DemoCall& call) -> local_http::HttpAnswer {
        if (auto refused = refuseUnlessAccountsManager(*b, call)) {
            return *refused;
        }
        // The variant holds either the employee or the refusal. The refusal is tested for first,
        // so the std::get further down cannot throw.
        auto found = employeeOf(*b, call, call.arg(0));
        if (auto* answer = std::get_if<local_http::HttpAnswer>(&found)) {
            return *answer;
        }
        return handler(call, std::get<QJsonObject>(found));
    };
}

// Runs `handler` on the employee named by the path when the caller may manage accounts: a write
// on someone's account, which the route table declares (only by a rank above the employee's).
template <typename F>
DemoHandler onLowerEmployee(DemoBackend* b, F handler) {
    return onEmployee(b, [b, handler](const DemoCall& call, const QJsonObject& user) {
        // onEmployee also lets through a caller who holds devices.manage alone, which is enough to
        // read an account. This second test stops that caller before a write.
        if (auto refused = area::refuseWithout(*b, call, QStringLiteral("users.manage"))) {
            return *refused;
        }
        return handler(call, user);
    });
}

// The counterpart of onEmployee for terminals, but stricter: devices.manage is required and
// users.manage does not replace it. The permission is tested before the lookup, so a caller
// without it gets the same refusal whether or not the terminal exists.
template <typename F>
DemoHandler onDevice(DemoBackend* b, F handler) {
    return [b, handler](const DemoCall& call) -> local_http::HttpAnswer {
        if (auto refused = area::refuseWithout(*b, call, QStringLiteral("devices.manage"))) {
            return *refused;
        }
        auto found = deviceOf(*b, call, call.arg(0));
        if (auto* answer = std::get_if<local_http::HttpAnswer>(&found)) {
            return *answer;
        }
        return handler(call, std::get<QJsonObject>(found));
    };
}

}  // namespace

// Adds the routes to the backend. The handlers keep a plain pointer to it, so it must outlive
// them. Routes that name a restaurant are guarded by refuseOtherResto, those that name an employee
// or terminal mostly by the wrappers above.
void addEmployeesArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/users/by-resto/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        QJsonArray users;
        for (const QJsonObject& user : area::restaurantTeam(b->store(), call.arg(0))) {
            users.append(user);
        }
        return reply::json(users);
    });
    backend.route("GET", QStringLiteral("/users/stats/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return usersStats(*b, call.arg(0));
    });
    // There is no employee to look up yet, so the wrappers do not apply and the permission is
    // asked for directly.
    backend.route("POST", QStringLiteral("/users"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, QStringLiteral("users.manage"))) {
            return *refused;
        }
        return createUser(*b, call);
    });
    backend.route("GET", QStringLiteral("/users/{}"), Access::Person,
                  onEmployee(b, [](const DemoCall&, const QJsonObject& user) { return reply::json(user); }));
    backend.route("PUT", QStringLiteral("/users/{}"), Access::Person,
                  onLowerEmployee(b, [b](const DemoCall& call, const QJsonObject& user) {
                      return updateUser(*b, call, user);
                  }));
    // Both resets follow the same steps, so one loop adds the two routes. They differ in the
    // private key written, in the answer's field name, and in how the value is drawn and sealed.
    for (const auto& [path, key, field] :
         {std::tuple{QStringLiteral("/users/{}/reset-pin"), QStringLiteral("_pin"),
                     QStringLiteral("temporary_pin")},
          std::tuple{QStringLiteral("/users/{}/reset-password"), QStringLiteral("_password"),
                     QStringLiteral("temporary_password")}}) {
        backend.route(
            "PATCH", path, Access::Person,
            onLowerEmployee(b, [b, key = key, field = field](const DemoCall&, const QJsonObject& user) {
                // A PIN is drawn against the others in the employee's restaurant, since it must
                // identify one person there; a password needs no such comparison.
                const QString value =
                    key == u"_pin" ? temporaryPin(*b, user.value(QStringLiteral("id_resto")).toString(),
                                                  user.value(QStringLiteral("id")).toString())
                                   : temporaryPassword();
                // Only the id is carried over, not the row: the later merge then writes the new
                // secret alone and does not overwrite changes made to the account while it was
                // being sealed.
                return b->deriveThen([b, key, field, value, id = user.value(QStringLiteral("id")).toString(),
                                      pepper = b->pinPepper(), iterations = b->secretIterations()] {
                    QJsonObject changes{{key, key == u"_pin" ? secrets::sealPin(value, pepper)
                                                             : secrets::seal(value, iterations)}};
                    return DemoBackend::Resume([b, key, field, value, id, changes]() mutable {
                        // Only a new password must be changed at the next sign-in; a new PIN can
                        // stay in use.
                        if (key == u"_password") {
                            changes.insert(QStringLiteral("must_change_password"), true);
                        }
                        // The account may have gone while the secret was being sealed. The answer
                        // is then 404, and no secret is given out for an account that does not
                        // exist.
                        if (!b->store().merge(kEmployeeRows, id, changes)) {
                            return reply::notFound();
                        }
                        // The secret it replaces signed sessions in: they end.
                        area::endSessionsOf(*b, id, QStringLiteral("RESET"));
                        return reply::json(QJsonObject{{field, value}});
                    });
                });
            }));
    }
    backend.route("GET", QStringLiteral("/users/{}/activity"), Access::Person,
                  onEmployee(b, [b](const DemoCall& call, const QJsonObject& user) {
                      return userActivity(*b, call, user.value(QStringLiteral("id")).toString());
                  }));
    // This is a read, so onEmployee is enough: either manager permission opens it.
    backend.route("GET", QStringLiteral("/users/{}/active-sessions"), Access::Person,
                  onEmployee(b, [b](const DemoCall&, const QJsonObject& user) {
                      const QString id = user.value(QStringLiteral("id")).toString();
                      return reply::json(QJsonObject{
                          {QStringLiteral("user_id"), id},
                          {QStringLiteral("web_sessions"), sessionsOf(*b, kEmployeeWebSessions, id)},
                          {QStringLiteral("device_sessions"), sessionsOf(*b, kEmployeeTillSessions, id)}});
                  }));
    // Unlike a deactivation, this leaves the account active, so the employee can sign in again. It
    // returns how many listed sessions were removed.
    backend.route(
        "POST", QStringLiteral("/users/{}/force-logout-all"), Access::Person,
        onLowerEmployee(b, [b](const DemoCall&, const QJsonObject& user) {
            const QString id = user.value(QStringLiteral("id")).toString();
            area::endSessionsOf(*b, id, QStringLiteral("FORCED_LOGOUT"));
            int counts[2] = {0, 0};
            int i = 0;
            // The order of the two collections decides which counter is filled: web sessions go to
            // counts[0], till sessions to counts[1], and the answer reads them in that order. Two
            // web sessions and one till session give 2 and 1.
            for (const QString& collection : {kEmployeeWebSessions, kEmployeeTillSessions}) {
                for (const QJsonObject& s : b->store().where(collection, QStringLiteral("user_id"), id)) {
                    b->store().remove(collection, s.value(QStringLiteral("id")).toString());
                    ++counts[i];
                }
                ++i;
            }
            return reply::json(QJsonObject{{QStringLiteral("user_id"), id},
                                           {QStringLiteral("refresh_tokens_revoked"), counts[0]},
                                           {QStringLiteral("device_sessions_closed"), counts[1]}});
        }));
    backend.route(
        "GET", QStringLiteral("/permissions/users-catalog/{}"), Access::Person,
        onEmployee(b, [b](const DemoCall& call, const QJsonObject& user) {
            // Asked for on top of the check in onEmployee, so the caller needs permissions.manage
            // as well as one of the two manager permissions.
            if (auto refused = area::refuseWithout(*b, call, QStringLiteral("permissions.manage"))) {
                return *refused;
            }
            return reply::json(QJsonObject{{QStringLiteral("modules"), userCatalog(b->store(), user)}});
        }));

    // A customer display on a terminal without operator names the tills from this list.
    backend.route("GET", QStringLiteral("/devices"), Access::Signed, [b](const DemoCall& call) {
        const QString restoId = call.query(QStringLiteral("id_resto"));
        if (auto refused = area::refuseOtherResto(call, restoId)) {
            return *refused;
        }
        return reply::json(restoDevices(*b, restoId));
    });
    backend.route("GET", QStringLiteral("/devices/stats/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return devicesStats(*b, call.arg(0));
    });
    backend.route("POST", QStringLiteral("/devices"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, QStringLiteral("devices.manage"))) {
            return *refused;
        }
        return createDevice(*b, call);
    });
    // Does not use onDevice, because someone who manages only employees may also read a terminal;
    // onDevice would demand devices.manage.
    backend.route("GET", QStringLiteral("/devices/{}"), Access::Person, [b](const DemoCall& call) {
        if (auto refused = refuseUnlessAccountsManager(*b, call)) {
            return *refused;
        }
        auto found = deviceOf(*b, call, call.arg(0));
        if (auto* answer = std::get_if<local_http::HttpAnswer>(&found)) {
            return *answer;
        }
        return reply::json(shownDevice(*b, std::get<QJsonObject>(found)));
    });
    backend.route("PUT", QStringLiteral("/devices/{}"), Access::Person,
                  onDevice(b, [b](const DemoCall& call, const QJsonObject& device) {
                      return updateDevice(*b, call, device);
                  }));
    backend.route("POST", QStringLiteral("/devices/{}/set-main-cash-register"), Access::Person,
                  onDevice(b, [b](const DemoCall&, const QJsonObject& device) {
                      return setMainCashRegister(*b, device);
                  }));
    backend.route(
        "PATCH", QStringLiteral("/devices/{}/reset-secret"), Access::Person,
        onDevice(b, [b](const DemoCall& call, const QJsonObject& device) {
            const QString secret = call.body().value(QStringLiteral("plain_text_secret")).toString();
            // The strength is checked before deriveThen, so a weak secret is refused at once and
            // the old one stays valid.
            if (const QList<FieldError> errors = checkDeviceSecret(secret); !errors.isEmpty()) {
                return reply::invalid(errors);
            }
            return b->deriveThen([b, id = device.value(QStringLiteral("id")).toString(), secret,
                                  iterations = b->secretIterations()] {
                // seal runs in the capture list, hence while the first closure builds the Resume,
                // not when the Resume runs. The Resume then has only the store left to deal with.
                return DemoBackend::Resume([b, id, sealed = secrets::seal(secret, iterations)] {
                    // An empty result means the terminal was removed in the meantime. Sessions are
                    // ended only after the new secret is stored, so a failed reset leaves them
                    // alone.
                    if (!b->store().merge(kTerminalRows, id, {{QStringLiteral("_secret"), sealed}})) {
                        return reply::notFound();
                    }
                    area::endTerminalSessions(*b, id, QStringLiteral("RESET"));
                    return reply::noContent();
                });
            });
        }));
}

}  // namespace tavik::demo
