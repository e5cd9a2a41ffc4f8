/*
 * Checks the rules behind the online payment sheet: tip amounts, the chosen tip tile, the free
 * amount check, refused payments, line ids and the payment status in a return address. Amounts
 * travel as text, with a comma for display ("3,00") and a point once tipForPayBody has prepared
 * them for the request ("3.00"). The tests share no state; most rules with many inputs are checked
 * through a table whose loop names the failing case.
 */
#include "features/client_web/utils/online_payment_rules.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

TEST(OnlinePaymentRulesTest, TipsOnTwentyEuros) {
    // The currency sign is part of the input on purpose: the rules receive the amount as displayed
    // and have to ignore the suffix.
    const QString selection = QStringLiteral("20,00 €");
    EXPECT_EQ(tipForRate(selection, 0.05), "1,00");
    EXPECT_EQ(tipForRate(selection, 0.10), "2,00");
    EXPECT_EQ(tipForRate(selection, 0.15), "3,00");
    EXPECT_EQ(tipForRate(selection, 0.20), "4,00");
    EXPECT_EQ(tipTotalFormatted(selection, tipForRate(selection, 0.15)), "23,00");
    // Half a cent goes up, as a till rounds it.
    EXPECT_EQ(tipForRate(QStringLiteral("11,50"), 0.15), "1,73");
    // 5 % of 7,30 is 0,365, which goes up to 0,37. Neither this value nor the 1,725 above is exact
    // as a double, so a change to the rounding can easily lose a cent here.
    EXPECT_EQ(tipForRate(QStringLiteral("7,30"), 0.05), "0,37");
    EXPECT_EQ(tipForRate(QStringLiteral("0,00"), 0.20), "0,00");
    EXPECT_EQ(tipForPayBody(tipForRate(selection, 0.15)), "3.00");
    // No tip is the sheet's first choice.
    EXPECT_EQ(tipForPayBody("0"), "0.00");
    // A free amount arrives as typed, without padding: "2" and "1,5" must work in the total and in
    // the request body just like "2,00" and "1,50".
    EXPECT_EQ(tipTotalFormatted(selection, "2"), "22,00");
    EXPECT_EQ(tipForPayBody("2"), "2.00");
    EXPECT_EQ(tipTotalFormatted(selection, "1,5"), "21,50");
    EXPECT_EQ(tipForPayBody("1,5"), "1.50");
    // A negative tip becomes zero and does not lower the amount to pay.
    EXPECT_EQ(tipForPayBody("-3"), "0.00");
}

TEST(OnlinePaymentRulesTest, TipChoiceMarksOneTileAtATime) {
    const QString selection = QStringLiteral("20,00 €");
    // A default-constructed choice stands for "no tip", the state in which the sheet starts.
    const TipChoice first;
    EXPECT_TRUE(first.noTipChosen);
    EXPECT_EQ(first.tipText, "0");
    EXPECT_EQ(tipForPayBody(first.tipText), "0.00");

    // The label "15" and the rate 0.15 are passed separately, and nothing here derives one from
    // the other. 15 % of 20,00 gives the stored text 3,00.
    const TipChoice fifteen = TipChoice::percent(selection, "15", 0.15);
    EXPECT_EQ(
        fifteen,
        (TipChoice{
            .freeAmountChosen = false, .tipText = "3,00", .selectedPercent = "15", .noTipChosen = false}));
    EXPECT_EQ(tipTotalFormatted(selection, fifteen.tipText), "23,00");

    // Closing the free amount sheet without a value keeps the tile that was marked.
    EXPECT_EQ(TipChoice::freeAmount(fifteen, ""), fifteen);
    // A free amount keeps the text as typed and sets the percentage back to "0", so the 15 % tile
    // loses its mark.
    const TipChoice free = TipChoice::freeAmount(fifteen, "1,5");
    EXPECT_EQ(free,
              (TipChoice{
                  .freeAmountChosen = true, .tipText = "1,5", .selectedPercent = "0", .noTipChosen = false}));
    EXPECT_EQ(tipForPayBody(free.tipText), "1.50");
    EXPECT_EQ(TipChoice::without(), first);
}

TEST(OnlinePaymentRulesTest, AmountConversions) {
    EXPECT_DOUBLE_EQ(tipParseMontant("12,5 €"), 12.5);
    // Empty and non-numeric text count as zero and raise no error, so checking what the guest
    // typed is left to tipFreeAmountErrorKey.
    EXPECT_DOUBLE_EQ(tipParseMontant(""), 0);
    EXPECT_DOUBLE_EQ(tipParseMontant("abc"), 0);
    EXPECT_EQ(tipFormatMontant(2), "2,00");
    EXPECT_EQ(tipFormatMontant(1.5), "1,50");
}

// An empty key means the text is accepted. Comma and point both pass with one or two decimals,
// while a third decimal, a bare trailing comma, a sign or a space anywhere is refused. Empty text
// has a key of its own. The last case is a digit outside ASCII, which a general Unicode digit test
// would let through.
TEST(OnlinePaymentRulesTest, FreeAmountCheck) {
    const struct {
        const char* text;
        const char* errorKey;
    } cases[] = {
        {"1.234", "clientWebTipAmountInvalid"},
        {"1,", "clientWebTipAmountInvalid"},
        {"-1", "clientWebTipAmountInvalid"},
        {" 2", "clientWebTipAmountInvalid"},
        {"1 000", "clientWebTipAmountInvalid"},
        {"2 ", "clientWebTipAmountInvalid"},
        {"", "clientWebTipAmountRequired"},
        {"0", ""},
        {"2", ""},
        {"1,5", ""},
        {"1.25", ""},
        {"١", "clientWebTipAmountInvalid"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tipFreeAmountErrorKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.errorKey))
            << '"' << c.text << '"';
    }
}

// A server code the rules know decides before the status: 409 with STRIPE_NOT_READY is not
// reported as locked lines. An unknown one, OTHER, falls back to the status, here 404. Statuses
// 400 and 422 share the code BAD_REQUEST but differ in message, so the code alone is not enough to
// choose the text.
TEST(OnlinePaymentRulesTest, RefusedPaymentCodesAndMessages) {
    const struct {
        std::optional<int> status;
        std::optional<QString> serverCode;
        const char* code;
        const char* messageKey;
    } cases[] = {
        {400, std::nullopt, "BAD_REQUEST", "clientWebTipSheetBadRequest"},
        {404, std::nullopt, "NOT_FOUND", "clientWebTipSheetNotFound"},
        {409, std::nullopt, "LINES_LOCKED", "clientWebTipSheetConflict"},
        {422, std::nullopt, "BAD_REQUEST", "clientWebTipSheetInvalidData"},
        {500, std::nullopt, "API_ERROR", "clientWebTipSheetInitFailed"},
        {std::nullopt, std::nullopt, "API_ERROR", "clientWebTipSheetInitFailed"},
        {409, QStringLiteral("STRIPE_NOT_READY"), "STRIPE_NOT_READY", "clientWebTipSheetStripeNotReady"},
        {std::nullopt, QStringLiteral("STRIPE_NOT_READY"), "STRIPE_NOT_READY",
         "clientWebTipSheetStripeNotReady"},
        {404, QStringLiteral("OTHER"), "NOT_FOUND", "clientWebTipSheetNotFound"},
        {422, QStringLiteral("PAYMENT_NO_LINES"), "NO_LINES", "clientWebTipSheetNoLines"},
    };
    for (const auto& c : cases) {
        // Prints -1 for the cases without a status.
        EXPECT_EQ(payErrorCodeFor(c.status, c.serverCode), c.code) << c.status.value_or(-1);
        EXPECT_EQ(payErrorMessageKeyFor(c.status, c.serverCode), c.messageKey) << c.status.value_or(-1);
    }
}

// The order counts as well as the content: b, a, b, c, a becomes b, a, c, not a sorted list.
TEST(OnlinePaymentRulesTest, DistinctLineIdsKeepFirstAppearance) {
    EXPECT_EQ(payDistinctLineIds({"b", "a", "b", "c", "a"}), (QStringList{"b", "a", "c"}));
    EXPECT_TRUE(payDistinctLineIds({}).isEmpty());
}

// The status may stand in the normal query or in a query inside the fragment, after the "#". The
// normal query is preferred when it has a value: pending there beats success in the fragment. When
// it is present but empty, the fragment is used. An address without the parameter gives empty
// text.
TEST(OnlinePaymentRulesTest, PaymentStatusFromReturnAddresses) {
    const struct {
        const char* address;
        const char* status;
    } cases[] = {
        {"tavik:/client/addition?payment_status=success", "success"},
        {"http://127.0.0.1:5000/client/panier?payment_status=cancelled", "cancelled"},
        {"https://app.example/#/client/addition?payment_status=success", "success"},
        {"https://app.example/?x=1#/client/panier?a=b&payment_status=cancelled", "cancelled"},
        {"https://app.example/?payment_status=#/client/addition?payment_status=success", "success"},
        {"https://app.example/?payment_status=pending#/client/addition?payment_status=success", "pending"},
        {"https://app.example/#?payment_status=success", "success"},
        {"https://app.example/#/client/addition", ""},
        {"https://app.example/client/addition", ""},
        {"/client/addition", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paymentStatusFromAddress(QUrl(QString::fromUtf8(c.address))), QString::fromUtf8(c.status))
            << c.address;
    }
}

}  // namespace
}  // namespace tavik::client_web
