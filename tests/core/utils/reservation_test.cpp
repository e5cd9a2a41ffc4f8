/*
 * Checks that reservation enumerations survive the trip to their wire text and back, then checks
 * the late cancellation and deposit rules at their limits. The enumeration tests pass a table of
 * rows and the matching parser to one shared template, so a new enumerator needs a row here to be
 * covered. The rule tests use fixed UTC moments and literal amounts, so their inputs do not depend
 * on the clock or the machine's zone.
 */
#include "core/utils/reservation_enums.h"
#include "core/utils/reservation_rules.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

template <typename E>
struct EnumCase {
    E value;
    const char* wire;
    const char* text;
};

// Every value reads from and writes to its wire text, an unknown or differently cased text reads
// as unknown, and the text form names the enumeration.
template <typename E, std::size_t N>
void checkEnum(const EnumCase<E> (&cases)[N], E (*fromWire)(QStringView)) {
    for (const auto& c : cases) {
        const QString wire = QString::fromLatin1(c.wire);
        EXPECT_EQ(fromWire(wire), c.value) << c.wire;
        EXPECT_EQ(toWire(c.value), wire) << c.wire;
        EXPECT_EQ(toString(c.value), QString::fromLatin1(c.text)) << c.wire;
        // Lowering the case must change the text for this to hold, so a wire text needs at least
        // one capital letter. For the UNKNOWN row the parser gives unknown both ways.
        EXPECT_EQ(fromWire(wire.toLower()), E::unknown) << c.wire;
    }
    EXPECT_EQ(fromWire(u"STATE_ADDED_LATER"_s), E::unknown);
    EXPECT_EQ(fromWire(u""_s), E::unknown);
}

// Moments lie in March 2025 and in UTC, so at(12, 18) is 12 March at 18:00 and differences in
// minutes cross no clock change.
QDateTime at(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), Qt::UTC);
}

}  // namespace

TEST(ReservationEnums, WireTexts) {
    using S = ReservationStatus;
    const EnumCase<S> status[] = {
        {S::pendingPayment, "PENDING_PAYMENT", "ReservationStatus.pendingPayment"},
        {S::pendingApproval, "PENDING_APPROVAL", "ReservationStatus.pendingApproval"},
        {S::confirmed, "CONFIRMED", "ReservationStatus.confirmed"},
        {S::arrived, "ARRIVED", "ReservationStatus.arrived"},
        {S::honored, "HONORED", "ReservationStatus.honored"},
        {S::noShow, "NO_SHOW", "ReservationStatus.noShow"},
        {S::cancelled, "CANCELLED", "ReservationStatus.cancelled"},
        {S::rejected, "REJECTED", "ReservationStatus.rejected"},
        {S::pendingCard, "PENDING_CARD", "ReservationStatus.pendingCard"},
        {S::expired, "EXPIRED", "ReservationStatus.expired"},
        {S::unknown, "UNKNOWN", "ReservationStatus.unknown"},
    };
    checkEnum(status, reservationStatusFromWire);

    using P = ReservationPlacementStatus;
    const EnumCase<P> placement[] = {
        {P::unassigned, "UNASSIGNED", "ReservationPlacementStatus.unassigned"},
        {P::assigned, "ASSIGNED", "ReservationPlacementStatus.assigned"},
        {P::unknown, "UNKNOWN", "ReservationPlacementStatus.unknown"},
    };
    checkEnum(placement, reservationPlacementStatusFromWire);

    using DM = ReservationDepositMode;
    const EnumCase<DM> depositMode[] = {
        {DM::perGuest, "PER_GUEST", "ReservationDepositMode.perGuest"},
        {DM::flat, "FLAT", "ReservationDepositMode.flat"},
        {DM::unknown, "UNKNOWN", "ReservationDepositMode.unknown"},
    };
    checkEnum(depositMode, reservationDepositModeFromWire);

    using DS = ReservationDepositStatus;
    const EnumCase<DS> depositStatus[] = {
        {DS::pending, "PENDING", "ReservationDepositStatus.pending"},
        {DS::paid, "PAID", "ReservationDepositStatus.paid"},
        {DS::failed, "FAILED", "ReservationDepositStatus.failed"},
        {DS::expired, "EXPIRED", "ReservationDepositStatus.expired"},
        {DS::toRefund, "TO_REFUND", "ReservationDepositStatus.toRefund"},
        {DS::refunded, "REFUNDED", "ReservationDepositStatus.refunded"},
        {DS::unknown, "UNKNOWN", "ReservationDepositStatus.unknown"},
    };
    checkEnum(depositStatus, reservationDepositStatusFromWire);

    using CH = ReservationCardHoldStatus;
    const EnumCase<CH> cardHold[] = {
        {CH::pendingSetup, "PENDING_SETUP", "ReservationCardHoldStatus.pendingSetup"},
        {CH::active, "ACTIVE", "ReservationCardHoldStatus.active"},
        {CH::released, "RELEASED", "ReservationCardHoldStatus.released"},
        {CH::charged, "CHARGED", "ReservationCardHoldStatus.charged"},
        {CH::chargeFailed, "CHARGE_FAILED", "ReservationCardHoldStatus.chargeFailed"},
        {CH::expired, "EXPIRED", "ReservationCardHoldStatus.expired"},
        {CH::refunded, "REFUNDED", "ReservationCardHoldStatus.refunded"},
        {CH::unknown, "UNKNOWN", "ReservationCardHoldStatus.unknown"},
    };
    checkEnum(cardHold, reservationCardHoldStatusFromWire);

    using HM = ReservationHoldMode;
    const EnumCase<HM> holdMode[] = {
        {HM::perGuest, "PER_GUEST", "ReservationHoldMode.perGuest"},
        {HM::flat, "FLAT", "ReservationHoldMode.flat"},
        {HM::unknown, "UNKNOWN", "ReservationHoldMode.unknown"},
    };
    checkEnum(holdMode, reservationHoldModeFromWire);
}

// Records read these enumerations through the shared reader with the same tables.
TEST(ReservationEnums, ReadFromJson) {
    // One known and one unlisted text. LATER_STATE matches no wire text, so the reader is expected
    // to give the fallback passed as its last argument rather than fail.
    const Json json = Json::parse(R"({"status": "NO_SHOW", "hold": "LATER_STATE"})");
    const JsonReader reader(json);
    EXPECT_EQ(reader.enumValue("status", kReservationStatusWire, ReservationStatus::unknown),
              ReservationStatus::noShow);
    EXPECT_EQ(reader.enumValue("hold", kReservationCardHoldStatusWire, ReservationCardHoldStatus::unknown),
              ReservationCardHoldStatus::unknown);
}

TEST(ReservationRules, LateCancellation) {
    const QDateTime deadline = at(12, 18);
    // Without a deadline no cancellation is late. With one, the comparison is strict: exactly
    // 18:00 is still in time and one millisecond later is late.
    EXPECT_FALSE(isLateCancellationAt(std::nullopt, deadline));
    EXPECT_FALSE(isLateCancellationAt(deadline, deadline));
    EXPECT_FALSE(isLateCancellationAt(deadline, deadline.addMSecs(-1)));
    EXPECT_TRUE(isLateCancellationAt(deadline, deadline.addMSecs(1)));
    // The same instant written in another zone is the same moment.
    EXPECT_FALSE(isLateCancellationAt(deadline, deadline.toTimeZone(QTimeZone("Europe/Paris"))));

    // The delay is in minutes before the reserved moment: 1440 is 24 hours, so 12 March 20:00
    // gives 11 March 20:00, and 0 gives the reserved moment itself.
    EXPECT_EQ(lateCancelDeadline(at(12, 20), 1440), at(11, 20));
    EXPECT_EQ(lateCancelDeadline(at(12, 20), 0), at(12, 20));

    struct Clamp {
        QDateTime serveur;
        QDateTime expected;
    };
    // For a booking on 12 March at 20:00 with a delay of 1440 minutes, the plain deadline is 11
    // March 20:00. At 18:00 on the day, 18:30 replaces it. At 19:45 the extra half hour would
    // reach 20:15, so 20:00 caps it. On 10 March, 18:30 falls before the plain deadline, which
    // stands.
    const Clamp clamps[] = {
        {at(12, 18), at(12, 18, 30)},  // never earlier than 30 minutes after the server time
        {at(12, 19, 45), at(12, 20)},  // never later than the reserved moment
        {at(10, 18), at(11, 20)},      // two days before: the plain deadline
    };
    for (const auto& c : clamps) {
        EXPECT_EQ(lateCancelDeadlineClamped(c.serveur, 1440, at(12, 20)), c.expected)
            << c.serveur.toString().toStdString();
    }
}

TEST(ReservationRules, Wording) {
    struct Label {
        int minutes;
        const char* expected;
    };
    // Whole hours are written in hours, even 1440 as 24 h and not as a day. 90 stays in minutes
    // because it is not a multiple of 60, and so does 0, although it divides by 60.
    const Label labels[] = {{30, "30 min"}, {60, "1 h"},    {90, "90 min"},
                            {120, "2 h"},   {1440, "24 h"}, {0, "0 min"}};
    for (const auto& l : labels) {
        EXPECT_EQ(lateCancelDelayLabel(l.minutes), QString::fromLatin1(l.expected)) << l.minutes;
    }
    // Amounts take a comma and two decimals, so 15.0 is written 15,00, and 120 minutes is worded 2
    // h as in the label.
    EXPECT_EQ(lateCancelClientSentence(120, 15.0),
              u"Annulation gratuite jusqu'à 2 h avant l'heure réservée. Passé ce délai, 15,00 € seront "
              u"prélevés sur "
              u"votre carte."_s);
    EXPECT_EQ(lateCancelDeadlineSentence(u"12/03/2025 à 18h00"_s, 12.5),
              u"Annulation après le 12/03/2025 à 18h00 : 12,50 € seront prélevés sur votre carte."_s);
}

TEST(ReservationRules, DepositDeduction) {
    struct Case {
        double acompte;
        double montant;
        double reste;
        bool deduit;
    };
    // A deposit is deducted only when it is above zero and below the amount, compared in cents. 60
    // or 55.5 against 55.5 therefore leaves the full 55.5. 10.004 rounds to 1000 cents, equal to
    // 10.0, so nothing is deducted; 10.005 must count as 1001, since 1000 would leave 0.01 of the
    // 10.01.
    const Case cases[] = {
        {20, 55.5, 35.5, true},        {60, 55.5, 55.5, false}, {55.5, 55.5, 55.5, false},
        {0, 55.5, 55.5, false},        {-5, 55.5, 55.5, false}, {10.004, 10.0, 10.0, false},
        {0.1, 0.3, 0.2, true},  // in cents: 30 - 10, not 0.3 - 0.1
        {10.005, 10.01, 10.01, false},
    };
    for (const auto& c : cases) {
        // Doubles are compared exactly here, with no tolerance: 0.3 - 0.1 gives
        // 0.19999999999999998 and would fail, while 20 cents divided by 100 gives 0.2.
        EXPECT_EQ(montantAEncaisserApresAcompte(c.acompte, c.montant), c.reste)
            << c.acompte << " / " << c.montant;
        EXPECT_EQ(acompteDeduitDuReglement(c.acompte, c.montant), c.deduit)
            << c.acompte << " / " << c.montant;
    }
}
