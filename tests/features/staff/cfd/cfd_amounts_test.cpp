/*
 * Checks with tables of inputs how amounts become customer text and wire text, and how payment
 * codes become French labels. Unreadable amounts count as zero rather than failing.
 */
#include "features/staff/cfd/utils/cfd_amounts.h"
#include "features/staff/cfd/utils/cfd_payment_method_label.h"

#include <gtest/gtest.h>

namespace tavik::cfd {
namespace {

// Halves follow the stored double: 0.015 lies just below the half and gives 0,01, while 0.025 lies
// just above and gives 0,03. In "1,234.5" the comma is no thousands separator, so the text is
// unreadable.
TEST(CfdAmountsTest, EurosForTheCustomer) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234.5", "1234,50 €"}, {"12", "12,00 €"},   {"", "0,00 €"},      {"abc", "0,00 €"},
        {"-4.2", "-4,20 €"},     {"12,5", "12,50 €"}, {"0.004", "0,00 €"}, {" 7,5 ", "7,50 €"},
        {"1,234.5", "0,00 €"},   {"0.005", "0,01 €"}, {"0.015", "0,01 €"}, {"0.025", "0,03 €"},
        {"1e3", "1000,00 €"},    {"nan", "0,00 €"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(formatCfdEuro(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
    // The parsed value is not rounded; only the formatting rounds.
    EXPECT_EQ(cfdAmountValue(QStringLiteral(" 0,005 ")), 0.005);
    EXPECT_EQ(cfdAmountValue(QStringLiteral("x")), 0.0);
}

TEST(CfdAmountsTest, MoneyTextsOnTheWire) {
    EXPECT_EQ(cfdMoneyNum(12.5), "12.50");
    EXPECT_EQ(cfdMoneyNum(3), "3.00");
    // 0.125 is an exact half in binary, and it goes up.
    EXPECT_EQ(cfdMoneyNum(0.125), "0.13");
    const std::pair<const char*, const char*> cases[] = {
        {"12,5", "12.50"}, {" 12.5 ", "12.50"}, {"", "0.00"},
        {"douze", "0.00"}, {"-0.5", "-0.50"},   {"7", "7.00"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(cfdMoneyStr(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
}

// Case and outer spaces are ignored. An unknown code is made readable, as in "MOBILE_PAY" to
// "Mobile pay"; one without letters comes back unchanged.
TEST(CfdAmountsTest, PaymentMethodLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {" cb ", "Carte bancaire"},
        {"CARTE", "Carte bancaire"},
        {"carte_bancaire", "Carte bancaire"},
        {"TAP_TO_PAY", "Sans contact"},
        {"Espèces", "Espèces"},
        {"ESPECES", "Espèces"},
        {"ticket_resto", "Ticket restaurant"},
        {"TICKET_RESTAURANT", "Ticket restaurant"},
        {"COMPTE_PRO", "Compte pro"},
        {"chèque", "Chèque"},
        {"VIREMENT", "Virement"},
        {"CARTE_CADEAU", "Carte cadeau"},
        {"MOBILE_PAY", "Mobile pay"},
        {"amex", "Amex"},
        {"___", "___"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(cfdPaymentMethodLabel(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
}

}  // namespace
}  // namespace tavik::cfd
