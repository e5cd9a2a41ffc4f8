// The click-and-collect records, texts, figures, the settings form's diff and the windows' times.

#include "core/api/app_exception.h"
#include "core/utils/json.h"
#include "core/utils/money.h"
#include "features/staff/click_and_collect/config/utils/cc_config_form.h"
#include "features/staff/click_and_collect/state/click_and_collect_board.h"
#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::click_and_collect {
namespace {

using namespace Qt::StringLiterals;

// Small cases check the click-and-collect logic without any widget. JSON texts go through the
// record readers and back, hand-made orders feed the day's figures and the status filter, and
// exceptions go through the two failure-text tables. A settings form is filled from a stored
// configuration, edited in place and asked what it would send. The time checks count on the
// process running in Paris time, so an instant near midnight UTC falls on the next day.
Json jsonOf(const char* text) {
    return Json::parse(text);
}

// The status doubles as the id, so two orders with the same status also share their id. The fields
// not set here keep their defaults.
ClickAndCollectOrder ccOrder(const QString& statut, double total) {
    ClickAndCollectOrder order;
    order.id = statut;
    order.statutCc = statut;
    order.total = total;
    return order;
}

TEST(ClickAndCollectRecords, ReadOptionalKeysNumbersAndUnknownStatuses) {
    // The total arrives as an integer and the article count as 3.0. The reader takes both, as 12.0
    // and 3, and keeps a status it does not know as plain text instead of refusing the order.
    const ClickAndCollectOrder bare = ClickAndCollectOrder::fromJson(
        jsonOf(R"({"id":"o1","date_heure":"2026-03-05T23:30:00Z","total":12,"statut_commande":"OUVERTE",)"
               R"("statut_cc":"ANNULEE","nb_articles":3.0})"));
    EXPECT_EQ(bare.total, 12.0);
    EXPECT_EQ(bare.nbArticles, 3);
    EXPECT_EQ(bare.statutCc, u"ANNULEE"_s);
    // The expression is true as soon as one of the four optionals holds a value, so this single
    // check proves that all four absent keys stayed empty.
    EXPECT_FALSE(bare.numeroCommandeCode || bare.pickupCode || bare.clientNom || bare.clientTel);
    // The round trip shows that writing an order with empty optionals gives JSON the reader
    // accepts and reads as the same order.
    EXPECT_EQ(ClickAndCollectOrder::fromJson(bare.toJson()), bare);

    // One unreadable instant makes the whole day unreadable.
    EXPECT_THROW(
        ClickAndCollectOrders::fromJson(jsonOf(
            R"({"items":[{"id":"o1","date_heure":"hier","total":1,"statut_commande":"X",)"
            R"("statut_cc":"PRETE","nb_articles":1}],"total":1,"offset":0,"limit":200,"date":"2026-03-05"})")),
        JsonReadError);

    const ClickAndCollectConfig config = ClickAndCollectConfig::fromJson(
        jsonOf(R"({"id_resto":"r1","enabled":false,"service_windows":[],"prep_time_minutes":15})"));
    EXPECT_TRUE(config.serviceWindows.isEmpty());
    EXPECT_FALSE(config.pickupMessage);
    EXPECT_EQ(ClickAndCollectConfig::fromJson(config.toJson()), config);
}

TEST(ClickAndCollectFigures, CountEveryOrderAndSumEveryTotal) {
    const QList<ClickAndCollectOrder> day{ccOrder(u"EN_ATTENTE"_s, 12.5), ccOrder(u"PRETE"_s, 8),
                                          ccOrder(u"RECUPEREE"_s, 10.25)};
    // 12.5 + 8 + 10.25 gives 30.75. The EN_ATTENTE order counts in the total and the turnover but
    // not as "en préparation", so the status figures add up to 2 while the total is 3.
    ClickAndCollectKpis kpis = computeClickAndCollectKpis(day);
    EXPECT_EQ(kpis, (ClickAndCollectKpis{
                        .caJour = 30.75, .enPreparation = 0, .pretes = 1, .recuperees = 1, .total = 3}));
    EXPECT_EQ(formatPriceDoubleToFrench(kpis.caJour, true), u"30,75 €"_s);

    // A status nobody knows counts in the total and the turnover, in no status figure.
    kpis = computeClickAndCollectKpis(day + QList{ccOrder(u"ANNULEE"_s, 4)});
    EXPECT_EQ(kpis, (ClickAndCollectKpis{
                        .caJour = 34.75, .enPreparation = 0, .pretes = 1, .recuperees = 1, .total = 4}));
    // ...and is listed under "Toutes" only.
    EXPECT_EQ(filterClickAndCollectOrders(day + QList{ccOrder(u"ANNULEE"_s, 4)}, std::nullopt).size(), 4);
    EXPECT_TRUE(filterClickAndCollectOrders(day, u"EN_PREPARATION"_s).isEmpty());
    // value(0) returns a default order when the list is empty, so a filter that finds nothing
    // fails this comparison instead of reading past the end.
    EXPECT_EQ(filterClickAndCollectOrders(day, u"PRETE"_s).value(0).total, 8);
}

TEST(ClickAndCollectTexts, ClientLineTimesAndStatusLabels) {
    ClickAndCollectOrder order;
    const struct {
        std::optional<QString> code;
        std::optional<QString> name;
        QString line;
    } lines[] = {
        {u"C-0042"_s, u"  Léa "_s, u"C-0042 · Léa"_s},
        {u"C-0042"_s, u"   "_s, u"C-0042"_s},
        {std::nullopt, std::nullopt, u"Commande"_s},
        {std::nullopt, u"Hugo"_s, u"Commande · Hugo"_s},
    };
    // One order serves all the rows, so both optionals are assigned on each turn and nothing is
    // left over from the row before. A name made of blanks counts as no name, and an absent code
    // becomes "Commande".
    for (const auto& c : lines) {
        order.numeroCommandeCode = c.code;
        order.clientNom = c.name;
        EXPECT_EQ(ccClientLine(order), c.line);
    }
    // The program runs in Paris time (UTC+1 in March).
    const QDateTime late = QDateTime(QDate(2026, 3, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(ccFormatHourMinute(late), u"00h30"_s);
    // 23:30 UTC on the 5th is 00:30 on the 6th in Paris, so the day must change along with the
    // hour.
    EXPECT_EQ(ccFormatDateTime(late), u"06/03/2026 à 00h30"_s);
    EXPECT_EQ(ccFormatHourMinute(QDateTime(QDate(2026, 3, 6), QTime(8, 5), Qt::UTC)), u"09h05"_s);
    EXPECT_EQ(ccStatusLabel(u"EN_PREPARATION"_s), u"En préparation"_s);
    EXPECT_EQ(ccStatusLabel(u"ANNULEE"_s), u"ANNULEE"_s);
}

TEST(ClickAndCollectTexts, ErrorMessagesOfTheBoardAndTheSettings) {
    const auto config = [](const AppException& error) {
        return failureMessage(error, clickAndCollectConfigFailureText());
    };
    // The parameter is auto so that make_exception_ptr stores the concrete exception type. Taken
    // as a base reference, the error would be copied as that base and its kind would be lost.
    const auto board = [](auto error) {
        return failureMessage(std::make_exception_ptr(error), clickAndCollectBoardFailureText());
    };
    EXPECT_EQ(board(ForbiddenException(u"Interdit"_s)),
              u"Vous n'avez pas les droits pour consulter ces commandes."_s);
    EXPECT_EQ(board(ServerException(u"Boom"_s, 502)),
              u"Une erreur serveur est survenue, réessayez dans un moment."_s);
    EXPECT_EQ(board(NetworkException(u"Pas de réseau"_s)), u"Pas de réseau"_s);
    EXPECT_EQ(board(ValidationException({}, u"Date invalide"_s)), u"Date invalide"_s);
    // An exception from outside the application's own family gives the general sentence, and its
    // technical text "parse" is not shown.
    EXPECT_EQ(board(std::runtime_error("parse")), u"Une erreur est survenue."_s);
    // The error code picks the sentence here. The status 400 and the message "x" play no part in
    // the result.
    UnknownException notEnabled(u"x"_s, 400, AppErrorDetails{.code = u"CLICK_COLLECT_NOT_ENABLED"_s});
    EXPECT_EQ(board(notEnabled), u"Le Click & Collect n'est pas activé pour cet établissement."_s);

    EXPECT_EQ(config(ConflictException(u"x"_s)), u"Conflit avec l'état actuel de la configuration."_s);
    // The first field message that is not blank is shown: "  " is skipped and "Trop long" is
    // taken.
    EXPECT_EQ(config(ValidationException({{u"prep_time_minutes"_s, {u"  "_s, u"Trop long"_s}}}, u"x"_s)),
              u"Trop long"_s);
    // With only blank field messages left, the settings' own sentence is used, not the exception's
    // message "x".
    EXPECT_EQ(config(ValidationException({{u"a"_s, {u" "_s}}}, u"x"_s)),
              u"Configuration invalide, vérifiez les valeurs saisies."_s);
    UnknownException vat(u"Taux de TVA à emporter manquant sur Burger"_s, 400,
                         AppErrorDetails{.code = u"CLICK_COLLECT_TVA_EMPORTER_MANQUANTE"_s});
    // For this code the server's message is kept as it is, because it names the product to
    // correct.
    EXPECT_EQ(config(vat), u"Taux de TVA à emporter manquant sur Burger"_s);
    EXPECT_EQ(config(UnauthorizedException(u"Session expirée"_s)), u"Session expirée"_s);
}

CcConfigForm ccForm(int prep, std::optional<QString> message) {
    ClickAndCollectConfig config;
    config.enabled = true;
    config.prepTimeMinutes = prep;
    config.pickupMessage = std::move(message);
    // Weekdays count from 0 for Monday, so 1 is Tuesday.
    config.serviceWindows = {{.weekday = 1, .start = u"11:30"_s, .end = u"14:30"_s}};
    return CcConfigForm::hydrated(config);
}

TEST(ClickAndCollectSettingsForm, TheDiffHoldsOnlyWhatChanged) {
    CcConfigForm form = ccForm(20, u"Retrait à l'entrée"_s);
    EXPECT_FALSE(form.isDirty());
    EXPECT_EQ(form.buildDiff().size(), 0);

    // The diff carries the limited value, not the typed one: 300 becomes 240.
    form.prepTimeText = u"300"_s;
    EXPECT_TRUE(form.isDirty());
    EXPECT_EQ(form.buildDiff(), Json::parse(R"({"prep_time_minutes":240})"));

    // An emptied time reads as the stored one: no change.
    form.prepTimeText = QString();
    EXPECT_FALSE(form.isDirty());

    // A blank message clears the stored one, which takes an explicit null. Leaving the key out
    // would mean no change.
    form.pickupMessageText = u"   "_s;
    EXPECT_EQ(form.buildDiff(), Json::parse(R"({"pickup_message":null})"));
    form.pickupMessageText = u"Retrait à l'entrée"_s;
    EXPECT_FALSE(form.isDirty());

    form.enabled = false;
    form.enabled = true;
    EXPECT_FALSE(form.isDirty());

    // A window moved to another day and back, or a time changed and put back, is no change.
    form.serviceWindows[0] = form.serviceWindows[0].copyWith(3);
    EXPECT_EQ(form.buildDiff(),
              Json::parse(R"({"service_windows":[{"weekday":3,"start":"11:30","end":"14:30"}]})"));
    // The first call puts the day back but moves the start to 12:00. The second passes nullopt to
    // keep that day and restores 11:30, after which the list equals the stored one again.
    form.serviceWindows[0] = form.serviceWindows[0].copyWith(1, u"12:00"_s);
    form.serviceWindows[0] = form.serviceWindows[0].copyWith(std::nullopt, u"11:30"_s);
    EXPECT_FALSE(form.isDirty());

    form.enabled = false;
    form.prepTimeText = u"45"_s;
    // Cancelling restores the texts from the stored configuration too, so the time field reads
    // "20" again and not "45".
    form.cancel();
    EXPECT_FALSE(form.isDirty());
    EXPECT_EQ(form.prepTimeText, u"20"_s);
}

TEST(ClickAndCollectWindows, TimesReadForThePicker) {
    const struct {
        QString text;
        QTime time;
    } cases[] = {{u"8:30"_s, QTime(8, 30)}, {u"25:00"_s, QTime(12, 0)},   {u"12h30"_s, QTime(12, 0)},
                 {QString(), QTime(12, 0)}, {u"09:05:59"_s, QTime(9, 5)}, {u"23:59"_s, QTime(23, 59)},
                 {u"10:60"_s, QTime(12, 0)}};
    // A one-digit hour is accepted and seconds are dropped. A text that is empty, written another
    // way or out of range, such as 25:00 or 10:60, gives noon, so the picker has a valid time to
    // open on.
    for (const auto& c : cases) {
        EXPECT_EQ(parseCcWindowTime(c.text), c.time) << c.text.toStdString();
    }
    EXPECT_EQ(formatCcWindowTime(QTime(9, 5)), u"09:05"_s);
}

}  // namespace
}  // namespace tavik::click_and_collect
