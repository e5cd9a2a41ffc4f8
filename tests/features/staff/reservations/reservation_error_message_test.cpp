// The French sentence of a failed reservation request and the details read from its body.

#include "features/staff/reservations/state/reservation_error_message.h"
#include "core/api/app_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// Builds the error details of a refused request. The status is 409 whatever the exception wrapped
// around it, so a test can set the exception's kind against the code. An empty code becomes no
// code at all.
AppErrorDetails withBody(const QString& code, const QByteArray& body) {
    auto cause = std::make_shared<HttpFailure>();
    cause->kind = HttpFailureKind::badResponse;
    cause->statusCode = 409;
    cause->body = body;
    return {.code = code.isEmpty() ? std::nullopt : std::optional<QString>(code), .cause = cause};
}

TEST(ReservationErrorMessage, KindThenCodeThenStatusThenMessage) {
    // The kind comes first: a network failure keeps its own sentence even when it carries a known
    // code.
    EXPECT_EQ(reservationErrorMessage(
                  NetworkException(std::nullopt, withBody(u"RESERVATION_TABLE_CONFLICT"_s, {}))),
              u"Connexion impossible, vérifiez votre réseau."_s);
    // An exception from outside the app gives the generic sentence, and its English text must not
    // reach the user. The same holds when it arrives as an exception_ptr.
    EXPECT_EQ(reservationErrorMessage(std::runtime_error("boom")), u"Une erreur est survenue, réessayez"_s);
    EXPECT_EQ(reservationErrorMessage(std::make_exception_ptr(std::runtime_error("boom"))),
              u"Une erreur est survenue, réessayez"_s);
    // Without a code the sentence comes from the kind of exception. With a code, the next case,
    // the more precise sentence wins, even though the body is empty.
    EXPECT_EQ(reservationErrorMessage(ConflictException()),
              u"Action impossible dans l'état actuel de la réservation."_s);
    EXPECT_EQ(reservationErrorMessage(
                  ConflictException(std::nullopt, withBody(u"RESERVATION_TABLE_CONFLICT"_s, {}))),
              u"Cette table est déjà réservée sur ce créneau."_s);
    EXPECT_EQ(reservationErrorMessage(ServerException(u"Panne du moteur"_s, 500)), u"Panne du moteur"_s);
    EXPECT_EQ(reservationErrorMessage(ForbiddenException()),
              u"Vous n'avez pas l'autorisation pour cette action."_s);
    EXPECT_EQ(reservationErrorMessage(NotFoundException()), u"Réservation introuvable."_s);
}

TEST(ReservationErrorMessage, TimesAndAmountsFromTheBody) {
    // 12:02:07 UTC is 14:02:07 in Paris in summer.
    const ConflictException cooldown(std::nullopt, withBody(u"RESERVATION_HOLD_LINK_COOLDOWN"_s,
                                                            R"({"retry_at": "2026-07-14T12:02:07Z"})"));
    EXPECT_EQ(reservationErrorMessage(cooldown),
              u"Un SMS vient d'être envoyé pour cette réservation. Nouvel envoi possible à 14:02:07."_s);
    EXPECT_TRUE(reservationHoldLinkRetryAt(cooldown));
    // A date that cannot be parsed drops the exact time and falls back to a general waiting
    // advice, so the sentence stays usable.
    const ConflictException cooldownBadDate(
        std::nullopt, withBody(u"RESERVATION_HOLD_LINK_COOLDOWN"_s, R"({"retry_at": "bientôt"})"));
    EXPECT_TRUE(reservationErrorMessage(cooldownBadDate)
                    .endsWith(u"Patientez deux minutes avant un nouvel envoi."_s));

    const ConflictException early(std::nullopt, withBody(u"RESERVATION_NO_SHOW_TOO_EARLY"_s,
                                                         R"({"available_at": "2026-07-14T18:30:00Z"})"));
    EXPECT_TRUE(reservationErrorMessage(early).endsWith(u"possible à partir de 20 h 30."_s));
    // The sentence shows local time, 18:30 UTC being 20 h 30 in Paris in summer, while the reader
    // returns the instant itself. The reader finds nothing in the cooldown error.
    EXPECT_EQ(reservationNoShowAvailableAt(early), QDateTime(QDate(2026, 7, 14), QTime(18, 30), Qt::UTC));
    EXPECT_FALSE(reservationNoShowAvailableAt(cooldown));

    // The amount is a whole number in the body but is shown with two decimals and a comma.
    const ConflictException mismatch(
        std::nullopt, withBody(u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s, R"({"expected_amount_ttc": 45})"));
    EXPECT_EQ(
        reservationErrorMessage(mismatch),
        u"Le montant de l'empreinte est de 45,00 €. Rouvrez la réservation pour confirmer ce montant."_s);
}

TEST(ReservationErrorMessage, DetailReaders) {
    const ConflictException conflict(
        std::nullopt,
        withBody(u"RESERVATION_TABLE_CONFLICT"_s,
                 R"({"alternatives": ["19:00", 3, "20:00"], "conflicting_table_numeros": [3, "4", 5]})"));
    // List items of the wrong type are skipped without failing the rest: the number 3 among the
    // alternatives and the string "4" among the table numbers.
    const auto details = reservationConflictDetails(conflict);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->alternatives, (QStringList{u"19:00"_s, u"20:00"_s}));
    EXPECT_EQ(details->conflictingTableNumeros, (QList<int>{3, 5}));
    // The body is valid JSON but not an object, so there are no details, even though the code
    // matches.
    EXPECT_FALSE(reservationConflictDetails(
        ConflictException(std::nullopt, withBody(u"RESERVATION_TABLE_CONFLICT"_s, "[1]"))));

    // Each field here mixes good and bad values. "yes" is not a boolean and reads as false; of the
    // three paid orders only the last has an arrival time.
    const ConflictException served(std::nullopt,
                                   withBody(u"RESERVATION_NO_SHOW_TABLE_SERVED"_s,
                                            R"({"arrived_before_no_show": true, "commande_closed": "yes",
                     "paid_commandes": ["x", {"total": 3}, {"arrived_at": "2026-07-14T18:00:00Z"}],
                     "table_numeros": ["4", 5]})"));
    const auto table = reservationTableServedDetails(served);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->arrivedBeforeNoShow);
    EXPECT_FALSE(table->commandeClosed);
    EXPECT_EQ(table->paidCommandesArrivedAt.size(), 1);
    // Table numbers are expected as strings here, so 5 is dropped, the reverse of the conflict
    // details above.
    EXPECT_EQ(table->tableNumeros, QStringList{u"4"_s});
    // The two readers differ by error code: the same body under the other code gives nothing.
    EXPECT_FALSE(reservationTableServedAfterNoShowDetails(served));

    const ConflictException afterNoShow(
        std::nullopt, withBody(u"RESERVATION_HOLD_TABLE_SERVED_AFTER_NO_SHOW"_s, "pas du json"));
    // With the right code, an unreadable body still gives details with default values. The code
    // alone says what happened, unlike the conflict reader, which returns nothing.
    EXPECT_EQ(reservationTableServedAfterNoShowDetails(afterNoShow), ReservationTableServedDetails{});
}

}  // namespace
}  // namespace tavik::reservations
