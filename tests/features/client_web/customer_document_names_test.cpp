/*
 * Checks that names sent by the server become plain file names without folders, with a fallback
 * when nothing usable remains.
 */
#include "features/client_web/widgets/customer_document_names.h"

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

TEST(CustomerDocumentNamesTest, ServerPartsCannotLeaveTheChosenFolder) {
    EXPECT_EQ(receiptImageFileName("42"), "ticket-42.png");
    // Just the last path part survives, so even the ticket- prefix is gone.
    EXPECT_EQ(receiptImageFileName("../../etc/x"), "x.png");
    EXPECT_FALSE(receiptImageFileName("a/b\\c").contains(u'/'));
    EXPECT_FALSE(receiptImageFileName("a/b\\c").contains(u'\\'));
    EXPECT_EQ(invoicePdfFileName("FAC-2026-0001.pdf"), "FAC-2026-0001.pdf");
    // Leading dots go too: .bashrc becomes bashrc.
    EXPECT_EQ(invoicePdfFileName("../../home/.bashrc"), "bashrc");
    EXPECT_EQ(invoicePdfFileName(".."), "facture.pdf");
    EXPECT_EQ(invoicePdfFileName(""), "facture.pdf");
}

}  // namespace
}  // namespace tavik::client_web
