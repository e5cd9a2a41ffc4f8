// What the settings pages for documents and closures read and write: the establishment's document
// branding (closing message of receipts, footer of purchase orders, logo switches) with what the
// server derives from it (the message as the printer prints it, the logo's rasters), the sample
// purchase order drawn with unsaved values, and the exceptional closures with the reservations
// already booked inside each one.

#include "areas/area_support.h"
#include "areas/branding_documents.h"
#include "areas/demo_areas.h"
#include "areas/reservation_rows.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Handles document branding, the sample purchase order and exceptional closures, all per
// establishment and backed by the demo store. Only the typed values are stored; the printable
// message, the logo rasters, a closure's status and its affected bookings are worked out again at
// each answer. Writes check the establishment, then the manager right, then the content, and reach
// the store last, so a refused call changes nothing. Closure days pass through one resolver, which
// lets rows with relative days and rows with fixed dates be sorted, compared and answered alike.
const QString kBranding = u"document_branding"_s;
const QString kClosures = u"fermetures"_s;
const QString kBrandingRestos = u"restos"_s;
// Texts a document of the establishment may not carry: they would pass for an official mark.
const QStringList kMentionsInterdites{u"NF525"_s, u"certifié"_s, u"certifie"_s, u"homologué"_s};

// Matches inside words and ignores case, so "Caisse CERTIFIÉE" is caught by "certifié".
bool mentionInterdite(const QString& text) {
    return std::any_of(kMentionsInterdites.begin(), kMentionsInterdites.end(),
                       [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

// A text cleared by saving it empty comes back as null, the same as one that was never set.
QJsonValue textOrNull(const QJsonObject& row, QLatin1StringView key) {
    const QString text = row.value(key).toString();
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The rasters are drawn from the establishment's name whether or not the ticket logo is switched
// on, and the printable message follows the stored one, so neither can go stale after a rename or
// an edit.
QJsonObject brandingAnswer(DemoBackend& backend, const QString& restoId) {
    const QJsonObject row = backend.store().find(kBranding, restoId).value_or(QJsonObject{});
    const QJsonObject resto = backend.store().find(kBrandingRestos, restoId).value_or(QJsonObject{});
    const QString nom = resto.value("nom"_L1).toString();
    const QString message = row.value("ticket_footer_message"_L1).toString();
    return QJsonObject{
        {u"bc_logo_enabled"_s, row.value("bc_logo_enabled"_L1).toBool()},
        {u"bc_footer_text"_s, textOrNull(row, "bc_footer_text"_L1)},
        {u"ticket_logo_enabled"_s, row.value("ticket_logo_enabled"_L1).toBool()},
        {u"ticket_footer_message"_s, textOrNull(row, "ticket_footer_message"_L1)},
        {u"ticket_footer_message_transliteration"_s,
         message.isEmpty() ? QJsonValue(QJsonValue::Null)
                           : QJsonValue(area::printableClosingMessage(message))},
        {u"logo_effectif_path"_s, resto.value("path_image"_L1)},
        {u"ticket_logo_bitmap_384"_s, area::drawTicketLogoRaster(nom, 384)},
        {u"ticket_logo_bitmap_576"_s, area::drawTicketLogoRaster(nom, 576)},
    };
}

// Works as a partial update on a copy of the row: keys absent from the body keep their stored
// value. If the first switch is accepted and the footer is then refused, the copy is dropped and
// the switch stays as it was.
local_http::HttpAnswer putBranding(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    QJsonObject row =
        backend.store().find(kBranding, call.arg(0)).value_or(QJsonObject{{u"id"_s, call.arg(0)}});
    for (const char* key : {"bc_logo_enabled", "ticket_logo_enabled"}) {
        // An absent key is undefined and is skipped, while an explicit null is neither undefined
        // nor a boolean and is refused.
        const QJsonValue value = body.value(QLatin1StringView(key));
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isBool()) {
            return reply::invalid({{QString::fromLatin1(key), u"La valeur doit être vrai ou faux."_s}});
        }
        row.insert(QString::fromLatin1(key), value);
    }
    // Presence decides here, not content: sending null or an empty text clears the footer, leaving
    // the key out keeps it.
    if (body.contains("bc_footer_text"_L1)) {
        const QString footer = body.value("bc_footer_text"_L1).toString().trimmed();
        // The length is taken after trimming and in UTF-16 units: 600 passes, 601 does not, and
        // most emoji count for two.
        if (footer.size() > 600) {
            return reply::error(422, u"Bas de page trop long."_s,
                                u"DOCUMENT_BRANDING_BAS_DE_PAGE_TROP_LONG"_s);
        }
        if (mentionInterdite(footer)) {
            return reply::error(422, u"Mention interdite."_s, u"DOCUMENT_BRANDING_BAS_DE_PAGE_INTERDIT"_s);
        }
        row.insert(u"bc_footer_text"_s, footer);
    }
    if (body.contains("ticket_footer_message"_L1)) {
        const QString message = body.value("ticket_footer_message"_L1).toString().trimmed();
        // Splitting keeps empty parts, so a blank line counts: "a\n\nb" makes three lines.
        // Trimming has already removed breaks at both ends, and an empty message makes one part
        // and passes.
        if (message.size() > 200 || message.split(u'\n').size() > 4) {
            return reply::error(422, u"Message trop long."_s, u"DOCUMENT_BRANDING_MESSAGE_TROP_LONG"_s);
        }
        if (mentionInterdite(message)) {
            return reply::error(422, u"Mention interdite."_s, u"DOCUMENT_BRANDING_MESSAGE_INTERDIT"_s);
        }
        row.insert(u"ticket_footer_message"_s, message);
    }
    if (backend.store().find(kBranding, call.arg(0))) {
        backend.store().replace(kBranding, row);
    } else {
        backend.store().insert(kBranding, row);
    }
    return reply::json(brandingAnswer(backend, call.arg(0)));
}

// The logo switch and footer come from the query, not from the stored branding, and nothing is
// saved. That is why no manager check stands here, unlike in putBranding.
local_http::HttpAnswer previewBonCommande(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QJsonObject resto = backend.store().find(kBrandingRestos, call.arg(0)).value_or(QJsonObject{});
    // The street line may already end with the postcode and town: they are not written twice.
    QString adresse = resto.value("adresse"_L1).toString().simplified();
    // simplified() drops the stray space when the postcode or the town is missing, and leaves an
    // empty text when both are.
    const QString ville =
        QString(resto.value("code_postal"_L1).toString() + u' ' + resto.value("ville"_L1).toString())
            .simplified();
    // With "75002 Paris" as ville, a street line ending in "75002 PARIS" stays as it is, and one
    // without it gets it appended.
    if (!ville.isEmpty() && !adresse.contains(ville, Qt::CaseInsensitive)) {
        adresse = QString(adresse + u' ' + ville).simplified();
    }
    // Only the exact text "true" turns the logo on; any other value leaves it off.
    const QByteArray pdf = area::drawBonCommandePdf(resto.value("nom"_L1).toString(), adresse,
                                                    call.query(u"bc_logo_enabled"_s) == u"true"_s,
                                                    call.query(u"bc_footer_text"_s));
    return reply::json(QJsonObject{{u"filename"_s, u"bon-commande-apercu.pdf"_s},
                                   {u"pdf_base64"_s, QString::fromLatin1(pdf.toBase64())}});
}

// ---- Closures ----

QDate demoToday(DemoBackend& backend) {
    // Uses the backend's clock, so seed days, statuses and the check on past dates agree on one
    // today. The conversion to local time must precede date(), or the day could be off by one
    // around midnight.
    return backend.now().toLocalTime().date();
}

// A seed closure names its days from today ("$start_offset", "$end_offset").
QDate closureDay(DemoBackend& backend, const QJsonObject& row, QLatin1StringView key,
                 QLatin1StringView offset) {
    // The offset wins over a fixed date. If today is the 10th, an offset of 3 gives the 13th, and
    // the 14th when asked tomorrow. Rows saved by writeClosure carry no offset and take the other
    // branch, where an unreadable date gives an invalid QDate.
    if (row.contains(offset)) {
        return demoToday(backend).addDays(row.value(offset).toInt());
    }
    return QDate::fromString(row.value(key).toString(), Qt::ISODate);
}

// Both days belong to the closure, so a closure of one day has start equal to end.
struct ClosureDays {
    QDate start;
    QDate end;
};

ClosureDays daysOf(DemoBackend& backend, const QJsonObject& row) {
    return {closureDay(backend, row, "start_date"_L1, "$start_offset"_L1),
            closureDay(backend, row, "end_date"_L1, "$end_offset"_L1)};
}

// The bookings still expected inside the days, when the closure blocks booking.
QJsonArray impactedBookings(DemoBackend& backend, const QString& restoId, const ClosureDays& days,
                            bool blocksBookings) {
    // Bookings in any other status are left out of the count, even when they fall inside the days.
    static const QStringList kExpected{u"CONFIRMED"_s, u"PENDING_APPROVAL"_s, u"PENDING_PAYMENT"_s,
                                       u"PENDING_CARD"_s, u"ARRIVED"_s};
    QJsonArray out;
    // A closure that only stops online orders affects no booking, so the list stays empty and its
    // count is 0.
    if (!blocksBookings) {
        return out;
    }
    for (const QJsonObject& booking :
         backend.store().where(reservation_rows::kResaBookings, u"id_resto"_s, restoId)) {
        if (!kExpected.contains(booking.value("status"_L1).toString())) {
            continue;
        }
        const QDateTime at =
            QDateTime::fromString(booking.value("reserved_at"_L1).toString(), Qt::ISODateWithMs);
        // The day is compared in local time: a booking stored at 22:30 UTC belongs to the next day
        // where the clock is two hours ahead. An unreadable date is dropped by the validity test
        // that follows.
        const QDate day = at.toLocalTime().date();
        if (at.isValid() && day >= days.start && day <= days.end) {
            out.append(QJsonObject{{u"id"_s, booking.value("id"_L1)},
                                   {u"nom_client"_s, booking.value("customer_name"_L1)},
                                   {u"date_reservation"_s, booking.value("reserved_at"_L1)},
                                   {u"nombre_personnes"_s, booking.value("party_size"_L1)}});
        }
    }
    return out;
}

// Shared by the list and by writeClosure, so a saved closure looks the same as a listed one. The
// status depends on today and moves on without any write to the row.
QJsonObject closureAnswer(DemoBackend& backend, const QJsonObject& row) {
    const ClosureDays days = daysOf(backend, row);
    const QDate today = demoToday(backend);
    // If today is the 10th, a closure from the 8th to the 9th is TERMINEE, one from the 10th to
    // the 12th EN_COURS, one from the 11th A_VENIR. The last day itself still counts as EN_COURS.
    const QString status =
        days.end < today ? u"TERMINEE"_s : (days.start <= today ? u"EN_COURS"_s : u"A_VENIR"_s);
    // A row without the flag counts as blocking, the same default writeClosure applies to a body
    // without it.
    const bool blocksBookings = row.value("block_reservations"_L1).toBool(true);
    const QJsonArray impacted =
        impactedBookings(backend, row.value("resto_id"_L1).toString(), days, blocksBookings);
    return QJsonObject{{u"id"_s, row.value("id"_L1)},
                       {u"start_date"_s, days.start.toString(Qt::ISODate)},
                       {u"end_date"_s, days.end.toString(Qt::ISODate)},
                       {u"message"_s, textOrNull(row, "message"_L1)},
                       {u"block_reservations"_s, blocksBookings},
                       {u"block_online_ordering"_s, row.value("block_online_ordering"_L1).toBool(true)},
                       {u"status"_s, status},
                       {u"impacted_reservations_count"_s, impacted.size()},
                       {u"impacted_reservations"_s, impacted}};
}

local_http::HttpAnswer listClosures(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QList<QJsonObject> rows = backend.store().where(kClosures, u"resto_id"_s, call.arg(0));
    // Sorts on resolved days, because a seed row may hold an offset and no start_date to compare.
    // Closures starting the same day keep the order the store gave them.
    std::stable_sort(rows.begin(), rows.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        return daysOf(backend, a).start < daysOf(backend, b).start;
    });
    QJsonArray items;
    for (const QJsonObject& row : rows) {
        items.append(closureAnswer(backend, row));
    }
    return reply::json(QJsonObject{{u"items"_s, items}});
}

// Creates (no id) or replaces a closure after the server's rules: whole days in order, not
// starting in the past (an edited closure may keep its own first day), no overlap with another.
local_http::HttpAnswer writeClosure(DemoBackend& backend, const DemoCall& call,
                                    const std::optional<QString>& id) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    std::optional<QJsonObject> existing;
    if (id) {
        existing = backend.store().find(kClosures, *id);
        // A closure of another establishment gets the same 404 as an unknown id, so the answer
        // does not reveal that it exists.
        if (!existing || existing->value("resto_id"_L1).toString() != call.arg(0)) {
            return reply::error(404, u"Cette fermeture n'existe plus."_s, u"CLOSURE_NOT_FOUND"_s);
        }
    }
    const QJsonObject body = call.body();
    const ClosureDays days{QDate::fromString(body.value("start_date"_L1).toString(), Qt::ISODate),
                           QDate::fromString(body.value("end_date"_L1).toString(), Qt::ISODate)};
    // Validity comes first, since the comparisons below mean nothing on an invalid date. A fault
    // in either date is reported under start_date.
    if (!days.start.isValid() || !days.end.isValid()) {
        return reply::invalid({{u"start_date"_s, u"Dates attendues au format AAAA-MM-JJ."_s}});
    }
    if (days.end < days.start) {
        return reply::invalid({{u"end_date"_s, u"La date de fin doit être après la date de début."_s}});
    }
    // Lets a running closure be extended: begun on the 5th and edited on the 10th, it may keep the
    // 5th and end later, but moving its start to the 6th is refused.
    const bool keepsOwnStart = existing && daysOf(backend, *existing).start == days.start;
    if (days.start < demoToday(backend) && !keepsOwnStart) {
        return reply::error(422, u"Une fermeture ne peut pas commencer dans le passé."_s,
                            u"CLOSURE_IN_PAST"_s);
    }
    for (const QJsonObject& other : backend.store().where(kClosures, u"resto_id"_s, call.arg(0))) {
        // Without this skip, an edit that kept even one of its old days would clash with its own
        // stored version.
        if (id && other.value("id"_L1).toString() == *id) {
            continue;
        }
        const ClosureDays taken = daysOf(backend, other);
        // Both bounds are inclusive: the 10th to the 12th clashes with the 12th to the 14th over
        // the shared day, but not with the 13th to the 14th.
        if (taken.start <= days.end && taken.end >= days.start) {
            return reply::error(409, u"Cette période chevauche une autre fermeture."_s, u"CLOSURE_OVERLAP"_s);
        }
    }
    const bool blocksBookings = body.value("block_reservations"_L1).toBool(true);
    const bool blocksOrders = body.value("block_online_ordering"_L1).toBool(true);
    // Since a missing flag counts as true, this is reached only when both are sent as false: a
    // closure that blocks nothing is refused.
    if (!blocksBookings && !blocksOrders) {
        return reply::invalid({{u"block_reservations"_s, u"Choisissez au moins un blocage."_s}});
    }
    // The days are written as fixed dates with no offset, so editing a seed closure pins it to the
    // calendar. value_or evaluates its argument either way, so an edit also makes a new id and
    // drops it.
    QJsonObject row{{u"id"_s, id.value_or(DemoStore::newId(u"fermeture"_s))},
                    {u"resto_id"_s, call.arg(0)},
                    {u"start_date"_s, days.start.toString(Qt::ISODate)},
                    {u"end_date"_s, days.end.toString(Qt::ISODate)},
                    {u"message"_s, body.value("message"_L1).toString().trimmed()},
                    {u"block_reservations"_s, blocksBookings},
                    {u"block_online_ordering"_s, blocksOrders}};
    if (id) {
        backend.store().replace(kClosures, row);
    } else {
        backend.store().insert(kClosures, row);
    }
    // Built after the write from the same row, with the affected bookings looked up for the new
    // days. They are reported, not cancelled, and their count is repeated beside the closure.
    const QJsonObject saved = closureAnswer(backend, row);
    return reply::json(
        QJsonObject{{u"closure"_s, saved},
                    {u"impacted_reservations_count"_s, saved.value("impacted_reservations_count"_L1)}},
        id ? 200 : 201);
}

local_http::HttpAnswer deleteClosure(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    // The first argument is the establishment and the second the closure. The owner is checked
    // before removal because the closure's id alone would reach any establishment's row.
    const auto existing = backend.store().find(kClosures, call.arg(1));
    if (!existing || existing->value("resto_id"_L1).toString() != call.arg(0)) {
        return reply::error(404, u"Cette fermeture n'existe plus."_s, u"CLOSURE_NOT_FOUND"_s);
    }
    backend.store().remove(kClosures, call.arg(1));
    return reply::noContent();
}

}  // namespace

void addSettingsDocumentsRoutes(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/document-branding/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(brandingAnswer(*b, call.arg(0)));
    });
    backend.route("PUT", u"/document-branding/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return putBranding(*b, call); });
    backend.route("GET", u"/document-branding/{}/preview/bon-commande"_s, Access::Person,
                  [b](const DemoCall& call) { return previewBonCommande(*b, call); });
    backend.route("GET", u"/restos/{}/fermetures"_s, Access::Person,
                  [b](const DemoCall& call) { return listClosures(*b, call); });
    backend.route("POST", u"/restos/{}/fermetures"_s, Access::Person,
                  [b](const DemoCall& call) { return writeClosure(*b, call, std::nullopt); });
    // Shares writeClosure with the POST route: the id in the path makes it replace and answer 200,
    // while nullopt makes it create and answer 201.
    backend.route("PUT", u"/restos/{}/fermetures/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return writeClosure(*b, call, call.arg(1)); });
    backend.route("DELETE", u"/restos/{}/fermetures/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteClosure(*b, call); });
}

}  // namespace tavik::demo
