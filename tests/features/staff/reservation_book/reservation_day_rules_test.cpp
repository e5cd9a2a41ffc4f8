// The reservation book's day rules: the search on the device, the figures, the late rule, the
// filter, and the sentences of the table-served dialogs.

#include "features/staff/reservations/state/reservation_kpis.h"
#include "features/staff/reservations/state/reservations_filter_state.h"
#include "features/staff/reservations/utils/no_show_dialog_texts.h"
#include "reservation_day_sample.h"

#include <gtest/gtest.h>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// The text is trimmed and compared without regard to case, and a match may begin inside a value:
// "0318-04" is found in the middle of RES-20260318-042.
TEST(ReservationSearch, NarrowsOnNameReferenceAndPhoneAsOnePiece) {
    Reservation dupont = sampleDayReservation(u"1"_s, ReservationStatus::confirmed);
    dupont.customerName = u"Dupont"_s;
    dupont.reference = u"RES-20260318-042"_s;
    // Dupont keeps the sample's number +33612345678, which parts from this one after "+3361", so
    // the search "+3361122" can keep just the second booking.
    Reservation helene = sampleDayReservation(u"2"_s, ReservationStatus::confirmed);
    helene.customerName = u"Hélène Martin"_s;
    helene.customerPhone = u"+33611223344"_s;
    const QList<Reservation> day{dupont, helene};
    struct Case {
        QString search;
        QStringList kept;
    } cases[] = {
        {u"  DUP "_s, {u"1"_s}},
        {u"0318-04"_s, {u"1"_s}},
        {u"+3361122"_s, {u"2"_s}},
        {u"0611223344"_s, {}},  // the national form of an international number
        {u"helene"_s, {}},      // no accent folding
        {u"hélène"_s, {u"2"_s}},
        {u"dupont res-2026"_s, {u"1"_s}},  // across the one blank between name and reference
        {u"   "_s, {u"1"_s, u"2"_s}},
        {QString(), {u"1"_s, u"2"_s}},
    };
    // The ids are gathered in the order the search returns them, so a case also fails if the
    // bookings come back rearranged.
    for (const Case& k : cases) {
        QStringList kept;
        for (const Reservation& r : applyReservationSearch(day, k.search)) {
            kept.append(r.id);
        }
        EXPECT_EQ(kept, k.kept) << k.search.toStdString();
    }
}

TEST(ReservationKpis, CountTheDayAsTheServerFilteredIt) {
    const QDateTime at20 = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
    ReservationCardHold hold;
    hold.status = ReservationCardHoldStatus::active;
    hold.consentTextVersion = u"2026-09-v3"_s;
    Reservation noShow = sampleDayReservation(u"n"_s, ReservationStatus::noShow, at20);
    noShow.hold = hold;
    const QList<Reservation> all{
        sampleDayReservation(u"a"_s, ReservationStatus::pendingApproval),
        sampleDayReservation(u"b"_s, ReservationStatus::pendingApproval),
        sampleDayReservation(u"c"_s, ReservationStatus::confirmed, at20),
        sampleDayReservation(u"d"_s, ReservationStatus::confirmed, at20.addSecs(3600)),
        sampleDayReservation(u"e"_s, ReservationStatus::arrived, at20),
        noShow};
    // At 20:15 booking c, due at 20:00, has reached the 15 minutes exactly, while d, due at 21:00,
    // is still ahead. The arrived booking and the no-show were due at 20:00 too, so a rule that
    // looked at the time alone would count more than one late booking.
    const QDateTime now = at20.addSecs(15 * 60);
    // The figures are counted over the list handed in: six bookings give a last figure of 6, and
    // the first two alone give 2, with the two pending approvals as the second figure both times.
    EXPECT_EQ(computeReservationKpis(all, 15, now), (ReservationKpis{1, 2, 1, 2, 1, 6}));
    // With the status filter on "À valider" the server sends those two only.
    EXPECT_EQ(computeReservationKpis(all.mid(0, 2), 15, now), (ReservationKpis{0, 2, 0, 0, 0, 2}));
}

TEST(ReservationLate, FromTheDelayInclusiveAndThirtyMinutesWithoutRules) {
    const QDateTime at20 = QDateTime(QDate(2026, 3, 18), QTime(20, 0));
    const Reservation confirmed = sampleDayReservation(u"c"_s, ReservationStatus::confirmed, at20);
    // The limit itself is already late: with 15 minutes, 20:14:59 is not late and 20:15:00 is.
    // Without a delay the same edge lies at 20:30:00.
    EXPECT_FALSE(isReservationLate(15, at20.addSecs(14 * 60 + 59), confirmed));
    EXPECT_TRUE(isReservationLate(15, at20.addSecs(15 * 60), confirmed));
    EXPECT_FALSE(isReservationLate(std::nullopt, at20.addSecs(29 * 60 + 59), confirmed));
    EXPECT_TRUE(isReservationLate(std::nullopt, at20.addSecs(30 * 60), confirmed));
    // With a delay of 0 and an hour gone by, the time alone would make these bookings late, so the
    // false answer comes from their status.
    EXPECT_FALSE(isReservationLate(0, at20.addSecs(3600),
                                   sampleDayReservation(u"a"_s, ReservationStatus::arrived, at20)));
    EXPECT_FALSE(isReservationLate(0, at20.addSecs(3600),
                                   sampleDayReservation(u"h"_s, ReservationStatus::honored, at20)));
}

TEST(NoShowDialogTexts, TablesOpeningAndPaidOrders) {
    const QDateTime opened = QDateTime(QDate(2026, 3, 18), QTime(20, 5));
    const auto open = noShowTableServedTexts({u"4"_s, u"5"_s, u"7"_s}, opened, false, std::nullopt, {});
    EXPECT_EQ(open.title, u"Une commande est ouverte sur cette table"_s);
    EXPECT_TRUE(
        open.sentence.startsWith(u"Une commande a été ouverte sur les tables 4, 5 et 7 à 20 h 05."_s));
    // Without tables or an opening time the sentence drops both parts and says "cette table". The
    // blank after the full stop belongs to the expected text, since another sentence follows.
    EXPECT_TRUE(noShowTableServedTexts({}, std::nullopt, false, std::nullopt, {})
                    .sentence.startsWith(u"Une commande a été ouverte sur cette table. "_s));
    // 20:05 plus 35 and 65 minutes gives 20:40 and 21:10, three times joined by a comma and a last
    // "et".
    const QList<QDateTime> paid{opened, opened.addSecs(35 * 60), opened.addSecs(65 * 60)};
    EXPECT_EQ(heuresTableServie(paid), u"à 20 h 05, à 20 h 40 et à 21 h 10"_s);
    // The fourth argument, 20:05 plus an hour, is the arrival time of 21:05 that the notice about
    // the open order quotes below.
    const auto closed = noShowTableServedTexts({u"4"_s}, opened, true, opened.addSecs(3600), paid);
    EXPECT_EQ(closed.title, u"Des commandes ont été réglées sur cette table"_s);
    EXPECT_TRUE(closed.sentence.contains(u"(à 20 h 05, à 20 h 40 et à 21 h 10)"_s));
    // The next line dereferences the optional, so the test has to stop here when there is no
    // notice.
    ASSERT_TRUE(closed.openOrderNotice.has_value());
    EXPECT_TRUE(closed.openOrderNotice->contains(u"sur la table 4 (arrivée à 21 h 05)"_s));

    // An empty table list makes the sentence speak of the booking's own table instead of a number.
    const auto late = holdChargeTableServedTexts({}, opened, {}, false);
    EXPECT_EQ(late.title, u"Une commande a été réglée après l'absence"_s);
    EXPECT_TRUE(
        late.sentence.contains(u"la table de cette réservation à 20 h 05, après le marquage de l'absence"_s));
    EXPECT_TRUE(late.sentence.contains(u"arrivé en retard, ne le débitez pas"_s));
}

}  // namespace
}  // namespace tavik::reservations
