// The publisher back office's operations as pure rules: the creation wizard's checks and the
// server field names it places, the password mask, the health figures, the prospects' handling
// line, the outbox counters and payload text, the team's attempts and form, and the publisher
// information's records.

#include "core/api/app_exception.h"
#include "core/api/interceptors/log_redaction.h"
#include "core/utils/json_reader.h"
#include "features/admin/models/admin_health.h"
#include "features/admin/models/admin_lead.h"
#include "features/admin/models/admin_outbox.h"
#include "features/admin/models/admin_tavik_infos.h"
#include "features/admin/resto_creation/state/resto_creation_controller.h"
#include "features/admin/resto_creation/utils/password_mask.h"
#include "features/admin/state/admin_tavik_infos_save_notifier.h"
#include "features/admin/team/models/admin_team_records.h"
#include "features/admin/team/state/admin_team_actions_notifier.h"

#include <gtest/gtest.h>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;

// Feeds literal inputs to back-office functions and compares exact results, often French texts, so
// rewording a label breaks a test. The tests share no mutable state and run in any order. Where a
// rule has several outcomes, a local case struct and a loop cover them, with the input streamed
// into some failure messages. Records are decoded from JSON literals through json::decode, then
// checked field by field or written back. The function below supplies the restaurant step's
// baseline: name and address are the fields that step needs, so an input with just these two
// yields no error.
WizardRestoInput opsValidResto() {
    WizardRestoInput r;
    r.nom = u"Chez Léa"_s;
    r.adresse = u"3 rue Neuve"_s;
    return r;
}

// Each case changes one field of a valid input, so an error found can come only from that change.
// The size check matters as much as the message: it shows that one bad field does not raise errors
// on others.
TEST(AdminOperationsRules, TheRestaurantStepChecksOnlyWhatIsTyped) {
    struct RestoCheckCase {
        const char* what;
        std::function<void(WizardRestoInput&)> change;
        QString key;  // empty: no error
        QString message;
    };
    // Optional fields are checked only once filled in. Blank text counts as missing for the name,
    // spaces around a postcode are tolerated (" 75011 " passes), and the VAT number may hold up to
    // 20 characters.
    const QList<RestoCheckCase> cases{
        {"blank optionals pass", [](WizardRestoInput&) {}, {}, {}},
        {"name required", [](WizardRestoInput& r) { r.nom = u"  "_s; }, u"nom"_s,
         u"Le nom de l'établissement est requis"_s},
        {"address required", [](WizardRestoInput& r) { r.adresse.clear(); }, u"adresse"_s,
         u"L'adresse est requise"_s},
        {"4-digit postcode", [](WizardRestoInput& r) { r.codePostal = u"7501"_s; }, u"codePostal"_s,
         u"Code postal : 5 chiffres"_s},
        {"5-digit postcode", [](WizardRestoInput& r) { r.codePostal = u" 75011 "_s; }, {}, {}},
        {"13-digit SIRET", [](WizardRestoInput& r) { r.siret = u"1234567890123"_s; }, u"siret"_s,
         u"SIRET : 14 chiffres"_s},
        {"SIREN with a letter", [](WizardRestoInput& r) { r.siren = u"12345678A"_s; }, u"siren"_s,
         u"SIREN : 9 chiffres"_s},
        {"e-mail without domain", [](WizardRestoInput& r) { r.email = u"lea@resto"_s; }, u"email"_s,
         u"Email invalide"_s},
        {"spaced VAT of 17", [](WizardRestoInput& r) { r.tvaIntra = u"FR 12 345 678 901"_s; }, {}, {}},
        {"VAT of 21 once unspaced", [](WizardRestoInput& r) { r.tvaIntra = u"FR 1234567890123456789"_s; },
         u"tvaIntra"_s,
         u"Le n° de TVA ne peut pas dépasser 20 caractères (exemple en France : FR12345678901)."_s},
    };
    // A fresh baseline per case keeps one mutation from leaking into the next.
    for (const RestoCheckCase& c : cases) {
        WizardRestoInput input = opsValidResto();
        c.change(input);
        const QMap<QString, QString> errors = restoInputErrors(input);
        if (c.key.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(errors.size(), 1) << c.what;
            EXPECT_EQ(errors.value(c.key), c.message) << c.what;
        }
    }
    // The owner's form reports its errors together: the blank first name and the incomplete
    // address both appear in one map.
    const QMap<QString, QString> owner = patronInputErrors({u" "_s, u"Roy"_s, u"lea@"_s});
    EXPECT_EQ(owner.value(u"patronFirstName"_s), u"Le prénom est requis"_s);
    EXPECT_EQ(owner.value(u"patronEmail"_s), u"Email invalide"_s);
    // A missing e-mail gets its own message, distinct from the one for a malformed address.
    EXPECT_EQ(patronInputErrors({u"Léa"_s, u"Roy"_s, QString()}).value(u"patronEmail"_s),
              u"L'email du patron est requis"_s);
}

TEST(AdminOperationsRules, ServerFieldNamesLandOnTheFormKeys) {
    // Both sections have an email field, so the prefix decides the key: resto.email becomes email
    // while patron.email becomes patronEmail. Snake case turns into camel case, as in code_postal
    // to codePostal.
    const ValidationException error({{u"resto.code_postal"_s, {u"CP faux"_s}},
                                     {u"patron.first_name"_s, {u"Prénom ?"_s, u"second"_s}},
                                     {u"patron.email"_s, {u"Déjà pris"_s}},
                                     {u"resto.email"_s, {u"Mail resto"_s}},
                                     {u"resto.nom"_s, {}},
                                     {u"mystere"_s, {u"?"_s}}});
    const QMap<QString, QString> mapped = mapRestoCreationValidationErrors(error);
    // Comparing the whole map also proves what is dropped: the second message of a field, a field
    // whose message list is empty, and a name the form does not know.
    EXPECT_EQ(mapped, (QMap<QString, QString>{{u"codePostal"_s, u"CP faux"_s},
                                              {u"patronFirstName"_s, u"Prénom ?"_s},
                                              {u"patronEmail"_s, u"Déjà pris"_s},
                                              {u"email"_s, u"Mail resto"_s}}));
    EXPECT_TRUE(restoStepFormKeys().contains(u"idGroupe"_s));
    // The count pins the set of keys belonging to the restaurant step, so adding or removing a
    // field there means updating this number.
    EXPECT_EQ(restoStepFormKeys().size(), 13);
}

// The mask has one dot per character, clamped to 6 and 16: 4 characters give 6 dots, 12 give 12
// and 30 give 16. Very short and very long passwords therefore do not show their real length.
TEST(AdminOperationsRules, TheTemporaryPasswordMaskKeepsSixToSixteenDots) {
    EXPECT_EQ(maskedTemporaryPassword(u"abcd"_s), QString(6, QChar(0x2022)));
    EXPECT_EQ(maskedTemporaryPassword(u"abcdefghijkl"_s), QString(12, QChar(0x2022)));
    EXPECT_EQ(maskedTemporaryPassword(QString(30, u'x')), QString(16, QChar(0x2022)));
    const CreateRestoWizardResponse answer{u"r"_s, u"p"_s, u"a@b.fr"_s, u"Secret-123"_s};
    // The text form must stay usable in messages, so it keeps the type name but leaves the
    // password out.
    EXPECT_FALSE(answer.toString().contains(u"Secret-123"_s));
    EXPECT_TRUE(answer.toString().startsWith(u"CreateRestoWizardResponse("_s));
    // The request log writes the creation's answer without the password.
    const QByteArray logged = log_redaction::redacted(answer.toJson()).toBytes();
    EXPECT_FALSE(logged.contains("Secret-123"));
    // The e-mail address survives, which shows that redaction targets the password and does not
    // blank the whole answer.
    EXPECT_TRUE(logged.contains("a@b.fr"));
}

TEST(AdminOperationsRules, HealthReadsRatesCronsAndKeepsTheServersZone) {
    // The rate is a fraction shown as a percentage with one decimal and a comma: 0.0123 is 1.23 %,
    // hence 1,2. The 0.0125 case is a tie at 1.25 % and must go up to 1,3.
    EXPECT_EQ(formatErrorRate(0.0123), u"1,2 %"_s);
    EXPECT_EQ(formatErrorRate(0), u"0,0 %"_s);
    EXPECT_EQ(formatErrorRate(0.0125), u"1,3 %"_s);
    // The two null API figures are accepted, so a server that cannot supply them still gives a
    // readable record.
    const AdminHealthResponse health = json::decode<AdminHealthResponse>(
        R"({"snapshot_at":"2026-12-15T10:05:00Z","environment":"prod","app_version":"2.5.0",
        "tickets_signes_24h":812.9,"api_errors_24h":null,"api_error_rate":null,"errors_tracking":true,
        "chaines_integres":41,"chaines_total":42,"crons":[
        {"name":"a","status":"ok","last_run_at":"2026-12-15T09:00:00Z","next_run_at":null},
        {"name":"b","status":"","last_run_at":null,"next_run_at":null},
        {"name":"c","status":"running","last_run_at":null,"next_run_at":"2026-12-15T11:00:00Z"}]})");
    // A fractional count is truncated, not rounded: 812.9 reads as 812.
    EXPECT_EQ(health.ticketsSignes24h, 812);
    // The time is printed as sent, 10:05 UTC, without conversion to the zone of the machine
    // running the test.
    EXPECT_EQ(health.snapshotAt.toString(u"dd/MM/yyyy HH:mm"_s), u"15/12/2026 10:05"_s);
    ASSERT_EQ(health.crons.size(), 3);
    // Of these three statuses only "ok" counts as healthy; an empty status and a job still running
    // do not.
    EXPECT_TRUE(health.crons.at(0).isOk());
    EXPECT_FALSE(health.crons.at(1).isOk());
    EXPECT_FALSE(health.crons.at(2).isOk());
    // Encoding then decoding must give an equal record, so toJson has to write the nulls in a form
    // the reader accepts.
    EXPECT_EQ(json::decode<AdminHealthResponse>(health.toJson().toBytes()), health);
    // A snapshot time alone is not enough: absent required keys make decoding throw instead of
    // defaulting.
    EXPECT_ANY_THROW(json::decode<AdminHealthResponse>(R"({"snapshot_at":"2026-12-15T10:05:00Z"})"));
}

// The line is assembled from whichever parts are present, date first and then name. With neither,
// a handled lead falls back to a plain "Oui".
TEST(AdminOperationsRules, AHandledLeadSaysWhenAndByWhom) {
    AdminLeadRow lead;
    lead.status = u"HANDLED"_s;
    EXPECT_EQ(adminLeadTraitementText(lead), u"Oui"_s);
    lead.handledByName = u"Léa Roy"_s;
    EXPECT_EQ(adminLeadTraitementText(lead), u"par Léa Roy"_s);
    lead.handledAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0));
    EXPECT_EQ(adminLeadTraitementText(lead), u"le 05/03/2026 par Léa Roy"_s);
    lead.handledByName.reset();
    EXPECT_EQ(adminLeadTraitementText(lead), u"le 05/03/2026"_s);

    AdminLeadsFilter filter;
    // Changing the status filter returns to the first page, since an offset of 50 belongs to the
    // previous result list. The with methods return modified copies, so filter itself keeps its
    // defaults for the last check.
    EXPECT_EQ(filter.withOffset(50).withStatut(u"NEW"_s).offset, 0);
    EXPECT_EQ(filter.withOffset(50), filter.withOffset(50));
    EXPECT_FALSE(filter.hasActiveFilters());
}

TEST(AdminOperationsRules, OutboxCountersSourcesAndPayloadText) {
    // The four states hold different numbers, so reading the wrong counter would show up. The last
    // value is the overall total, 3 + 4 + 5 + 6 = 18, returned when no status is selected.
    const AdminOutboxStats stats{3, 4, 5, 6, 18};
    struct OutboxTotalCase {
        std::optional<QString> statut;
        qint64 total;
    };
    for (const OutboxTotalCase& c : QList<OutboxTotalCase>{{u"FAILED"_s, 6},
                                                           {u"PENDING"_s, 3},
                                                           {u"IN_PROGRESS"_s, 4},
                                                           {u"DONE"_s, 5},
                                                           {std::nullopt, 18}}) {
        EXPECT_EQ(adminOutboxTotalFor(stats, c.statut), c.total)
            << c.statut.value_or(u"none"_s).toStdString();
    }
    EXPECT_EQ(libelleSourceOutbox(u"ACHAT"_s), u"Facture d'achat"_s);
    // An unknown source type is shown as received, so a new server value stays visible.
    EXPECT_EQ(libelleSourceOutbox(u"NOUVEAU_TYPE"_s), u"NOUVEAU_TYPE"_s);
    const Json payload = Json::parse(R"({"montant":12.5,"ok":true,"lignes":[1,"a",null],"sub":{"k":"v"}})");
    // Keys and strings lose their quotes, nesting is kept, and keys stay in the order received:
    // montant precedes lignes, which sorting would reverse.
    EXPECT_EQ(outboxPayloadText(payload), u"{montant: 12.5, ok: true, lignes: [1, a, null], sub: {k: v}}"_s);
    const AdminOutboxEntry entry = json::decode<AdminOutboxEntry>(
        R"({"id":"e1","source_type":"ACHAT","source_id":"a1","id_resto":"r1","status":"FAILED",
        "retry_count":2.0,"max_retries":5,"created_at":"2026-12-15T10:05:00Z","payload":null})");
    // A null payload reads as an empty value, and 2.0 is accepted for an integer count.
    EXPECT_EQ(entry.payload.size(), 0);
    EXPECT_FALSE(entry.restoNom.has_value());
    EXPECT_TRUE(entry.toString().startsWith(u"AdminOutboxEntry(id: e1"_s));
}

TEST(AdminOperationsRules, TeamAttemptsCodesAndForm) {
    struct AttemptsCase {
        qint64 attempts;
        QString text;
    };
    // Remaining attempts are 5 minus those used, floored at zero: 7 used gives 0, not -2. French
    // takes the singular for 0 as well as 1.
    for (const AttemptsCase& c : QList<AttemptsCase>{{0, u"5 tentatives restantes"_s},
                                                     {4, u"1 tentative restante"_s},
                                                     {7, u"0 tentative restante"_s}}) {
        AdminAccountRequest request;
        request.attemptsCount = c.attempts;
        EXPECT_EQ(remainingAttemptsText(request.remainingAttempts()), c.text);
    }
    EXPECT_EQ(adminTeamMessageFor(u"ADMIN_TEAM_CODE_INVALID"_s), u"Code incorrect."_s);
    // Without an error code the user still gets a generic message.
    EXPECT_EQ(adminTeamMessageFor(std::nullopt), u"Une erreur est survenue, réessayez."_s);

    struct TeamFormCase {
        AdminAccountForm form;
        QMap<QString, QString> errors;
    };
    // The limits are tested one past the edge: 101 characters for a name limit of 100, 31 for a
    // phone limit of 30. The phone may be empty, and an e-mail domain without a dot is refused.
    const QList<TeamFormCase> cases{
        {{u"Léa"_s, u"Roy"_s, u"lea@tavik.fr"_s, {}}, {}},
        {{{}, {}, {}, {}},
         {{u"firstName"_s, u"Prénom requis"_s},
          {u"lastName"_s, u"Nom requis"_s},
          {u"email"_s, u"Email requis"_s}}},
        {{QString(101, u'a'), u"Roy"_s, u"lea@tavik"_s, QString(31, u'1')},
         {{u"firstName"_s, u"100 caractères maximum"_s},
          {u"email"_s, u"Email invalide"_s},
          {u"phone"_s, u"30 caractères maximum"_s}}},
    };
    for (const TeamFormCase& c : cases) {
        EXPECT_EQ(validateAdminAccountForm(c.form), c.errors);
    }
    // A null list and an absent one both read as empty, so callers can loop without a check.
    const AdminTeamList team = json::decode<AdminTeamList>(R"({"members":null})");
    EXPECT_TRUE(team.members.isEmpty());
    EXPECT_TRUE(team.pendingRequests.isEmpty());
}

TEST(AdminOperationsRules, PublisherInformationReadsDatesAndPlacesServerErrors) {
    const AdminTavikInfos infos = json::decode<AdminTavikInfos>(
        R"({"editeur":{"raison_sociale":" Tavik SAS ","siren":null},"changelog":[
        {"date":"2025-03-15","version":"2.4.0","titre":"T","description":"D"},
        {"date":"2024-11-02T10:00:00Z","version":"2.3.0","titre":"T","description":""}]})");
    // Qt compares null and empty strings as equal, so this holds for either form.
    EXPECT_EQ(infos.editeur.siren, QString());
    EXPECT_EQ(infos.editeur.trimmed().raisonSociale, u"Tavik SAS"_s);
    ASSERT_EQ(infos.changelog.size(), 2);
    // A full timestamp is reduced to its day, so both date forms are accepted.
    EXPECT_EQ(infos.changelog.at(1).date, QDate(2024, 11, 2));
    // The comparison is on text, so key order and the plain date format are part of the contract.
    EXPECT_EQ(QString::fromUtf8(infos.changelog.at(0).toJson().toBytes()),
              uR"({"date":"2025-03-15","version":"2.4.0","titre":"T","description":"D"})"_s);
    // The changelog may be missing but the publisher block may not, even though that block can be
    // empty.
    EXPECT_TRUE(json::decode<AdminTavikInfos>(R"({"editeur":{}})").changelog.isEmpty());
    EXPECT_ANY_THROW(json::decode<AdminTavikInfos>(R"({"changelog":[]})"));

    const ValidationException error({{u"editeur.siren"_s, {u"SIREN faux"_s}},
                                     {u"changelog.0.version"_s, {u"Version ?"_s}},
                                     {u"editeur.raison_sociale"_s, {u"Requis"_s}}});
    // Changelog errors have no key in this map and are left out.
    EXPECT_EQ(mapAdminTavikInfosErrors(error),
              (QMap<QString, QString>{{u"siren"_s, u"SIREN faux"_s}, {u"raisonSociale"_s, u"Requis"_s}}));
    // An empty map therefore does not mean the server accepted the data: the exception may carry
    // only changelog errors.
    EXPECT_TRUE(
        mapAdminTavikInfosErrors(ValidationException({{u"changelog.0.version"_s, {u"?"_s}}})).isEmpty());
}

}  // namespace
}  // namespace tavik::admin
