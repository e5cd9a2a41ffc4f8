/*
 * Runs the invoice form's checks over tables of typed texts: postal code, required fields, TVA and
 * SIRET numbers, email. The field checks answer with a message key, where an empty key means
 * accepted, and the two number checks answer with a bool. The loops compare only acceptance with
 * the table, so separate lines pin the exact keys.
 */
#include "features/client_web/utils/invoice_request_rules.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

struct InvoicePatternCase {
    const char* text;
    bool accepted;
};

TEST(InvoiceRequestRulesTest, PostalCodes) {
    // The edges lie close together: 97400 passes and 97700 does not, 98000 passes and 96000 does
    // not. CEDEX must be in capitals, may follow the digits without a space, and takes at most two
    // digits.
    const InvoicePatternCase cases[] = {
        {"75008", true},        {"75008 CEDEX 08", true}, {"97100", true},  {"13008 CEDEX", true},
        {"92081CEDEX 9", true}, {"97400", true},          {"98000", true},  {"98600", true},
        {"01000", true},        {"96100", false},         {"7500", false},  {"96000", false},
        {"75001 cedex", false}, {"00100", false},         {"97700", false}, {"75008 CEDEX 123", false},
    };
    for (const InvoicePatternCase& c : cases) {
        EXPECT_EQ(invoiceCodePostalErrorKey(QString::fromUtf8(c.text)).isEmpty(), c.accepted) << c.text;
    }
    EXPECT_EQ(invoiceCodePostalErrorKey("96100"), "clientWebRequestInvoiceCpInvalid");
    EXPECT_EQ(invoiceCodePostalErrorKey(""), "clientWebRequestInvoiceCpRequired");
}

TEST(InvoiceRequestRulesTest, RequiredFieldsRefuseOnlyTheEmptyText) {
    EXPECT_EQ(invoiceNomErrorKey(""), "clientWebRequestInvoiceNomRequired");
    EXPECT_EQ(invoiceAdresseErrorKey(""), "clientWebRequestInvoiceAdresseRequired");
    EXPECT_EQ(invoiceVilleErrorKey(""), "clientWebRequestInvoiceVilleRequired");
    // Two spaces count as filled in, so the text is not trimmed before the check.
    EXPECT_TRUE(invoiceNomErrorKey("  ").isEmpty());
    EXPECT_TRUE(invoiceVilleErrorKey("Lyon").isEmpty());
}

TEST(InvoiceRequestRulesTest, CompanyNumbers) {
    // Spaces are ignored here, so a blank text passes like an empty one.
    const InvoicePatternCase tva[] = {
        {"", true},
        {"   ", true},
        {"FR 40 303265045", true},
        {"FR40303265045", true},
        {"fr40303265045", false},
        {"FRIO303265045", false},
        {"DE123456789", true},
        {"EL123456789", true},
        {"NL123456789B01", true},
        {"XX123456789", false},
    };
    for (const InvoicePatternCase& c : tva) {
        EXPECT_EQ(invoiceTvaNumberAccepted(QString::fromUtf8(c.text)), c.accepted) << c.text;
    }
    // Unlike the TVA number, a lone space is refused. One space or dot may separate groups, two in
    // a row may not.
    const InvoicePatternCase siret[] = {
        {"", true},
        {"732 829 320 00074", true},
        {"73282932000074", true},
        {"732.829.320.00074", true},
        {"7328293200007", false},
        {" ", false},
        {"732  829 320 00074", false},
    };
    for (const InvoicePatternCase& c : siret) {
        EXPECT_EQ(invoiceSiretAccepted(QString::fromUtf8(c.text)), c.accepted) << c.text;
    }
    // Both numbers are wrong here and the TVA key comes back, so it takes precedence.
    EXPECT_EQ(invoiceCompanyNumbersErrorKey("fr40303265045", "123"), "clientWebRequestInvoiceTvaInvalid");
    EXPECT_EQ(invoiceCompanyNumbersErrorKey("", "123"), "clientWebRequestInvoiceSiretInvalid");
    EXPECT_TRUE(invoiceCompanyNumbersErrorKey("", "").isEmpty());
}

TEST(InvoiceRequestRulesTest, Emails) {
    const InvoicePatternCase cases[] = {
        {"anne@example.fr", true},     {"a.b+c@sub.example.com", true}, {"\"a!b\"@example.fr", true},
        {"\"a b\"@example.fr", false}, {"anne@[192.168.0.1]", true},    {"", false},
        {"anne@example", false},       {"anne example.fr", false},      {"anne@-example.fr", false},
    };
    for (const InvoicePatternCase& c : cases) {
        EXPECT_EQ(invoiceEmailErrorKey(QString::fromUtf8(c.text)).isEmpty(), c.accepted) << c.text;
    }
}

}  // namespace
}  // namespace tavik::client_web
