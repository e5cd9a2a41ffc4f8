/*
 * Pins down how conditions text is cut into blocks and styled spans, and how a version record is
 * read from JSON and written back. The inline parser is tested alone first; the block tests then
 * expect the same kind of spans inside each block. Results are compared whole with the expected
 * lists, so a span split differently fails even if the joined text is the same.
 */
#include "core/conditions/conditions_markdown.h"
#include "core/conditions/conditions_version.h"

#include <gtest/gtest.h>

namespace tavik {

// Readable failures.
void PrintTo(const ConditionsSpan& span, std::ostream* os) {
    *os << span.toString().toStdString();
}
// Both printers stay in `tavik` but outside the unnamed namespace: googletest finds them by
// argument-dependent lookup in the namespace of the printed type, and would print raw bytes
// otherwise.
void PrintTo(const ConditionsBlock& block, std::ostream* os) {
    *os << block.toString().toStdString();
}

namespace {

using Kind = ConditionsBlockKind;

ConditionsSpan plain(const QString& text) {
    return {.text = text};
}
ConditionsSpan bold(const QString& text) {
    return {.text = text, .bold = true};
}
ConditionsSpan italic(const QString& text) {
    return {.text = text, .italic = true};
}
ConditionsSpan boldItalic(const QString& text) {
    return {.text = text, .bold = true, .italic = true};
}

TEST(ConditionsInlineTest, BoldThenItalic) {
    struct Case {
        const char* text;
        QList<ConditionsSpan> spans;
    };
    // Bold pairs are matched first, from the left and each with the nearest closing `**`; italics
    // are then sought within and between them. So `***x***` opens at the first two stars, closes
    // at the next two after `x`, and leaves `*x` in bold and a plain `*`. Spaces beside a star
    // don't stop it from pairing, and a marker without a partner or without content stays as text.
    const Case cases[] = {
        {"**a *b* c**", {bold("a "), boldItalic("b"), bold(" c")}},
        {"***x***", {bold("*x"), plain("*")}},
        {"**a**b**", {bold("a"), plain("b**")}},
        {"a * b * c", {plain("a "), italic(" b "), plain(" c")}},
        {"****", {plain("****")}},
        {"**", {plain("**")}},
        {"", {plain("")}},
        {"plain text", {plain("plain text")}},
        {"*one*", {italic("one")}},
        {"x **y** z *w*", {plain("x "), bold("y"), plain(" z "), italic("w")}},
        {"unmatched *star", {plain("unmatched *star")}},
        {"**b1** and **b2**", {bold("b1"), plain(" and "), bold("b2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseConditionsInline(QString::fromUtf8(c.text)), c.spans);
    }
}

TEST(ConditionsMarkdownTest, BlocksLineByLine) {
    struct Case {
        const char* name;
        const char* text;
        QList<ConditionsBlock> blocks;
    };
    // A line is trimmed before its marker is looked at, but what follows the marker is kept: `##
    // Titre` loses `## ` and gives ` Titre` with one space. Successive text lines share a
    // paragraph, with a span of its own for each line break. A blank line, a heading or a bullet
    // ends the paragraph, and a bullet holds just its own line.
    const Case cases[] = {
        {"paragraphs split by a blank line",
         "line1\nline2\n\nline3",
         {{Kind::paragraph, {plain("line1"), plain("\n"), plain("line2")}},
          {Kind::paragraph, {plain("line3")}}}},
        {"CRLF line ends", "a\r\nb", {{Kind::paragraph, {plain("a"), plain("\n"), plain("b")}}}},
        {"trimmed heading", "   ## Titre   ", {{Kind::heading2, {plain("Titre")}}}},
        {"rest of a heading not trimmed again", "##  Titre", {{Kind::heading2, {plain(" Titre")}}}},
        {"level one", "# Article 1", {{Kind::heading1, {plain("Article 1")}}}},
        {"deeper headings are text", "### Sous-titre", {{Kind::paragraph, {plain("### Sous-titre")}}}},
        {"markers need a space",
         "#Titre\n-item",
         {{Kind::paragraph, {plain("#Titre"), plain("\n"), plain("-item")}}}},
        {"bullet then plain line",
         "- point\nsuite",
         {{Kind::listItem, {plain("point")}}, {Kind::paragraph, {plain("suite")}}}},
        {"heading flushes the paragraph",
         "avant\n# Titre\naprès",
         {{Kind::paragraph, {plain("avant")}},
          {Kind::heading1, {plain("Titre")}},
          {Kind::paragraph, {plain("après")}}}},
        {"other list markers are text",
         "* a\n+ b\n1. c",
         {{Kind::paragraph, {plain("* a"), plain("\n"), plain("+ b"), plain("\n"), plain("1. c")}}}},
        {"styled heading",
         "## **Prix** *TTC*",
         {{Kind::heading2, {bold("Prix"), plain(" "), italic("TTC")}}}},
        {"empty text", "", {}},
        {"blank lines only", "\n  \n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ConditionsBlock> blocks = parseConditionsMarkdown(QString::fromUtf8(c.text));
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST(ConditionsMarkdownTest, PlainTextJoinsSpans) {
    const QList<ConditionsBlock> blocks = parseConditionsMarkdown("**Prix** en *euros*\nTTC");
    ASSERT_EQ(blocks.size(), 1);
    // The style markers are gone, while the line break survives because it is itself a span.
    EXPECT_EQ(blocks[0].plainText(), "Prix en euros\nTTC");
}

TEST(ConditionsVersionTest, ReadsEveryKeyStrictlyAndWritesThemBack) {
    // Two values change on reading: 3.9 is cut to 3, not rounded to 4, and 10:00 at +02:00 becomes
    // 08:00 UTC.
    const Json json = Json::parse(QByteArray(R"({
        "id": "v-3", "id_resto": "r-1", "numero": 3.9, "published_at": "2025-04-01T10:00:00+02:00",
        "template_code": "CGV_STD", "template_version": "2", "contenu_markdown": "# CGV",
        "contenu_sha256": "abc", "est_active": true, "url_html": "https://x/cgv.html"})"));
    const ConditionsVersion version = ConditionsVersion::fromJson(json);
    EXPECT_EQ(version.numero, 3);
    EXPECT_EQ(version.publishedAt, QDateTime(QDate(2025, 4, 1), QTime(8, 0), Qt::UTC));
    // The records are compared, not the texts, since the JSON written back holds the converted
    // number and date.
    EXPECT_EQ(ConditionsVersion::fromJson(version.toJson()), version);
    EXPECT_EQ(version.toJson()["published_at"].toString(), "2025-04-01T08:00:00.000Z");

    for (const char* key : {"id", "numero", "published_at", "est_active", "url_html"}) {
        SCOPED_TRACE(key);
        // A new copy for each key, so that a single key is bad at a time. It is tried missing,
        // then as an array, which is the wrong type for a text, a number, a date and a flag alike.
        Json broken = json;
        broken.remove(key);
        EXPECT_THROW(ConditionsVersion::fromJson(broken), JsonReadError);
        broken.set(key, Json::array());
        EXPECT_THROW(ConditionsVersion::fromJson(broken), JsonReadError);
    }
}

}  // namespace
}  // namespace tavik
