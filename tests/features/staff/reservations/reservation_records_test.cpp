// Reading and writing the booking records, availability answers and table combinations.

#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/models/table_combination.h"
#include "reservation_samples.h"
#include "shared/widgets/kit_drop_down.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace test_samples;

// The text form sits between the two JSON types, so the readers get parsed bytes as they would
// from an answer. QJsonObject sorts its keys, so the order in which a sample lists them doesn't
// survive this step.
Json toOurJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Reservation readReservation(const QJsonObject& object) {
    return Reservation::fromJson(toOurJson(object));
}

// A missing key and an explicit null must both read as no tables, without an error. This differs
// from the keys removed in RequiredKeysFailTheWholeBooking, whose absence throws.
TEST(ReservationRecords, TablesMissingOrNullGiveAnEmptyListAndKeepTheirOrder) {
    QJsonObject json = reservationJson();
    EXPECT_TRUE(readReservation(json).tables.isEmpty());
    json["tables"] = QJsonValue::Null;
    EXPECT_TRUE(readReservation(json).tables.isEmpty());
    // Table t2 comes first on purpose: a reader that sorted by id or by numero would put t1 at
    // index 0 and fail below.
    json["tables"] = QJsonArray{tableRefJson(u"t2"_s, 2, 4), tableRefJson(u"t1"_s, 1, 2)};
    const Reservation read = readReservation(json);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(read.tables.size(), 2);
    EXPECT_EQ(read.tables[0].id, u"t2"_s);
    EXPECT_EQ(read.tables[1].numero, 1);
}

TEST(ReservationRecords, NumbersAreTruncatedAndUnknownStatesReadUnknown) {
    QJsonObject json = reservationJson();
    json["table_numero"] = 7.0;
    // 4.9 separates truncation from rounding: truncated it gives 4, rounded it would give 5.
    json["party_size"] = 4.9;
    // A state the enum doesn't know must not lose the booking, so it reads as unknown. A status
    // that is missing altogether throws instead.
    json["status"] = "WAITLISTED";
    json["source"] = "PARTNER";
    const Reservation read = readReservation(json);
    EXPECT_EQ(read.tableNumero, 7);
    EXPECT_EQ(read.partySize, 4);
    EXPECT_EQ(read.status, ReservationStatus::unknown);
    EXPECT_EQ(read.source, ReservationSource::unknown);
    EXPECT_EQ(toString(ReservationSource::staff), u"ReservationSource.staff"_s);
    EXPECT_EQ(reservationSlotStatusFromWire(u"DISPO_COMBO"), ReservationSlotStatus::dispoCombo);
}

TEST(ReservationRecords, RequiredKeysFailTheWholeBooking) {
    for (const char* key : {"status", "deposit_required", "customer_phone", "reserved_at"}) {
        // A fresh sample for each key means that the throw can come from that one missing key and
        // from nothing removed earlier.
        QJsonObject json = reservationJson();
        json.remove(QLatin1StringView(key));
        EXPECT_THROW(readReservation(json), JsonReadError) << key;
    }
    // The rule reaches into nested parts: a hold link without its phone makes the whole booking
    // fail, although a booking with no hold link at all reads well.
    QJsonObject json = reservationJson();
    QJsonObject link = holdLinkJson();
    link.remove("phone_e164");
    json["hold_link"] = link;
    EXPECT_THROW(readReservation(json), JsonReadError);
    for (const char* key : {"credited_amount", "to_refund"}) {
        QJsonObject deposit = depositJson();
        deposit.remove(QLatin1StringView(key));
        // The booking is rebuilt before the deposit goes in. Otherwise the broken link set above
        // would still be there, and its throw would hide whether the deposit keys are required.
        json = reservationJson();
        json["deposit"] = deposit;
        EXPECT_THROW(readReservation(json), JsonReadError) << key;
    }
}

// The same clock time is read twice, with and without the Z. The test needs a process time zone
// that is two hours ahead of UTC on that July day.
TEST(ReservationRecords, ZoneLessTimesAreLocal) {
    QJsonObject json = reservationJson();
    json["reserved_at"] = "2026-07-14T19:30:00Z";
    const QDateTime utc = readReservation(json).reservedAt;
    json["reserved_at"] = "2026-07-14T19:30:00";
    const QDateTime local = readReservation(json).reservedAt;
    // QDateTime compares instants, so these two checks alone don't depend on which time spec the
    // reader stores.
    EXPECT_EQ(utc, QDateTime(QDate(2026, 7, 14), QTime(19, 30), Qt::UTC));
    EXPECT_EQ(local, QDateTime(QDate(2026, 7, 14), QTime(19, 30), Qt::LocalTime));
    // 19:30 local at UTC+2 is 17:30 UTC, two hours before 19:30 UTC, hence a negative difference
    // of 7200 seconds.
    EXPECT_EQ(utc.secsTo(local), -2 * 3600);
}

TEST(ReservationRecords, PartsReadAsSentAndWriteBackEqual) {
    QJsonObject json = reservationJson(u"r9"_s, u"PENDING_CARD"_s);
    QJsonObject link = holdLinkJson(u"FAILED"_s);
    json["hold_link"] = link;
    json["hold"] = holdJson();
    QJsonObject deposit = depositJson();
    // Zero is a real amount here: the key is present, so it reads as 0.0, while leaving the key
    // out throws.
    deposit["credited_amount"] = 0;
    json["deposit"] = deposit;
    json["tables"] = QJsonArray{tableRefJson(u"t1"_s, 1, 2)};
    json["customer_email"] = "camille@exemple.fr";
    const Reservation read = readReservation(json);
    // The link is optional, and this assertion stops the test before the dereferences below if it
    // was not read.
    ASSERT_TRUE(read.holdLink);
    // The link has two separate states: the SMS can have failed while the link itself is still
    // pending.
    EXPECT_EQ(read.holdLink->smsStatus, u"FAILED"_s);
    EXPECT_EQ(read.holdLink->status, u"PENDING"_s);
    EXPECT_EQ(read.deposit->creditedAmount, 0.0);
    EXPECT_EQ(read.hold->status, ReservationCardHoldStatus::active);

    // Equality after the round trip shows that toJson drops nothing that the comparison looks at.
    // The hash has to agree with it, since equal records must hash alike to work as keys in Qt's
    // hashed containers.
    const Reservation again = Reservation::fromJson(read.toJson());
    EXPECT_EQ(again, read);
    EXPECT_EQ(qHash(again), qHash(read));
    // The sample sends 19 top-level keys and 39 are written, so fields without a value get a key
    // too. Adding a field to toJson changes this number.
    EXPECT_EQ(read.toJson().view().keys().size(), 39);
}

TEST(ReservationRecords, TextFormMasksTheLinkTokenAndPhones) {
    QJsonObject json = reservationJson();
    json["hold_link"] = holdLinkJson();
    const Reservation read = readReservation(json);
    const QString text = read.toString();
    // The streamed text is printed on failure, which helps to see what the masking left in place.
    EXPECT_TRUE(text.startsWith(u"Reservation(id: r1"_s)) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"tok_SECRET123"_s));
    EXPECT_FALSE(text.contains(u"0612345678"_s));
    EXPECT_FALSE(text.contains(u"+33612345678"_s));
    // The link masks its own token, so printing it outside its booking hides the token as well.
    EXPECT_FALSE(read.holdLink->toString().contains(u"tok_SECRET123"_s));
    // The mask keeps the first three characters and the last two: +33612345678 has 12, so seven
    // become stars.
    EXPECT_TRUE(read.holdLink->toString().contains(u"+33*******78"_s));
    // The record itself keeps the link for the copy button.
    EXPECT_TRUE(read.holdLink->url->contains(u"tok_SECRET123"_s));
}

TEST(ReservationRecords, DayListReadsItsDayAsLocalMidnight) {
    const QJsonObject json{{"items", QJsonArray{reservationJson()}},
                           {"total", 1},
                           {"offset", 0},
                           {"limit", 200},
                           {"date", "2026-07-14"}};
    const ReservationList list = ReservationList::fromJson(toOurJson(json));
    EXPECT_EQ(list.items.size(), 1);
    // A date without a time becomes midnight in local time, not in UTC, so it stays on the same
    // calendar day as the local booking times.
    EXPECT_EQ(list.date, QDateTime(QDate(2026, 7, 14), QTime(0, 0), Qt::LocalTime));
    // The list's text form must not bring back the phone numbers that the bookings mask.
    EXPECT_FALSE(list.toString().contains(u"0612345678"_s));
    // Unlike the tables of a booking, the items are required: a list without them throws and
    // doesn't pass for an empty day.
    QJsonObject noItems = json;
    noItems.remove("items");
    EXPECT_THROW(ReservationList::fromJson(toOurJson(noItems)), JsonReadError);
}

TEST(AvailabilityRecords, OptionalPartsAndStrictStates) {
    const QJsonObject day{
        {"date", "2026-07-14"},
        {"party_size", 4},
        {"duration_minutes", 90},
        {"table_inventory_mode", true},
        {"slots", QJsonArray{QJsonObject{{"slot_at", "2026-07-14T17:30:00Z"},
                                         {"status", "DISPO_TABLE"},
                                         {"remaining_covers", 12},
                                         {"best_unit", QJsonValue::Null},
                                         {"reason", QJsonValue::Null}},
                             QJsonObject{{"slot_at", "2026-07-14T18:00:00Z"},
                                         {"status", "WAITING"},
                                         {"remaining_covers", 0},
                                         {"best_unit", QJsonObject{{"table_ids", QJsonArray{"t1", "t2"}},
                                                                   {"label", "T1 + T2"},
                                                                   {"capacity", 6},
                                                                   {"waste", 2},
                                                                   {"is_combo", true}}}}}}};
    // The first slot sends null for its unit and reason, the second leaves the reason out and
    // sends a full unit. WAITING is no known slot state and reads as unknown without failing the
    // day.
    const DayAvailability read = DayAvailability::fromJson(toOurJson(day));
    ASSERT_EQ(read.slots.size(), 2);
    EXPECT_FALSE(read.slots[0].bestUnit);
    EXPECT_FALSE(read.slots[0].reason);
    EXPECT_EQ(read.slots[1].status, ReservationSlotStatus::unknown);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(read.slots[1].bestUnit->tableIds, (QStringList{u"t1"_s, u"t2"_s}));
    EXPECT_EQ(DayAvailability::fromJson(read.toJson()), read);

    // This table has neither numero nor etage, which stay empty, but it does have free, which is
    // required.
    QJsonObject tableState{{"table_id", "t1"}, {"nb_places", 4}, {"free", true}};
    const QJsonObject slot{{"slot_at", "2026-07-14T17:30:00Z"},
                           {"party_size", 4},
                           {"duration_minutes", 90},
                           {"suggestions", QJsonArray{}},
                           {"tables_state", QJsonArray{tableState}}};
    const SlotSuggestions suggestions = SlotSuggestions::fromJson(toOurJson(slot));
    EXPECT_TRUE(suggestions.suggestions.isEmpty());
    EXPECT_FALSE(suggestions.tablesState[0].numero);
    EXPECT_FALSE(suggestions.tablesState[0].etage);
    // The slot above holds its own copy of the table, so removing the key here changes nothing
    // there, and the array has to be built again.
    tableState.remove("free");
    QJsonObject broken = slot;
    broken["tables_state"] = QJsonArray{tableState};
    EXPECT_THROW(SlotSuggestions::fromJson(toOurJson(broken)), JsonReadError);
}

TEST(CombinationRecords, TablesAreRequiredAndNullNumbersKeepTheirPlace) {
    QJsonObject combination{{"id", "c1"},
                            {"id_resto", "resto1"},
                            {"name", "T1 + T2"},
                            {"cap_min", 5},
                            {"cap_max", 6},
                            {"is_active", true},
                            {"tables", QJsonArray{tableRefJson(u"t1"_s, 1, 2), tableRefJson(u"t2"_s, 2, 4)}},
                            {"created_at", "2026-07-10T10:00:00Z"},
                            {"updated_at", "2026-07-10T10:00:00Z"}};
    const TableCombination read = TableCombination::fromJson(toOurJson(combination));
    // withActive returns a changed copy and leaves the record alone, so the next line can still
    // compare against the active original.
    EXPECT_FALSE(read.withActive(false).isActive);
    EXPECT_EQ(read.withActive(true), read);
    combination.remove("tables");
    EXPECT_THROW(TableCombination::fromJson(toOurJson(combination)), JsonReadError);

    const QJsonObject suggestion{{"table_ids", QJsonArray{"t1", "t2", "t3"}},
                                 {"numeros", QJsonArray{1, QJsonValue::Null, 3}},
                                 {"cap_min_prop", 6},
                                 {"cap_max_prop", 8},
                                 {"distance", 1.5}};
    // The null number must keep its place, because numeros and table_ids are matched by index:
    // dropped, it would leave two entries and give t2 the number 3.
    const TableCombinationSuggestion proposed = TableCombinationSuggestion::fromJson(toOurJson(suggestion));
    ASSERT_EQ(proposed.numeros.size(), 3);
    EXPECT_FALSE(proposed.numeros[1]);
    EXPECT_EQ(proposed.numeros[2], 3);
    EXPECT_EQ(TableCombinationSuggestion::fromJson(proposed.toJson()), proposed);
}

}  // namespace
}  // namespace tavik::reservations
