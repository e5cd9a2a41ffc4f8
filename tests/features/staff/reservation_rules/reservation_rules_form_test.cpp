// The booking rules form, its checks and texts, and the labels of the combination screens.

#include "core/api/app_exception.h"
#include "features/staff/reservations/config/state/reservation_config_form.h"
#include "features/staff/reservations/config/utils/combination_table_choice.h"
#include "features/staff/reservations/config/utils/reservation_config_errors.h"
#include "features/staff/reservations/config/utils/reservation_rules_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;

// Baseline record that the form cases edit. On its own it passes the save checks: the duration
// thresholds climb from 2 to 6, the no-show delay of 20 is above the 15 minutes a hold requires,
// and the late cancellation charge has the hold it depends on. No hold amount is set here, so the
// 15.0 expected by the amount test comes from a default outside this function. Changing a value
// here shifts the expected diffs and refusals below.
ReservationConfig storedRules() {
    ReservationConfig c;
    c.idResto = u"r1"_s;
    c.enabled = true;
    c.validationMode = ReservationValidationMode::autoConfirm;
    c.minPartySize = 1;
    c.maxPartySize = 12;
    c.leadTimeMinutes = 30;
    c.horizonDays = 60;
    c.slotIntervalMinutes = 30;
    // Both windows share weekday 0, so swapping them changes nothing but their order, which the
    // diff must still report.
    c.serviceWindows = {{0, u"12:00"_s, u"14:00"_s}, {0, u"19:00"_s, u"22:00"_s}};
    c.defaultSeatingDurationMinutes = 90;
    c.noShowDelayMinutes = 20;
    c.autoConfirmMaxPartySize = 6;
    // Kept with seconds, so that picking the same text again gives an empty diff.
    c.sameDayCutoffTime = u"21:30:00"_s;
    c.cancellationPolicyText = u"Gratuit 24 h avant."_s;
    c.durationRules = QList<ReservationDurationRule>{{2, 75}, {6, 90}};
    c.maxCoversPerSlot = 20;
    c.holdEnabled = true;
    c.lateCancelChargeEnabled = true;
    return c;
}

// Returns a new form on each call, so the edits of one case cannot reach the next. The record
// passed to hydrate is the one later diffs are measured against.
ReservationConfigForm filled(const ReservationConfig& record = storedRules()) {
    ReservationConfigForm form;
    form.hydrate(record);
    return form;
}

// Compares the serialized bytes, so the key order counts as well as the values. A cleared or
// unreadable required number, such as the slot interval, falls back to the stored value and sends
// nothing. A cleared optional setting sends an explicit null, because leaving the key out would
// mean no change.
TEST(ReservationConfigForm, DiffHoldsOnlyTheChangedKeysInTheServersOrder) {
    struct Case {
        const char* what;
        std::function<void(ReservationConfigForm&)> edit;
        QByteArray body;
    };
    const QList<Case> cases{
        {"nothing", [](ReservationConfigForm&) {}, "{}"},
        {"cleared numeric field counts as stored",
         [](auto& f) { f.setText(ConfigText::slotInterval, u""_s); }, "{}"},
        {"text that does not read", [](auto& f) { f.setText(ConfigText::horizonDays, u"abc"_s); }, "{}"},
        {"auto-confirm cleared", [](auto& f) { f.setText(ConfigText::autoConfirmMax, u" "_s); },
         R"({"auto_confirm_max_party_size":null})"},
        {"cap switch off", [](auto& f) { f.choices().maxCoversEnabled = false; },
         R"({"max_covers_per_slot":null})"},
        {"every rule removed", [](auto& f) { f.choices().durationRules.clear(); },
         R"({"duration_rules":null})"},
        {"blank cancellation text", [](auto& f) { f.setText(ConfigText::cancellationPolicy, u"   "_s); },
         R"({"cancellation_policy_text":null})"},
        {"cancellation text trimmed",
         [](auto& f) { f.setText(ConfigText::cancellationPolicy, u"  Sans frais.  "_s); },
         R"({"cancellation_policy_text":"Sans frais."})"},
        {"two windows swapped", [](auto& f) { f.choices().serviceWindows.swapItemsAt(0, 1); },
         R"({"service_windows":[{"weekday":0,"start":"19:00","end":"22:00"},{"weekday":0,"start":"12:00","end":"14:00"}]})"},
        {"same cut-off picked again", [](auto& f) { f.choices().sameDayCutoff = u"21:30:00"_s; }, "{}"},
        {"cut-off cleared", [](auto& f) { f.choices().sameDayCutoff.reset(); },
         R"({"same_day_cutoff_time":null})"},
        {"several in table order",
         [](auto& f) {
             // The edits are deliberately made in another order than the expected body. The online
             // assignment is set first here and comes last in the JSON, which shows that buildDiff
             // orders the keys itself and does not follow the edits.
             f.choices().autoAssignOnline = true;
             f.setText(ConfigText::noShowDelay, u"25"_s);
             f.choices().enabled = false;
             f.setText(ConfigText::slotInterval, u"15"_s);
             f.choices().validationMode = ReservationValidationMode::manual;
         },
         R"({"enabled":false,"slot_interval_minutes":15,"validation_mode":"MANUAL","no_show_delay_minutes":25,"auto_assign_online":true})"},
        {"amount with a comma", [](auto& f) { f.setText(ConfigText::holdAmount, u"12,5"_s); },
         R"({"hold_amount":12.5})"},
    };
    for (const Case& c : cases) {
        ReservationConfigForm form = filled();
        c.edit(form);
        EXPECT_EQ(form.buildDiff().toBytes(), c.body) << c.what;
        // The dirty flag must agree with the diff: an edit that ends up equal to the stored value,
        // or that cannot be read, leaves the form unmodified.
        EXPECT_EQ(form.isDirty(), c.body != "{}") << c.what;
    }
}

// The cut-off is compared as text and not as a time of day. With "21:30" stored and "21:30:00"
// picked, both name the same minute, yet the key is sent.
TEST(ReservationConfigForm, CutOffWrittenWithSecondsDiffersFromAStoredShortOne) {
    ReservationConfig record = storedRules();
    record.sameDayCutoffTime = u"21:30"_s;
    ReservationConfigForm form = filled(record);
    form.choices().sameDayCutoff = u"21:30:00"_s;
    EXPECT_EQ(form.buildDiff().toBytes(), QByteArray(R"({"same_day_cutoff_time":"21:30:00"})"));
    // Display drops the seconds and pads the hour, so "9:30" becomes "09:30". Text that is not a
    // time gets the same label as no cut-off at all.
    EXPECT_EQ(displayCutoff(u"21:30:00"_s), u"21:30"_s);
    EXPECT_EQ(displayCutoff(u"9:30"_s), u"09:30"_s);
    EXPECT_EQ(displayCutoff(u"soir"_s), u"Aucune limite"_s);
    EXPECT_EQ(displayCutoff(std::nullopt), u"Aucune limite"_s);
}

// Words such as "nan" and "inf" can be read as floating-point values, and 1e999 is too large for a
// double, so a check that merely asks whether the text parses would not be enough. Each of these
// texts, and the empty one, must leave the amount at 15.0 and the diff empty.
TEST(ReservationConfigForm, AnAmountThatIsNoNumberKeepsTheStoredOne) {
    for (const QString& text : {u"nan"_s, u"inf"_s, u"-Infinity"_s, u"1e999"_s, u"douze"_s, u""_s}) {
        ReservationConfigForm form = filled();
        form.setText(ConfigText::holdAmount, text);
        EXPECT_DOUBLE_EQ(form.currentHoldAmount(), 15.0) << text.toStdString();
        EXPECT_EQ(form.buildDiff().toBytes(), QByteArray("{}")) << text.toStdString();
    }
    // Whole amounts lose their decimals and others are written with a point, even though the field
    // also accepts a comma on input.
    EXPECT_EQ(ReservationConfigForm::formatAmount(15.0), u"15"_s);
    EXPECT_EQ(ReservationConfigForm::formatAmount(12.5), u"12.5"_s);
}

// Each block breaks one rule on an otherwise valid form, so the title shows which check answered.
// The refusal is an optional, hence the ASSERT_TRUE before each dereference: without it a missing
// refusal would be undefined behaviour instead of a test failure.
TEST(ReservationConfigForm, SaveRefusalsComeInTheirOrder) {
    ReservationConfig badRules = storedRules();
    badRules.durationRules = QList<ReservationDurationRule>{{4, 90}, {2, 60}};
    // Stored bad rules left untouched do not block.
    EXPECT_FALSE(filled(badRules).saveRefusal());
    ReservationConfigForm touched = filled(badRules);
    // The added rule is fine in itself, since 8 is above 2. It makes the list differ from the
    // stored one, which brings the whole list under the check, and the old step from 4 down to 2
    // is then refused.
    touched.choices().durationRules.append({8, 120});
    ASSERT_TRUE(touched.saveRefusal());
    EXPECT_EQ(touched.saveRefusal()->title, u"Règles de durée invalides"_s);
    EXPECT_EQ(touched.saveRefusal()->message,
              u"Les seuils de couverts doivent être strictement croissants (ex. 2, 4, 6…)."_s);

    ReservationConfigForm delay = filled();
    // 10 is under the 15 minute minimum, which applies here because the baseline has the hold
    // enabled.
    delay.setText(ConfigText::noShowDelay, u"10"_s);
    ASSERT_TRUE(delay.saveRefusal());
    EXPECT_EQ(delay.saveRefusal()->title, u"Délai de sécurité trop court"_s);
    EXPECT_EQ(
        delay.saveRefusal()->message,
        u"Avec une empreinte bancaire, le délai avant de pouvoir marquer une absence doit être d'au moins "
        u"15 minutes (actuellement 10). Corrigez-le dans « No-show & conditions »."_s);

    ReservationConfigForm lateCancel = filled();
    // The baseline still has the late cancellation charge on, and that charge cannot stand without
    // a hold.
    lateCancel.choices().holdEnabled = false;
    ASSERT_TRUE(lateCancel.saveRefusal());
    EXPECT_EQ(lateCancel.saveRefusal()->title, u"Conditions d'annulation impossibles"_s);
    // Switching the charge off with the hold mends it.
    lateCancel.choices().lateCancelChargeEnabled = false;
    EXPECT_FALSE(lateCancel.saveRefusal());
    // Both switches appear in the diff, as each now differs from the stored true.
    EXPECT_EQ(lateCancel.buildDiff().toBytes(),
              QByteArray(R"({"hold_enabled":false,"late_cancel_charge_enabled":false})"));
}

// An empty list is valid. Otherwise a threshold must be at least 1, a duration must lie within 15
// to 600 minutes, and thresholds must strictly increase, so 6 followed by 4 is refused even with
// equal durations.
TEST(ReservationConfigForm, DurationRuleChecks) {
    struct Case {
        QList<ReservationDurationRule> rules;
        std::optional<QString> error;
    };
    const QList<Case> cases{
        {{}, std::nullopt},
        {{{2, 90}, {4, 105}}, std::nullopt},
        {{{0, 90}}, u"Chaque règle doit viser au moins 1 couvert."_s},
        {{{2, 10}}, u"La durée doit être comprise entre 15 et 600 minutes."_s},
        {{{2, 601}}, u"La durée doit être comprise entre 15 et 600 minutes."_s},
        {{{6, 90}, {4, 90}}, u"Les seuils de couverts doivent être strictement croissants (ex. 2, 4, 6…)."_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(durationRulesError(c.rules), c.error);
    }
    // Takes the raw text of the previous row's two fields, as a user may have left them, and
    // unpacks the proposed rule into a pair that EXPECT_EQ can compare.
    const auto next = [](std::optional<QString> threshold, std::optional<QString> minutes) {
        const ReservationDurationRule rule = nextDurationRule(threshold, minutes);
        return std::pair{rule.maxParty, rule.minutes};
    };
    // With no previous row the proposal is 2 covers and 90 minutes. Otherwise the threshold grows
    // by 2 and the duration by 15, capped at 600: from 10 and 590, the sum 605 becomes 600. A
    // blank duration gives 90 with no step added, and spaces around a number are ignored.
    EXPECT_EQ(next(std::nullopt, std::nullopt), std::pair(2, 90));
    EXPECT_EQ(next(u"2"_s, u"90"_s), std::pair(4, 105));
    EXPECT_EQ(next(u"10"_s, u"590"_s), std::pair(12, 600));
    EXPECT_EQ(next(u" 4 "_s, u""_s), std::pair(6, 90));
    EXPECT_EQ(next(u"4"_s, u"600"_s), std::pair(6, 600));
}

TEST(ReservationRulesTexts, SlugsLinksAndHoldLabels) {
    // Accents are removed and the ligatures Æ and Œ become two letters. Other characters,
    // including ß, turn into a separator; runs of separators collapse into one dash and none is
    // left at the end, as with "Fils !". A name without a usable character gives an empty slug.
    const QList<std::pair<QString, QString>> slugs{
        {u"Chez Ñoño & Fils !"_s, u"chez-nono-fils"_s},
        {u"Bistro 21"_s, u"bistro-21"_s},
        {u"L'Æther"_s, u"l-aether"_s},
        {u"Straße"_s, u"stra-e"_s},
        {u"Le Café de l'Œuf"_s, u"le-cafe-de-l-oeuf"_s},
        {u"東京"_s, u""_s},
    };
    for (const auto& [name, slug] : slugs) {
        EXPECT_EQ(slugifyRestoName(name), slug) << name.toStdString();
    }
    // The id follows a double dash, which a slug cannot contain since its own dashes are single.
    // Without a name the link holds the id alone.
    EXPECT_EQ(reservationPublicLink(u"https://site.test"_s, u"42"_s, u"Le Café de l'Œuf"_s),
              u"https://site.test/reservation/le-cafe-de-l-oeuf--42"_s);
    EXPECT_EQ(reservationPublicLink(u"https://site.test"_s, u"42"_s, std::nullopt),
              u"https://site.test/reservation/42"_s);
    // Hours are used for whole hours only, so 90 stays in minutes, and 2880 minutes read as 48 h
    // because there is no unit above the hour.
    EXPECT_EQ(holdLinkTtlShortLabel(45), u"45 min"_s);
    EXPECT_EQ(holdLinkTtlShortLabel(60), u"1 h"_s);
    EXPECT_EQ(holdLinkTtlShortLabel(90), u"90 min"_s);
    EXPECT_EQ(holdLinkTtlShortLabel(2880), u"48 h"_s);
    EXPECT_EQ(
        holdCancellationRuleSentence(true, 1440),
        u"Une annulation par le client après la limite (24 h avant l'heure réservée) conserve l'empreinte "
        u"et déclenche le débit automatiquement, avec un délai pour y renoncer."_s);
}

TEST(CombinationTableChoice, OffersReservableTablesAndWorksOutCovers) {
    // Builds one place of the floor map. The optional arguments let a case tell an unset flag or
    // number from an explicit false or zero.
    const auto place = [](const QString& id, std::optional<qint64> numero, std::optional<qint64> seats,
                          std::optional<bool> comptoir, std::optional<bool> reservable) {
        exploitation::EmplacementMapWorld p;
        p.id = id;
        p.numero = numero;
        p.nbPlaces = seats;
        p.isComptoir = comptoir;
        p.isReservable = reservable;
        return p;
    };
    // The map mixes the awkward cases: a counter, a table explicitly not reservable, flags left
    // unset, a floor without a number, and a table "tx" with neither number nor seats.
    exploitation::TableMapWorld map;
    map.allEmplacements = {
        exploitation::EtageMapWorld{
            .etage = 0,
            .emplacements = {place(u"t4"_s, 4, 4, false, true), place(u"t7"_s, 7, 2, false, std::nullopt),
                             place(u"k1"_s, std::nullopt, std::nullopt, true, true),
                             place(u"t9"_s, 9, 6, false, false)}},
        exploitation::EtageMapWorld{
            .etage = std::nullopt,
            .emplacements = {place(u"k2"_s, std::nullopt, std::nullopt, true, std::nullopt)}},
        exploitation::EtageMapWorld{
            .etage = 1,
            .emplacements = {place(u"t12"_s, 12, 6, std::nullopt, std::nullopt),
                             place(u"tx"_s, std::nullopt, std::nullopt, false, true)}},
    };
    const QList<SelectableFloor> floors = selectableCombinationFloors(map);
    // Two floors come back out of three. The one without a number, whose single place is a
    // counter, yields no entry, so index 1 is floor 1. ASSERT is needed because the next lines
    // index the list.
    ASSERT_EQ(floors.size(), 2);
    EXPECT_EQ(floors[0].places.size(), 2);
    EXPECT_EQ(floors[1].etage, 1);
    // The maximum is the sum of the seats, 4 + 2 = 6, and the minimum is one more than the largest
    // table seats alone, 4 + 1 = 5. Adding the six-seat t12 gives 7 to 12 by the same rule.
    EXPECT_EQ(combinationCoversOf(map, {u"t4"_s, u"t7"_s}), (CoversRange{5, 6}));
    EXPECT_EQ(combinationCoversOf(map, {u"t4"_s, u"t7"_s, u"t12"_s}), (CoversRange{7, 12}));
    EXPECT_EQ(combinationCoversOf(map, {}), std::nullopt);
    // One id has no seat count and the other is not in the map, so there is nothing to add up and
    // no range, just as for an empty choice.
    EXPECT_EQ(combinationCoversOf(map, {u"tx"_s, u"gone"_s}), std::nullopt);
    // The preview follows the order of selection, not the table numbers, and shows a question mark
    // for a missing number.
    EXPECT_EQ(combinationNamePreview(map, {u"t7"_s, u"t4"_s, u"tx"_s}), u"T7 + T4 + T?"_s);
    EXPECT_EQ(coversRangeLabel(6, 6), u"6 couverts"_s);
    EXPECT_EQ(coversRangeLabel(5, 6), u"5 à 6 couverts"_s);
    EXPECT_EQ(tableNumbersLabel({4, std::nullopt}), u"T4 + T?"_s);
    EXPECT_EQ(reservablePlaceLabel(true, std::nullopt, 2), u"Comptoir N°2"_s);
    EXPECT_EQ(reservablePlaceLabel(false, std::nullopt, std::nullopt), u"Table"_s);
}

// The cases go from the most specific source of text to the least specific. A known code wins over
// the exception's own message, here "x".
TEST(ReservationConfigErrors, CodeThenFieldsThenStatusThenMessage) {
    EXPECT_EQ(reservationConfigErrorMessage(ConflictException(
                  u"x"_s, AppErrorDetails{.code = u"RESERVATION_CONFIG_LATE_CANCEL_DELAY_INVALID"_s})),
              u"Le délai d'annulation gratuite doit être compris entre 15 minutes et 7 jours."_s);
    // Field messages are joined one per line without their field names, and blank ones are
    // skipped. When all of them are blank, the general sentence for an invalid configuration is
    // used instead.
    EXPECT_EQ(reservationConfigErrorMessage(ValidationException(
                  FieldErrors{{u"a"_s, {u" "_s, u"Trop grand"_s}}, {u"b"_s, {u"Négatif"_s}}})),
              u"Trop grand\nNégatif"_s);
    EXPECT_EQ(reservationConfigErrorMessage(ValidationException(FieldErrors{{u"a"_s, {u"  "_s}}})),
              u"Configuration invalide, vérifiez les valeurs saisies."_s);
    EXPECT_EQ(reservationConfigErrorMessage(NotFoundException(u"Not found"_s)),
              u"Configuration de réservation introuvable."_s);
    EXPECT_EQ(reservationConfigErrorMessage(ServerException(u"boom"_s, 503)),
              u"Une erreur serveur est survenue, réessayez dans un moment."_s);
    // Status 418 has no sentence of its own, so the message carried by the exception is shown as
    // it is.
    EXPECT_EQ(reservationConfigErrorMessage(UnknownException(u"Autre chose"_s, 418)), u"Autre chose"_s);
    // The reservable tables screen has its own wording for the same kinds of failure, so the two
    // functions cannot stand in for each other.
    EXPECT_EQ(reservableTablesErrorMessage(ConflictException(u"x"_s)),
              u"Conflit avec l'état actuel des tables. Rafraîchissez et réessayez."_s);
    EXPECT_EQ(reservableTablesErrorMessage(ServerException(u"x"_s, 503)),
              u"Une erreur serveur est survenue. Réessayez dans un moment."_s);
    EXPECT_EQ(reservableTablesErrorMessage(NetworkException(u"x"_s)),
              u"Modification non enregistrée, réessayez."_s);
}

}  // namespace
}  // namespace tavik::reservations
