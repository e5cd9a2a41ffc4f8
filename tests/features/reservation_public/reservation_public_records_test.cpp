/*
 * Checks two layers that need no server: reading JSON into booking records, and the functions that
 * turn a configuration into amounts, decisions and French sentences. Policy tests build their
 * configuration by changing a valid base object and passing it through the reader, so they depend
 * on the reader's defaults as well. Configurations and slots refuse missing or mistyped values,
 * while a hold link falls back for absent members and unreadable amounts. Sentences are compared
 * with literal text, so a change of wording has to be made on both sides.
 */
#include "features/reservation_public/models/reservation_public_records.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavik::reservation_public {
namespace {

using namespace Qt::StringLiterals;

// The smallest configuration these tests read with success. Hold members and the server time are
// left out so that their defaults show, and 2.9 as the smallest party makes truncation visible.
Json resaPubConfigJson() {
    return Json::parse(
        R"({"id_resto":"r1","reservation_enabled":true,"min_party_size":2.9,"max_party_size":10,
        "lead_time_minutes":60,"horizon_days":30,"slot_interval_minutes":30,"deposit_enabled":false,
        "deposit_mode":"PER_GUEST","deposit_amount":0,"currency":"EUR","online_payment_ready":true})");
}

// Gives the base configuration with some members replaced. The six names listed below are the ones
// copied; another key in extra is dropped without a word, so a test that needs to vary one has to
// add it to the list first.
ReservationPublicConfig resaPubConfig(std::string_view extra) {
    Json json = resaPubConfigJson();
    // A string_view need not end in a zero byte, so pointer and length are passed together.
    const Json more = Json::parse(QByteArrayView(extra.data(), static_cast<qsizetype>(extra.size())));
    for (const char* key : {"hold_enabled", "hold_mode", "hold_amount", "hold_min_party_size",
                            "deposit_enabled", "online_payment_ready"}) {
        // Names absent from extra are left alone: they keep the base value, or stay missing and
        // reach the reader's default.
        if (more.contains(key)) {
            json.set(key, more[key].toJson());
        }
    }
    return ReservationPublicConfig::fromJson(json);
}

TEST(ResaPubRecords, ConfigDefaultsAndTruncation) {
    const ReservationPublicConfig config = ReservationPublicConfig::fromJson(resaPubConfigJson());
    // Truncated and not rounded: 2.9 gives 2, where rounding would give 3.
    EXPECT_EQ(config.minPartySize, 2);
    // A missing hold_mode means per guest, while a text that is not recognised, such as WEEKLY
    // below, gives unknown. The two cases have to stay apart.
    EXPECT_EQ(config.holdMode, ReservationHoldMode::perGuest);
    EXPECT_EQ(config.holdMinPartySize, 1);
    // 1440 minutes is 24 hours, used when the configuration does not name a delay.
    EXPECT_EQ(config.lateCancelDelayMinutes, 1440);
    EXPECT_EQ(config.holdAmount, 0);
    EXPECT_FALSE(config.serverTime);
    EXPECT_FALSE(config.holdEnabled);
    EXPECT_EQ(resaPubConfig(R"({"hold_mode":"WEEKLY"})").holdMode, ReservationHoldMode::unknown);
    // The writer gives back what the reader read.
    EXPECT_EQ(ReservationPublicConfig::fromJson(config.toJson()), config);
}

TEST(ResaPubRecords, RequiredKeysFailTheRead) {
    Json missing = resaPubConfigJson();
    missing.remove("currency");
    EXPECT_THROW(ReservationPublicConfig::fromJson(missing), JsonReadError);
    Json wrongType = resaPubConfigJson();
    // hold_amount may be missing, as the defaults test shows, but a value of the wrong type is an
    // error and does not fall back to that default.
    wrongType.set("hold_amount", "beaucoup");
    EXPECT_THROW(ReservationPublicConfig::fromJson(wrongType), JsonReadError);
    // One null entry fails the whole day; the reader does not drop it and return the rest.
    EXPECT_THROW(
        ReservationSlots::fromJson(Json::parse(R"({"date":"2026-03-05","party_size":2,"slots":[null]})")),
        JsonReadError);
    // Availability and seats are valid here, so the unreadable date alone has to cause the
    // failure.
    EXPECT_THROW(
        ReservationSlot::fromJson(Json::parse(R"({"slot_at":"hier","available":true,"remaining_seats":2})")),
        JsonReadError);
    EXPECT_THROW(RestoReservable::fromJson(Json::parse(R"({"id":"r1","nom":"A","adresse":"x"})")),
                 JsonReadError);
}

TEST(ResaPubRecords, BareDateIsLocalMidnightAndStatusEnumsFallBack) {
    const ReservationSlots day = ReservationSlots::fromJson(Json::parse(
        R"({"date":"2026-03-05","party_size":4,"slots":[{"slot_at":"2026-03-05T18:30:00Z","available":false,"remaining_seats":0}]})"));
    // Read as midnight UTC, a date without a time would show as 4 March in a zone behind UTC.
    // Converting to local time before comparing checks the instant, however the record stores it.
    EXPECT_EQ(day.date.toLocalTime().date(), QDate(2026, 3, 5));
    EXPECT_EQ(day.date.toLocalTime().time(), QTime(0, 0));
    ASSERT_EQ(day.slots.size(), 1);
    EXPECT_FALSE(day.slots[0].available);
    const ReservationCreatePublicResponse created = ReservationCreatePublicResponse::fromJson(Json::parse(
        R"({"reservation_id":"x","reference":"R-1","status":"SOMETHING_NEW","requires_payment":false,"client_token":"t"})"));
    // A status added on the server later must not stop the client from reading a booking that was
    // made, so it becomes unknown.
    EXPECT_EQ(created.status, ReservationStatus::unknown);
    EXPECT_FALSE(created.requiresCardHold);
    EXPECT_FALSE(created.toString().contains(u"=t,"));
}

TEST(ResaPubRecords, HoldLinkReadsEverythingLeniently) {
    // An object without members is read without an exception. Statuses become unknown and the
    // counts and total become 0, but the unit amount stays unset, so that "not given" is not taken
    // for a price of 0.
    const ReservationHoldLinkPublic empty = ReservationHoldLinkPublic::fromJson(Json::object());
    EXPECT_EQ(empty.linkStatus, ReservationHoldLinkStatus::unknown);
    EXPECT_EQ(empty.holdMode, ReservationHoldMode::unknown);
    EXPECT_EQ(empty.partySize, 0);
    EXPECT_EQ(empty.amountTtc, 0);
    EXPECT_TRUE(empty.reservationId.isEmpty());
    EXPECT_FALSE(empty.unitAmount);

    // Amounts may come as text with a decimal comma: "12,50" is read as 12.5 and "7,5" as 7.5. The
    // null city inside resto becomes an empty string and does not cost the whole restaurant.
    const ReservationHoldLinkPublic link = ReservationHoldLinkPublic::fromJson(Json::parse(
        R"({"link_status":"CONSUMED","amount_ttc":"12,50","unit_amount":"7,5","resto":{"nom":"Bistrot","ville":null}})"));
    EXPECT_EQ(link.linkStatus, ReservationHoldLinkStatus::consumed);
    EXPECT_EQ(link.amountTtc, 12.5);
    EXPECT_EQ(link.unitAmount, 7.5);
    ASSERT_TRUE(link.resto);
    EXPECT_EQ(link.resto->nom, u"Bistrot"_s);
    EXPECT_EQ(link.resto->ville, QString());
    EXPECT_EQ(ReservationHoldLinkPublic::fromJson(Json::parse(R"({"amount_ttc":"douze"})")).amountTtc, 0);
    // Leniency has limits: a number where text is expected, or a date that cannot be read, still
    // throws, unlike the unreadable amount just above, which gives 0.
    EXPECT_THROW(ReservationHoldLinkPublic::fromJson(Json::parse(R"({"reference":12})")), JsonReadError);
    EXPECT_THROW(ReservationHoldLinkPublic::fromJson(Json::parse(R"({"expires_at":"demain"})")),
                 JsonReadError);
}

TEST(ResaPubRecords, HoldLinkAmountReaders) {
    // The single expected value serves both readers: the nullable one returns it as it is, and the
    // other returns 0 in its place when it is empty.
    struct AmountCase {
        const char* json;
        std::optional<double> nullable;
    };
    const AmountCase cases[] = {
        {"12.5", 12.5},         {"\"12,50\"", 12.5},    {"\"7.25\"", 7.25},  {"\"abc\"", std::nullopt},
        {"true", std::nullopt}, {"null", std::nullopt}, {"{}", std::nullopt}};
    for (const AmountCase& c : cases) {
        const Json value = Json::parse(c.json);
        EXPECT_EQ(holdLinkNullableAmountFromJson(value), c.nullable) << c.json;
        EXPECT_EQ(holdLinkAmountFromJson(value), c.nullable.value_or(0)) << c.json;
    }
    // Looking up a key that is not there has to behave like an explicit null.
    EXPECT_FALSE(holdLinkNullableAmountFromJson(Json::object()["missing"]));
}

TEST(ResaPubPolicy, HoldAmountsAndBreakdown) {
    // No mode is given, so the per-guest default applies: 19.99 × 3 = 59.97. The product is not
    // exact in binary, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(holdAmountFor(resaPubConfig(R"({"hold_amount":19.99})"), 3), 59.97);
    EXPECT_DOUBLE_EQ(holdAmountFor(resaPubConfig(R"({"hold_amount":40,"hold_mode":"FLAT"})"), 8), 40);
    // An unrecognised mode is charged like a flat one: 40 for the table, and not 40 × 8 = 320.
    EXPECT_DOUBLE_EQ(holdAmountFor(resaPubConfig(R"({"hold_amount":40,"hold_mode":"NEW"})"), 8), 40);
    const HoldAmountBreakdown flat =
        holdAmountBreakdownFor(resaPubConfig(R"({"hold_amount":50,"hold_mode":"FLAT"})"), 3);
    // A flat hold has no unit price, and that absence is what leaves the bracket with the
    // multiplication out of the sentence.
    EXPECT_FALSE(flat.unitAmount);
    EXPECT_EQ(holdChargeSentencePartsFrom(flat).after, u" seront prélevés."_s);
    const HoldAmountBreakdown perGuest = holdAmountBreakdownFor(resaPubConfig(R"({"hold_amount":20})"), 3);
    const HoldChargeSentenceParts parts = holdChargeSentencePartsFrom(perGuest);
    // The amount is a part of its own between two pieces of text. Joined in this order they have
    // to give the full sentence, spaces included: 20 × 3 guests = 60,00 €.
    EXPECT_EQ(parts.before + parts.amount + parts.after,
              u"En cas d'absence non annulée, 60,00 € (20,00 € × 3 couverts) seront prélevés."_s);
    // One guest still gets the bracket, with "couvert" in the singular.
    EXPECT_EQ(holdChargeSentencePartsFrom(HoldAmountBreakdown{20, 1, 20}).after,
              u" (20,00 € × 1 couvert) seront prélevés."_s);
    const HoldChargeSentenceParts late =
        holdChargeSentencePartsLateCancelFrom(perGuest, u"vendredi 13 mars à 19 h 05"_s);
    EXPECT_EQ(late.before,
              u"En cas d'absence non annulée ou d'annulation après le vendredi 13 mars à 19 h 05, "_s);
}

TEST(ResaPubPolicy, PaymentBlockedAndRedirect) {
    // Payment is not ready, but neither a deposit nor a hold is enabled, so there is nothing to
    // pay and nothing to block.
    EXPECT_FALSE(onlinePaymentBlockedFor(resaPubConfig(R"({"online_payment_ready":false})"), 4));
    // The threshold is inclusive: with a hold from 6 guests, a party of 5 can book without online
    // payment and a party of 6 cannot.
    const ReservationPublicConfig holdFrom6 =
        resaPubConfig(R"({"hold_enabled":true,"hold_min_party_size":6,"online_payment_ready":false})");
    EXPECT_FALSE(onlinePaymentBlockedFor(holdFrom6, 5));
    EXPECT_TRUE(onlinePaymentBlockedFor(holdFrom6, 6));
    const ReservationPublicConfig deposit =
        resaPubConfig(R"({"deposit_enabled":true,"online_payment_ready":false})");
    // A deposit blocks from the first guest; the smallest party for a hold plays no part in it.
    EXPECT_TRUE(onlinePaymentBlockedFor(deposit, 1));
    EXPECT_FALSE(onlinePaymentBlockedFor(resaPubConfig(R"({"deposit_enabled":true})"), 1));

    EXPECT_FALSE(needsStripeRedirect(std::nullopt, true, false));
    EXPECT_FALSE(needsStripeRedirect(u""_s, true, true));
    // An address alone is not enough: one of the two flags has to be true as well, and either will
    // do.
    EXPECT_FALSE(needsStripeRedirect(u"https://pay"_s, false, false));
    EXPECT_TRUE(needsStripeRedirect(u"https://pay"_s, true, false));
    EXPECT_TRUE(needsStripeRedirect(u"https://pay"_s, false, true));
}

TEST(ResaPubPolicy, CreateErrorsTable) {
    // One error and the reaction expected from the wizard. An empty step means that the customer
    // stays where they are, and refresh asks for the restaurant's rules to be read again.
    struct CreateErrorCase {
        std::exception_ptr error;
        std::optional<int> step;
        bool clear;
        QString message;
        bool refresh;
    };
    const auto conflict = [](std::optional<QString> code) {
        return std::make_exception_ptr(ConflictException(u"x"_s, AppErrorDetails{.code = code}));
    };
    // A known code decides before the exception type does. A conflict without a code means a taken
    // slot and leads to step 1, while one about the hold amount stays in place, withdraws the
    // consent and reloads the rules. A validation error leads to step 2 with or without the e-mail
    // code, but the code changes the message and adds the reload.
    const CreateErrorCase cases[] = {
        {std::make_exception_ptr(NetworkException()), std::nullopt, false,
         u"Connexion impossible. Vérifiez votre réseau et réessayez."_s, false},
        {conflict(u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s), std::nullopt, true,
         u"Le montant de l'empreinte a changé. Vérifiez le nouveau montant, puis validez à nouveau."_s, true},
        {conflict(u"RESERVATION_HOLD_CONSENT_REQUIRED"_s), std::nullopt, true,
         u"Ce restaurant demande désormais une empreinte bancaire. Vérifiez le montant, cochez la case, puis "
         u"validez "
         "à nouveau."_s,
         true},
        {std::make_exception_ptr(
             ValidationException({}, u"x"_s, AppErrorDetails{.code = u"RESERVATION_HOLD_EMAIL_REQUIRED"_s})),
         2, false,
         u"Une adresse e-mail est obligatoire pour enregistrer une empreinte bancaire : elle sert à vous "
         u"envoyer un "
         "reçu en cas de débit."_s,
         true},
        {conflict(u"RESERVATION_HOLD_NOT_AVAILABLE"_s), std::nullopt, false,
         u"L'empreinte bancaire n'est pas disponible pour ce restaurant. Réessayez plus tard."_s, false},
        {conflict(std::nullopt), 1, false, u"Ce créneau n'est plus disponible. Choisissez-en un autre."_s,
         false},
        {std::make_exception_ptr(ValidationException({}, u"x"_s)), 2, false,
         u"Certaines informations sont invalides. Vérifiez votre saisie (nom, e-mail, téléphone)."_s, false},
        {std::make_exception_ptr(ForbiddenException(u"x"_s)), std::nullopt, false,
         u"Réservation indisponible pour ce restaurant."_s, false},
        {std::make_exception_ptr(ServerException(u"x"_s, 500)), std::nullopt, false,
         u"Une erreur est survenue. Réessayez plus tard."_s, false},
        {std::make_exception_ptr(std::runtime_error("x")), std::nullopt, false,
         u"Une erreur est survenue. Réessayez plus tard."_s, false},
    };
    for (const CreateErrorCase& c : cases) {
        const ReservationCreateErrorFeedback got = reservationPublicCreateError(c.error);
        // The expected message is printed on failure because it tells which row of the table went
        // wrong.
        EXPECT_EQ(got.backToStep, c.step) << c.message.toStdString();
        EXPECT_EQ(got.clearHoldConsent, c.clear) << c.message.toStdString();
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.refreshConfig, c.refresh) << c.message.toStdString();
    }
}

TEST(ResaPubPolicy, SentencesAndLabels) {
    const QDateTime saturday(QDate(2026, 3, 14), QTime(19, 5), Qt::LocalTime);
    EXPECT_EQ(holdSlotLabel(saturday), u"samedi 14 mars à 19 h 05"_s);
    // The instant is passed in UTC and has to be worded in local time again. The hour keeps two
    // digits: 9:00 becomes "09 h 00".
    EXPECT_EQ(holdSlotLabel(QDateTime(QDate(2026, 8, 3), QTime(9, 0), Qt::LocalTime).toUTC()),
              u"lundi 3 août à 09 h 00"_s);
    EXPECT_EQ(
        holdConsentLabel(u"Bistrot"_s, u"samedi 14 mars à 19 h 05"_s, 60),
        u"J'autorise Bistrot à enregistrer ma carte et à prélever 60,00 € sur celle-ci uniquement si je ne "
        u"me "
        "présente pas à ma réservation du samedi 14 mars à 19 h 05 sans l'avoir annulée au préalable."_s);
    // Single letters stand for the deadline and the slot, which shows where each argument lands in
    // the sentence.
    EXPECT_EQ(holdConsentLabelLateCancel(u"D"_s, u"Bistrot"_s, u"S"_s, 12.5),
              u"J'autorise Bistrot à enregistrer ma carte et à prélever 12,50 € sur celle-ci uniquement si "
              u"je ne me "
              "présente pas à ma réservation du S ou si je l'annule après le D."_s);
    EXPECT_TRUE(
        holdLegalMentionsLateCancel(u"D"_s).contains(u"Annulation gratuite jusqu'au D depuis le lien"_s));
    EXPECT_EQ(holdLateCancelConfirmCta(15), u"Annuler et accepter le prélèvement de 15,00 €"_s);
    // A registered name made of blanks counts as missing and falls back to the restaurant's name;
    // a real one is trimmed and preferred.
    EXPECT_EQ(reservationDataControllerName(u"Bistrot"_s, u"   "_s), u"Bistrot"_s);
    EXPECT_EQ(reservationDataControllerName(u"Bistrot"_s, u"  SAS Halles "_s), u"SAS Halles"_s);
    EXPECT_EQ(reservationDataControllerName(u"Bistrot"_s), u"Bistrot"_s);
    EXPECT_EQ(reservationConditionsAcceptSentence(u"Bistrot"_s),
              u"En réservant, vous acceptez les conditions de vente et de réservation de Bistrot."_s);
    EXPECT_TRUE(reservationPrivacyNoticePurpose(u"SAS"_s).startsWith(
        u"Les informations de ce formulaire (nom, téléphone, e-mail, message) sont enregistrées par SAS dans"_s));
}

}  // namespace
}  // namespace tavik::reservation_public
