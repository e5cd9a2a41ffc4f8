/*
 * Converts contact requests and their pages from and to JSON, and implements the query value that
 * selects a page. The with... methods leave the filter they are called on untouched and return a
 * changed copy. The filter's operator== and qHash work together to make it usable as a key, so a
 * field added to one has to be considered in the other.
 */
#include "features/admin/models/admin_lead.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHashFunctions>
#include <QStringList>

namespace tavik::admin {

AdminLeadRow AdminLeadRow::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .createdAt = r.dateTime("created_at"),
        .firstName = r.string("first_name"),
        .lastName = r.string("last_name"),
        .email = r.string("email"),
        .phone = r.string("phone"),
        .establishmentName = r.string("establishment_name"),
        .city = r.string("city"),
        .establishmentType = r.string("establishment_type"),
        .status = r.string("status"),
        .message = r.optString("message"),
        .handledAt = r.optDateTime("handled_at"),
        .handledByName = r.optString("handled_by_name"),
    };
}

Json AdminLeadRow::toJson() const {
    return Json::object({
        {"id", id},
        {"created_at", createdAt},
        {"first_name", firstName},
        {"last_name", lastName},
        {"email", email},
        {"phone", phone},
        {"establishment_name", establishmentName},
        {"city", city},
        {"establishment_type", establishmentType},
        {"status", status},
        {"message", message},
        {"handled_at", handledAt},
        {"handled_by_name", handledByName},
    });
}

QString AdminLeadRow::toString() const {
    return recordText(u"AdminLeadRow", toJson());
}

AdminLeadListResponse AdminLeadListResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    // total_count is read separately from the items and is not checked against their number, as a
    // page may hold only part of the list.
    return {.items = r.list("items", AdminLeadRow::fromJson), .totalCount = r.integer("total_count")};
}

Json AdminLeadListResponse::toJson() const {
    return Json::object({{"items", items}, {"total_count", totalCount}});
}

QString AdminLeadListResponse::toString() const {
    return recordText(u"AdminLeadListResponse", toJson());
}

AdminLeadsFilter AdminLeadsFilter::withOffset(int newOffset) const {
    AdminLeadsFilter next = *this;
    // Moves within the same result: status, period and limit stay as they were.
    next.offset = newOffset;
    return next;
}

AdminLeadsFilter AdminLeadsFilter::withStatut(std::optional<QString> newStatut) const {
    AdminLeadsFilter next = *this;
    next.statut = std::move(newStatut);
    // A new status selects another list, so the old position means nothing in it: staying at
    // offset 50 in a list of 12 would show an empty page.
    next.offset = 0;
    return next;
}

AdminLeadsFilter AdminLeadsFilter::withPeriod(std::optional<QDateTime> from,
                                              std::optional<QDateTime> to) const {
    AdminLeadsFilter next = *this;
    // Both bounds are replaced together; passing nullopt for one removes that bound instead of
    // keeping the earlier one.
    next.dateFrom = std::move(from);
    next.dateTo = std::move(to);
    next.offset = 0;
    return next;
}

bool AdminLeadsFilter::operator==(const AdminLeadsFilter& other) const {
    return statut == other.statut && dateFrom == other.dateFrom && dateTo == other.dateTo &&
           offset == other.offset;
}

QString adminLeadTraitementText(const AdminLeadRow& lead) {
    // Does not look at the status: a lead with neither date nor name gives "Oui" even if it is not
    // handled, so callers should test isHandled first.
    QStringList parts;
    if (lead.handledAt) {
        // The conversion can change the day: 23:30 UTC on 4 March is shown as 05/03 in a zone one
        // hour ahead.
        parts.append(QStringLiteral("le ") +
                     lead.handledAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (lead.handledByName) {
        parts.append(QStringLiteral("par ") + *lead.handledByName);
    }
    return parts.isEmpty() ? QStringLiteral("Oui") : parts.join(QLatin1Char(' '));
}

// Hashing has_value separates no status from an empty one, which value_or alone would merge
// although operator== tells them apart.
size_t qHash(const AdminLeadsFilter& filter, size_t seed) {
    // The limit never differs between two filters, so hashing it keeps equal filters together.
    return qHashMulti(seed, filter.statut.value_or(QString()), filter.statut.has_value(),
                      filter.dateFrom.value_or(QDateTime()), filter.dateTo.value_or(QDateTime()),
                      filter.offset, filter.limit);
}

size_t qHash(const AdminLeadRow& value, size_t seed) {
    return recordHash(u"AdminLeadRow", value.toJson(), seed);
}

size_t qHash(const AdminLeadListResponse& value, size_t seed) {
    return recordHash(u"AdminLeadListResponse", value.toJson(), seed);
}

}  // namespace tavik::admin
