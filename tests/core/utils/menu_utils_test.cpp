/*
 * Checks two menu helpers: finding a product inside a section of a loosely typed JSON menu, and
 * deciding whether an order line counts as selected. Both are driven by tables of inputs and
 * expected answers.
 */
#include "core/utils/menu_utils.h"

#include <gtest/gtest.h>

using namespace tavik;
using namespace Qt::StringLiterals;

TEST(MenuUtils, ProductInMenuPayload) {
    // Malformed elements sit among good ones on purpose, and s3 appears twice, so the lookup has
    // to skip the former and stop at the first matching section.
    const Json payload = Json::parse(R"([
        "not a section",
        {"id_section": 7, "produits": [{"id_produit": 42}, "x", {"id_produit": "p-9"}]},
        {"id_section": "s2", "produits": "not a list"},
        {"id_section": "s3", "produits": [{"id_produit": 1.5}, {"id_produit": null}]},
        {"id_section": "s3", "produits": [{"id_produit": "late"}]},
        {"produits": [{"id_produit": "orphan"}]}
    ])");
    struct Case {
        const char* section;
        const char* product;
        bool expected;
    };
    // Ids are compared as text, whatever their JSON type: the number 42 matches "42" and 1.5
    // matches "1.5". A section without an id does not answer to "null".
    const Case cases[] = {
        {"7", "42", true},                                 // both ids sent as numbers
        {"7", "p-9", true},                                // elements that are not objects are skipped
        {"7", "43", false},    {"s2", "anything", false},  // "produits" not a list
        {"s3", "1.5", true},   {"s3", "null", false},      // a null id matches nothing
        {"s3", "late", false},                             // only the first section with the id is looked at
        {"8", "42", false},    {"null", "orphan", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            isProductInMenuPayload(QString::fromLatin1(c.section), QString::fromLatin1(c.product), payload),
            c.expected)
            << c.section << " / " << c.product;
    }
    // Valid JSON whose top level is an object, null or a string gives false instead of failing.
    for (const char* notAList : {R"({"id_section": "7"})", "null", R"("7")"}) {
        EXPECT_FALSE(isProductInMenuPayload(u"7"_s, u"42"_s, Json::parse(notAList))) << notAList;
    }
    // A default-constructed view, with no document behind it, also gives false.
    EXPECT_FALSE(isProductInMenuPayload(u"7"_s, u"42"_s, JsonView()));
}

TEST(MenuUtils, OrderItemSelected) {
    struct Case {
        QStringList lineIds;
        QStringList selected;
        bool expected;
    };
    // All ids of the line must be selected, in whatever order, and extra selected ids do no harm.
    // A line without ids is never selected, although a plain "all of them" test would be true for
    // an empty list.
    const Case cases[] = {
        {{}, {u"a"_s}, false},
        {{}, {}, false},
        {{u"a"_s, u"b"_s}, {u"c"_s, u"b"_s, u"a"_s}, true},
        {{u"a"_s, u"b"_s}, {u"a"_s}, false},
        {{u"a"_s}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOrderItemSelected(c.lineIds, c.selected), c.expected)
            << c.lineIds.join(u',').toStdString();
    }
}
