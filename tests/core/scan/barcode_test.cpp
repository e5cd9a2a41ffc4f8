/*
 * Runs one table of scanned codes through the four barcode functions: candidate test,
 * normalisation, check digit and in-store weight detection. Each function gets the raw code,
 * blanks included, so each must cope with untrimmed input. The answers are independent: a code can
 * be a candidate with a wrong check digit, and the weighed articles here are recognised although
 * theirs fails.
 */
#include <gtest/gtest.h>

#include "core/scan/barcode.h"

namespace tavik {
namespace {

struct BarcodeCase {
    const char* code;
    // Looks at length and digits after trimming; 8, 12, 13 and 14 digits pass here, 10 do not.
    bool candidate;
    const char* normalized;
    bool checksum;
    bool variableWeight;
};

TEST(Barcode, TableOfCodes) {
    const BarcodeCase cases[] = {
        // EAN-13 with blanks around: a candidate, padded to 14, check digit kept valid.
        {"  4006381333931 ", true, "04006381333931", true, false},
        {"04006381333931", true, "04006381333931", true, false},
        // Last digit changed: still a candidate, checksum wrong.
        {"4006381333932", true, "04006381333932", false, false},
        {"012345678905", true, "00012345678905", true, false},  // UPC-A
        {"96385074", true, "00000096385074", true, false},      // GTIN-8
        {"5901234123457", true, "05901234123457", true, false},
        // Not candidates: returned trimmed, unpadded.
        {" 1234567890 ", false, "1234567890", false, false},
        {"40063813339A1", false, "40063813339A1", false, false},
        {"4006381 33931", false, "4006381 33931", false, false},
        {"", false, "", false, false},
        {"٤٠٠٦٣٨١٣٣٣٩٣١", false, "٤٠٠٦٣٨١٣٣٣٩٣١", false, false},  // other digits than 0-9
        // In-store weighed articles.
        {"0212345012348", true, "00212345012348", false, true},
        {"2012345012345", true, "02012345012345", false, true},
        {"2912345012345", true, "02912345012345", false, true},
        {"0312345012345", true, "00312345012345", false, false},
        {"3012345012345", true, "03012345012345", false, false},
        {"201234501234", true, "00201234501234", false, false},  // 12 digits
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(isGtinCandidate(code), c.candidate);
        EXPECT_EQ(normalizeBarcode(code), QString::fromUtf8(c.normalized));
        if (c.candidate) {
            EXPECT_EQ(gtinChecksumOk(code), c.checksum);
            // Zeros added on the left add nothing to the weighted sum, so padding must not change
            // the verdict.
            EXPECT_EQ(gtinChecksumOk(normalizeBarcode(code)), c.checksum);
        } else {
            // A code that is not a candidate must give false, never a verdict on part of it.
            EXPECT_FALSE(gtinChecksumOk(code));
        }
        // Needs 13 digits: 2012345012345 counts, the 12-digit 201234501234 does not.
        EXPECT_EQ(isVariableWeightRcn(code), c.variableWeight);
    }
}

}  // namespace
}  // namespace tavik
