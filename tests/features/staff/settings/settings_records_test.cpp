// The settings' pure pieces: the establishment record's reading, the error texts, the SIRET key,
// the transfer ceiling, the deposit rates and the tabs' access.

#include "core/api/app_exception.h"
#include "core/api/error_body.h"
#include "features/staff/settings/data/settings_tabs.h"
#include "features/staff/settings/models/operating_hour.h"
#include "features/staff/settings/models/resto.h"
#include "features/staff/settings/state/settings_tab_access.h"
#include "features/staff/settings/utils/plafond_virement.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/utils/siret_luhn.h"
#include "features/staff/settings/utils/vat_settings_texts.h"
#include "support/settings/settings_screen.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

// Turns JSON bodies and plain values into records, texts and access decisions, and compares each
// result with a fixed expectation. A body built with Qt's JSON classes is written out as compact
// bytes and parsed again, so the readers work on a parsed document rather than on Qt objects. Most
// checks run from local tables whose rows hold an input and its expected outcome, with a trace
// naming the failing row. The tests share no mutable state: each builds its own values, so they
// can run in any order.
Json settingsJsonOf(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A reading failure is not caught here: the exception from fromJson reaches the caller, which lets
// the rejection rows assert on it.
Resto readResto(const QJsonObject& object) {
    return Resto::fromJson(settingsJsonOf(object));
}

TEST(SettingsRestoRecord, ReadsTheWholeRecordAndWritesItBack) {
    // The expectations below depend on the values in the shared fixture body, so changing a field
    // there can break this test and the equality test further down.
    const Resto resto = readResto(test::settingsRestoJson());
    EXPECT_EQ(resto.id, u"r1"_s);
    EXPECT_EQ(resto.codePostal, u"75001"_s);
    EXPECT_FALSE(resto.pathImage.has_value());
    EXPECT_TRUE(resto.clientCancelRequiresValidation);
    EXPECT_FALSE(resto.isNotifyClientBySmsEnabled);
    // The expected instant is built in UTC: built in local time, the comparison would depend on
    // the zone of the machine running the test.
    EXPECT_EQ(resto.createdAt, QDateTime(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(resto.toString().startsWith(u"Resto(id: r1, nom: Le Bistrot des Halles, "_s));
    // The Wi-Fi password is a secret: the text form never shows it.
    EXPECT_FALSE(resto.toString().contains(u"halles2024"_s));
    // The round trip holds only if toJson writes back every field that equality compares, in a
    // form fromJson accepts. A new compared field must therefore be added to both.
    EXPECT_EQ(Resto::fromJson(resto.toJson()), resto);
}

TEST(SettingsRestoRecord, ReadsEachKeyByItsRule) {
    // One row edits the valid body: changes are inserted first, then the removed keys are taken
    // out. When reads is false the row must throw and its check is ignored. An empty check on a
    // readable row asserts only that reading does not throw.
    struct RestoReadCase {
        const char* what;
        QJsonObject changes;
        QStringList removed;
        bool reads;
        std::function<void(const Resto&)> check;
    };
    // The rows separate required keys from optional ones. A missing or null is_open is refused,
    // while a missing or null code_postal gives an empty optional. Wrong types are refused rather
    // than converted: the number 75001 is no postcode and the text "true" is no switch. A
    // fractional fee is cut, not rounded, so 12.9 reads as 12 and not 13. An unknown key is
    // ignored, so a body with extra keys still reads.
    const std::vector<RestoReadCase> cases{
        {"is_open missing", {}, {u"is_open"_s}, false, {}},
        {"is_open null", {{"is_open", QJsonValue::Null}}, {}, false, {}},
        {"created_at not a date", {{"created_at", "hier"}}, {}, false, {}},
        {"code_postal as a number", {{"code_postal", 75001}}, {}, false, {}},
        {"a switch as text", {{"auto_desactivate_stock_if_epuise", "true"}}, {}, false, {}},
        {"nom null", {{"nom", QJsonValue::Null}}, {}, false, {}},
        {"code_postal null",
         {{"code_postal", QJsonValue::Null}},
         {},
         true,
         [](const Resto& r) { EXPECT_FALSE(r.codePostal); }},
        {"code_postal missing",
         {},
         {u"code_postal"_s},
         true,
         [](const Resto& r) { EXPECT_FALSE(r.codePostal); }},
        {"fee 12.9",
         {{"stripe_application_fee_bps", 12.9}},
         {},
         true,
         [](const Resto& r) { EXPECT_EQ(r.stripeApplicationFeeBps, 12); }},
        {"fee 150",
         {{"stripe_application_fee_bps", 150}},
         {},
         true,
         [](const Resto& r) { EXPECT_EQ(r.stripeApplicationFeeBps, 150); }},
        {"fee null",
         {{"stripe_application_fee_bps", QJsonValue::Null}},
         {},
         true,
         [](const Resto& r) { EXPECT_FALSE(r.stripeApplicationFeeBps); }},
        {"onboarding instant",
         {{"stripe_onboarding_completed_at", "2025-09-02T10:00:00Z"}},
         {},
         true,
         [](const Resto& r) {
             // The text read has no fraction of a second, but the text written has three digits of
             // milliseconds. The round trip therefore keeps the instant, not the exact spelling.
             EXPECT_EQ(r.stripeOnboardingCompletedAt, QDateTime(QDate(2025, 9, 2), QTime(10, 0), Qt::UTC));
             EXPECT_EQ(r.toJson()["stripe_onboarding_completed_at"].toString(),
                       u"2025-09-02T10:00:00.000Z"_s);
         }},
        {"onboarding null",
         {{"stripe_onboarding_completed_at", QJsonValue::Null}},
         {},
         true,
         [](const Resto& r) { EXPECT_FALSE(r.stripeOnboardingCompletedAt); }},
        {"an unknown key", {{"futur", 1}}, {}, true, {}},
    };
    for (const RestoReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a new body, so one row's edits cannot leak into the next.
        QJsonObject body = test::settingsRestoJson();
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it) {
            // Inserting under an existing key replaces its value, which is how a valid field
            // becomes null or gets the wrong type.
            body.insert(it.key(), it.value());
        }
        for (const QString& key : c.removed) {
            body.remove(key);
        }
        if (!c.reads) {
            EXPECT_THROW(readResto(body), JsonReadError);
            // A refused body leaves no record to check, and reading it again below would throw
            // outside the expectation.
            continue;
        }
        const Resto resto = readResto(body);
        // Calling an empty std::function throws std::bad_function_call, so rows without a check
        // must be skipped here.
        if (c.check) {
            c.check(resto);
        }
    }
}

TEST(SettingsRestoRecord, EqualBodiesGiveEqualRecordsAndOneFieldMakesThemDiffer) {
    // The two records are parsed separately, so their equality comes from comparing contents.
    const Resto a = readResto(test::settingsRestoJson());
    const Resto b = readResto(test::settingsRestoJson());
    EXPECT_EQ(a, b);
    // Equal records must hash alike or they would break as keys in a QHash or QSet. The opposite
    // is not asserted, since different records may share a hash.
    EXPECT_EQ(qHash(a), qHash(b));
    QJsonObject changed = test::settingsRestoJson();
    // The fixture holds false for this switch, so true is a real change and the only difference
    // between the two bodies.
    changed.insert("is_notify_client_by_sms_enabled", true);
    EXPECT_NE(readResto(changed), a);
}

TEST(SettingsRestoRecord, AnOpeningSlotNeedsItsFiveTexts) {
    const QJsonObject slot{{"id", "h1"},
                           {"resto_id", "r1"},
                           {"day", "MONDAY"},
                           {"open_time", "09:00:00"},
                           {"close_time", "14:00:00"}};
    // The closing time stays text, seconds included; it is not turned into a time value.
    EXPECT_EQ(OperatingHour::fromJson(settingsJsonOf(slot)).closeTime, u"14:00:00"_s);
    // QJsonObject copies are independent once modified, so removing the key here leaves the
    // complete slot untouched.
    QJsonObject missing = slot;
    missing.remove("resto_id");
    EXPECT_THROW(OperatingHour::fromJson(settingsJsonOf(missing)), JsonReadError);
}

TEST(SettingsErrorMessageTable, PicksTheTextByKindAndStatus) {
    // Builds a failed answer with a status and a JSON body, then passes it through
    // mapToAppException, so the table covers the mapping and the choice of text together. The
    // caller owns the returned exception.
    const auto failure = [](int status, const QJsonObject& body) {
        HttpFailure http;
        http.kind = HttpFailureKind::badResponse;
        http.statusCode = status;
        http.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return mapToAppException(http);
    };
    // The unique_ptr makes a row move-only. That is why the vector is filled with push_back: a
    // braced initializer list would have to copy its rows.
    struct ErrorTextCase {
        const char* what;
        std::unique_ptr<AppException> error;
        QString expected;
    };
    std::vector<ErrorTextCase> cases;
    // The validation messages are joined by line breaks in the order received. The middle one
    // holds only spaces and leaves no empty line, so three entries give two lines.
    cases.push_back(
        {"422 with a blank message dropped",
         failure(422,
                 QJsonObject{{"detail",
                              QJsonArray{
                                  QJsonObject{{"loc", QJsonArray{"body", "siret"}}, {"msg", "SIRET inconnu"}},
                                  QJsonObject{{"loc", QJsonArray{"body", "iban"}}, {"msg", "  "}},
                                  QJsonObject{{"loc", QJsonArray{"body", "iban"}}, {"msg", "IBAN invalide"}},
                              }}}),
         u"SIRET inconnu\nIBAN invalide"_s});
    // When every message is blank nothing is left to join, so the general text stands in for an
    // empty error.
    cases.push_back(
        {"422 all blank",
         failure(422, QJsonObject{{"detail",
                                   QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "a"}}, {"msg", " "}}}}}),
         u"Données invalides, veuillez vérifier votre saisie."_s});
    // For 403, as for 404 and 409 below, the server's own detail is replaced by a fixed text:
    // "Non." never reaches the user.
    cases.push_back({"403", failure(403, QJsonObject{{"detail", "Non."}}),
                     u"Vous n'avez pas les droits pour cette action."_s});
    cases.push_back(
        {"404", failure(404, QJsonObject{{"detail", "Pas là."}}), u"Établissement introuvable."_s});
    cases.push_back({"409", failure(409, QJsonObject{{"detail", "Conflit."}}),
                     u"Conflit avec l'état actuel des données."_s});
    // The body carries no detail at all, so this text has to come from the status alone.
    cases.push_back({"503", failure(503, QJsonObject{}),
                     u"Une erreur serveur est survenue, réessayez dans un moment."_s});
    // Unlike the statuses above, a 400 shows the server's detail as it was sent.
    cases.push_back(
        {"400", failure(400, QJsonObject{{"detail", "Requête mal formée."}}), u"Requête mal formée."_s});
    for (const ErrorTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The next line dereferences the pointer, so a null one must stop the test here.
        ASSERT_TRUE(c.error);
        EXPECT_EQ(settingsErrorMessage(*c.error), c.expected);
    }
    // Without an answer there is neither status nor body, and the text is chosen from the failure
    // kind alone.
    HttpFailure noAnswer;
    noAnswer.kind = HttpFailureKind::connectionError;
    EXPECT_EQ(settingsErrorMessage(*mapToAppException(noAnswer)),
              u"Connexion impossible. Vérifiez votre réseau et réessayez."_s);
}

TEST(SiretLuhn, ChecksTheKeyOnTheDigitsAlone) {
    struct SiretCase {
        QString siret;
        std::optional<QString> error;
    };
    const QString wrongKey =
        u"Ce SIRET est invalide : sa clé de contrôle ne correspond pas. Recopiez-le depuis "
        u"votre avis de situation INSEE."_s;
    const QString wrongLength = u"Le SIRET doit contenir exactement 14 chiffres."_s;
    // The key is a Luhn sum: from the left, the first, third and every second digit after are
    // doubled, less 9 when above 9. For 12345678900007 the doubled digits give 2+6+1+5+9 = 23 and
    // the others 2+4+6+8+7 = 27; the total of 50 is a multiple of ten. Ending in 1 gives 44 and
    // fails. The two numbers starting with 356000000 total 35 and 59, yet are accepted, so the
    // plain sum is not demanded of them. A letter among 14 characters gives the length message,
    // and spaces alone give no error.
    const std::vector<SiretCase> cases{
        {u"12345678900007"_s, std::nullopt},
        {u"12345678900001"_s, wrongKey},
        {u"123 456 789 00007"_s, std::nullopt},
        {u"00000000000000"_s, std::nullopt},
        {u"35600000012345"_s, std::nullopt},
        {u"35600000099999"_s, std::nullopt},
        {u"1234567890000"_s, wrongLength},
        {u"1234567890000A"_s, wrongLength},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
    };
    for (const SiretCase& c : cases) {
        SCOPED_TRACE(c.siret.toStdString());
        EXPECT_EQ(erreurSiret(c.siret), c.error);
    }
    // Outer spaces go as well as the grouping ones, leaving the bare 14 digits.
    EXPECT_EQ(normaliserSiret(u" 123 456 789 00007 "_s), u"12345678900007"_s);
    EXPECT_FALSE(siretCleValide(u""_s));
}

TEST(PlafondVirement, ReadsAndWritesTheCeiling) {
    struct PlafondCase {
        QString typed;
        std::optional<double> read;
    };
    // The comma is the decimal mark, and ordinary or no-break spaces may group the digits. A point
    // is refused, so 1,000.50 gives nothing rather than a misread amount, and a comma without
    // digits is no number.
    const std::vector<PlafondCase> cases{
        {u"1 000,50"_s, 1000.5},         {u"1\u00A0000,50"_s, 1000.5},
        {u"1,000.50"_s, std::nullopt},   {u"99 999 999,99"_s, 99999999.99},
        {u"100 000 000"_s, 100000000.0}, {u""_s, std::nullopt},
        {u","_s, std::nullopt},          {u"5000"_s, 5000.0},
    };
    for (const PlafondCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(parsePlafond(c.typed), c.read);
    }
    // Parsing does not enforce the ceiling: 100 000 000 reads normally and must be compared with
    // the maximum separately. These two lines place that maximum at 99 999 999,99 or above, but
    // below 100 000 000.
    EXPECT_LE(*parsePlafond(u"99 999 999,99"_s), kPlafondMaximum);
    EXPECT_GT(*parsePlafond(u"100 000 000"_s), kPlafondMaximum);
    // Whole amounts are written without decimals, others with exactly two, and thousands are not
    // grouped.
    EXPECT_EQ(formatPlafond(5000), u"5000"_s);
    EXPECT_EQ(formatPlafond(1234.5), u"1234,50"_s);
    EXPECT_EQ(formatPlafond(0), u"0"_s);
}

TEST(DepositVatRates, SelectsTheAllowedRateNearestTheStoredOne) {
    const QStringList allowed{u"20"_s, u"10"_s, u"5.5"_s};
    EXPECT_EQ(tauxSelectionne(allowed, 5.5), u"5.5"_s);
    EXPECT_EQ(tauxSelectionne(allowed, 5.50001), u"5.5"_s);
    EXPECT_EQ(tauxSelectionne(allowed, 7), std::nullopt);
    // An allowed rate that is not a number is passed over without stopping the search.
    EXPECT_EQ(tauxSelectionne({u"abc"_s, u"10"_s}, 10), u"10"_s);
    EXPECT_EQ(libelleTaux(u"5.5"_s), u"5,5 %"_s);
    // A whole stored rate is written without a decimal.
    EXPECT_EQ(libelleTauxEnregistre(20.0), u"20 %"_s);
    EXPECT_EQ(libelleTauxEnregistre(2.1), u"2,1 %"_s);
    // One decimal, never two: the stored rate as the read-only view writes it.
    EXPECT_EQ(libelleTauxEnregistre(5.56), u"5,6 %"_s);
    // The decimal is dropped only when the stored rate itself is whole. 5.04 rounds to 5.0 but
    // keeps its zero, unlike 20.0 above.
    EXPECT_EQ(libelleTauxEnregistre(5.04), u"5,0 %"_s);
}

TEST(SettingsTabsCatalogue, MatchesALocationByItsRouteAndSegments) {
    EXPECT_EQ(kSettingsFlatTabs().size(), 11);
    // A location matches its route or anything below it, but only at a segment boundary. congesx
    // begins with the same letters as conges and still does not match.
    EXPECT_TRUE(settingsLocationMatches(u"/staff/parametres/conges/x"_s, u"/staff/parametres/conges"_s));
    EXPECT_FALSE(settingsLocationMatches(u"/staff/parametres/congesx"_s, u"/staff/parametres/conges"_s));
    EXPECT_EQ(resolveActiveSettingsTab(u"/staff/parametres/conges/x"_s).tab.label, u"Congés"_s);
    // A location that matches no tab resolves to the first one instead of to nothing, so callers
    // get a group and a tab in this case too.
    const SettingsActiveTab fallback = resolveActiveSettingsTab(u"/staff/parametres/congesx"_s);
    EXPECT_EQ(fallback.group.title, u"ÉTABLISSEMENT"_s);
    EXPECT_EQ(fallback.tab.label, u"Informations"_s);
}

TEST(SettingsTabsCatalogue, ShowsEachUserTheTabsTheirRoleAndRightsAllow) {
    struct AccessCase {
        const char* who;
        bool owner;
        bool railActive;
        std::optional<PermissionSet> permissions;  // none: still loading
        QStringList visible;
    };
    // The owner rows hold an empty permission set, so the tabs come from the owner flag alone.
    // Supplier transfers also need the rail: turning it off removes that tab from the owner's
    // eleven, and leaves the payer, who holds the right permission, with only the account tab.
    const std::vector<AccessCase> cases{
        {"owner, rail on",
         true,
         true,
         PermissionSet{},
         {u"Informations"_s, u"Légal & fiscal"_s, u"Préférences"_s, u"Congés"_s, u"Conditions client"_s,
          u"Personnalisation"_s, u"Stripe"_s, u"Virements fournisseurs"_s, u"Facturation électronique"_s,
          u"Mon compte"_s, u"Permissions"_s}},
        {"owner, rail off",
         true,
         false,
         PermissionSet{},
         {u"Informations"_s, u"Légal & fiscal"_s, u"Préférences"_s, u"Congés"_s, u"Conditions client"_s,
          u"Personnalisation"_s, u"Stripe"_s, u"Facturation électronique"_s, u"Mon compte"_s,
          u"Permissions"_s}},
        {"waiter", false, true, PermissionSet{}, {u"Mon compte"_s}},
        {"manager with products",
         false,
         true,
         PermissionSet{PermissionCode::productsManage},
         {u"Congés"_s, u"Mon compte"_s}},
        {"payer, rail off",
         false,
         false,
         PermissionSet{PermissionCode::paiementsFournisseurExecute},
         {u"Mon compte"_s}},
        {"payer, rail on",
         false,
         true,
         PermissionSet{PermissionCode::paiementsFournisseurExecute},
         {u"Virements fournisseurs"_s, u"Mon compte"_s}},
        {"rights loading", false, true, std::nullopt, {u"Mon compte"_s}},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.who);
        // hasResto is true in every row, so the table says nothing about a user without an
        // establishment.
        SettingsTabAccessInputs inputs{.owner = c.owner, .hasResto = true, .railActive = c.railActive};
        // The set is copied into the closure. While the rights are loading there is no set and
        // each question is answered with no, so tabs needing a permission stay hidden.
        inputs.holds = [set = c.permissions](PermissionCode code) { return set && set->contains(code); };
        QStringList shown;
        for (const SettingsTabDef& tab : kSettingsFlatTabs()) {
            if (settingsTabVisible(tab.route, inputs)) {
                shown << tab.label;
            }
        }
        // The lists are compared in order, so moving a tab in the catalogue fails this check even
        // if access is unchanged.
        EXPECT_EQ(shown, c.visible);
    }
}

}  // namespace
}  // namespace tavik::settings
