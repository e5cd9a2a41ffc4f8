/*
 * Converts the team's records from and to JSON and holds the checks of the account form. toJson
 * also feeds toString and qHash, so a field added to a record but not to toJson is missing from
 * its text and its hash as well. The form check stands apart: it touches no record and returns
 * messages by field.
 */
#include "features/admin/team/models/admin_team_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"
#include "core/utils/validators.h"

#include <QMap>

#include <algorithm>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Used in both directions, by fromJson and by wireText, so a new status needs its line here to be
// read and written. A status the table does not know is read as `unknown`, and its original text
// is not kept: writing the record again gives "unknown".
constexpr WireName<AdminAccountRequestStatus> kAdminRequestStatusWire[] = {
    {AdminAccountRequestStatus::pending, "PENDING"},     {AdminAccountRequestStatus::confirmed, "CONFIRMED"},
    {AdminAccountRequestStatus::cancelled, "CANCELLED"}, {AdminAccountRequestStatus::expired, "EXPIRED"},
    {AdminAccountRequestStatus::unknown, "unknown"},
};

}  // namespace

QString wireText(AdminAccountRequestStatus status) {
    return enumWireText(kAdminRequestStatusWire, status);
}

AdminAccountRequest AdminAccountRequest::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the fields are declared. A missing
    // "attempts_count" is read as 0, which leaves all the attempts.
    return {
        .id = r.string("id"),
        .email = r.string("email"),
        .firstName = r.string("first_name"),
        .lastName = r.string("last_name"),
        .phone = r.optString("phone"),
        .notes = r.optString("notes"),
        .requestedByUserId = r.string("requested_by_user_id"),
        .confirmationSentAt = r.dateTime("confirmation_sent_at"),
        .attemptsCount = r.optInteger("attempts_count").value_or(0),
        .status = r.enumValue("status", kAdminRequestStatusWire, AdminAccountRequestStatus::unknown),
        .createdUserId = r.optString("created_user_id"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

// Uses the same keys as fromJson, and the status goes out as its wire text, so that the result can
// be read back.
Json AdminAccountRequest::toJson() const {
    return Json::object({
        {"id", id},
        {"email", email},
        {"first_name", firstName},
        {"last_name", lastName},
        {"phone", phone},
        {"notes", notes},
        {"requested_by_user_id", requestedByUserId},
        {"confirmation_sent_at", confirmationSentAt},
        {"attempts_count", attemptsCount},
        {"status", wireText(status)},
        {"created_user_id", createdUserId},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString AdminAccountRequest::toString() const {
    return recordText(u"AdminAccountRequest", toJson());
}

int AdminAccountRequest::remainingAttempts() const {
    // Bounded on both sides. If the limit were 5, 2 attempts would leave 3, 7 would give -2 and be
    // raised to 0, and a count of -1 would give 6 and be lowered to 5. The clamp is done in 64
    // bits before the cast, so a huge count cannot wrap in the int.
    return int(std::clamp<qint64>(kMaxAttempts - attemptsCount, 0, kMaxAttempts));
}

AdminTeamList AdminTeamList::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .members = r.listOrEmpty("members", UserModel::fromJson),
        .pendingRequests = r.listOrEmpty("pending_requests", AdminAccountRequest::fromJson),
    };
}

Json AdminTeamList::toJson() const {
    return Json::object({{"members", members}, {"pending_requests", pendingRequests}});
}

QString AdminTeamList::toString() const {
    return recordText(u"AdminTeamList", toJson());
}

// French takes the plural from 2 up: "2 tentatives restantes", but "1 tentative restante" and "0
// tentative restante".
QString remainingAttemptsText(int remaining) {
    return QString::number(remaining) +
           (remaining > 1 ? u" tentatives restantes"_s : u" tentative restante"_s);
}

// An empty map means the form is valid. The checks run on trimmed copies and the form is left
// untouched, so a caller has to trim the values itself to send what was checked.
QMap<QString, QString> validateAdminAccountForm(const AdminAccountForm& form) {
    QMap<QString, QString> errors;
    const QString first = form.firstName.trimmed();
    const QString last = form.lastName.trimmed();
    const QString email = form.email.trimmed();
    const QString phone = form.phone.trimmed();
    if (first.isEmpty()) {
        errors.insert(u"firstName"_s, u"Prénom requis"_s);
    } else if (first.size() > 100) {
        errors.insert(u"firstName"_s, u"100 caractères maximum"_s);
    }
    if (last.isEmpty()) {
        errors.insert(u"lastName"_s, u"Nom requis"_s);
    } else if (last.size() > 100) {
        errors.insert(u"lastName"_s, u"100 caractères maximum"_s);
    }
    // Ordered from the most basic fault to the finest, so the field gets one message: an empty
    // address is reported as required, not as invalid.
    if (email.isEmpty()) {
        errors.insert(u"email"_s, u"Email requis"_s);
    } else if (email.size() > 255) {
        errors.insert(u"email"_s, u"255 caractères maximum"_s);
    } else if (!aLaFormeEmail(email)) {
        errors.insert(u"email"_s, u"Email invalide"_s);
    }
    // The phone is optional: an empty one passes, and only its length is checked.
    if (phone.size() > 30) {
        errors.insert(u"phone"_s, u"30 caractères maximum"_s);
    }
    return errors;
}

// Hashes the content through toJson, with the type's name added, so two records with the same JSON
// get the same hash for the same seed.
size_t qHash(const AdminAccountRequest& value, size_t seed) {
    return recordHash(u"AdminAccountRequest", value.toJson(), seed);
}

size_t qHash(const AdminTeamList& value, size_t seed) {
    return recordHash(u"AdminTeamList", value.toJson(), seed);
}

}  // namespace tavik::admin
