/*
 * Runs tables of inputs through four small functions: one reads a typed number, one reduces a file
 * name to a plain base name, one decides whether a name may be opened, and one tells a document's
 * type. Each row is named in the failure output, so a new case is just a new row.
 */
#include "core/utils/decimal_text.h"
#include "shared/utils/safe_file_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavik {
namespace {

TEST(ParseTypedDecimalTest, ReadsWhatUsersTypeAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Comma and point both serve as the decimal mark, but only once, and spaces are accepted
    // around the number, not inside it. "1e400" is beyond the largest double (about 1.8e308) and
    // must be refused, not turned into infinity.
    const Case cases[] = {
        {"12", 12.0},
        {" 3,5 ", 3.5},
        {"-0.25", -0.25},
        {"1e3", 1000.0},
        {"2.", 2.0},
        {",5", 0.5},
        {"0", 0.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1 000", std::nullopt},
        {"abc", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"-inf", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e309", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = parseTypedDecimal(QString::fromUtf8(c.text));
        // Asserted, so that below, where got holds a value, c.expected does too and can be
        // dereferenced.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
            EXPECT_TRUE(std::isfinite(*got));
        }
    }
}

TEST(SafeBaseNameTest, KeepsOnlyAPlainBaseName) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Slashes and backslashes both end a folder, and only what follows the last one is kept.
    // Leading dots, outer spaces and trailing dots go, as do control characters and signs such as
    // < : | ?, while accents and inner spaces stay. When nothing is left, as for "folder/" or
    // "..", the fallback "document" is returned.
    const Case cases[] = {
        {"Facture-12.pdf", "Facture-12.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"/tmp/x/report.csv", "report.csv"},
        {"..", "document"},
        {".", "document"},
        {"", "document"},
        {"folder/", "document"},
        {".hidden.txt", "hidden.txt"},
        {"  name .pdf. ", "name .pdf"},
        {"a\nb\t<c>:d|e?.xml", "abcde.xml"},
        {"résumé été.pdf", "résumé été.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeBaseName(QString::fromUtf8(c.name), QStringLiteral("document")),
                  QString::fromUtf8(c.expected));
    }
}

TEST(SafeBaseNameTest, OpensOnlyAllowedExtensions) {
    for (const char* name :
         {"a.pdf", "A.PDF", "scan.png", "photo.jpg", "x.csv", "sepa.xml", "pack.zip", "notes.txt"}) {
        EXPECT_TRUE(isOpenableFileName(QString::fromUtf8(name))) << name;
    }
    // Only the last extension counts, so "archive.tar.gz.desktop" is judged as desktop, and "pdf"
    // without a dot has none. The list is literal: jpg is accepted, jpeg is not.
    for (const char* name :
         {"run.sh", "setup.exe", "page.html", "noextension", "archive.tar.gz.desktop", "x.jpeg", "pdf"}) {
        EXPECT_FALSE(isOpenableFileName(QString::fromUtf8(name))) << name;
    }
}

TEST(DocumentTypeTest, FollowsTheNameThenTheBytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        DocumentType expected;
    };
    // A known extension decides in either case of letters. With no extension the first bytes
    // decide, and a UTF-8 byte order mark before "<?xml" does not hide the XML. With neither clue
    // the type is other.
    const Case cases[] = {
        {"facture.pdf", "%PDF-1.7", DocumentType::pdf},
        {"virement.XML", "<?xml version", DocumentType::xml},
        {"pourboires.csv", "a;b\n", DocumentType::csv},
        {"pack.zip", QByteArray("PK\x03\x04", 4), DocumentType::zip},
        {"", "%PDF-1.4", DocumentType::pdf},
        {"export", QByteArray("PK\x03\x04", 4), DocumentType::zip},
        {"sepa", "\xEF\xBB\xBF<?xml", DocumentType::xml},
        {"notes.txt", "hello", DocumentType::other},
        {"", "", DocumentType::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentTypeOf(QString::fromUtf8(c.name), c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace tavik
