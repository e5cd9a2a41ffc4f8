// The help documents: the parser's rules on tricky files, the folding, the search and its
// excerpts, and the thirteen documents shipped with the application.

#include "features/staff/help/models/help_doc.h"
#include "features/staff/help/state/help_docs_provider.h"
#include "features/staff/shell/data/sidebar_entries.h"
#include "shared/components/pin/pin_form_state.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavik::help {
namespace {

using namespace Qt::StringLiterals;

// The entry holds id, order, title and asset path, and the text is passed beside it, so a case
// needs no file on disk. An empty title lets a test see what parse falls back on.
HelpDoc parsed(const QString& text, const QString& title = u"Titre"_s) {
    return HelpDoc::parse({u"doc"_s, 1, title, u"assets/docs/doc.md"_s}, text);
}

// Reduces the headings to their titles in document order, so one comparison checks number, order
// and wording.
QStringList headingTitles(const HelpDoc& doc) {
    QStringList titles;
    for (const HelpDocHeading& h : doc.headings) {
        titles << h.title;
    }
    return titles;
}

// Each case is a small file with the parts it must be cut into. In the plain one, with CRLF line
// ends, the "# Doc" line leaves the introduction, the blank line after "Intro." is trimmed, and
// "Deux" is still a section though nothing follows it.
TEST(HelpDocParseTest, CutsTitleIntroductionAndSectionsByTheFileLayout) {
    const struct {
        const char* name;
        QString text;
        // What stands before the first section, without the leading title line. One such line is
        // taken: "# Un" then "# Deux" leaves "# Deux" in the introduction.
        QString intro;
        // Two hashes and a blank open a section. "##Titre" and "### Sous-titre" stay ordinary
        // text, and so does anything inside a code fence; a fence that is not closed runs to the
        // end of the file.
        QStringList sections;
        // Checked when the case has sections; the others leave it empty.
        QString firstBody;
    } cases[] = {
        {"plain",
         u"# Doc\r\nIntro.\r\n\r\n## Un\r\nCorps un.\r\n## Deux\r\n"_s,
         u"Intro."_s,
         {u"Un"_s, u"Deux"_s},
         u"Corps un."_s},
        {"no headings",
         u"Seulement du texte.\nDeux lignes."_s,
         u"Seulement du texte.\nDeux lignes."_s,
         {},
         {}},
        {"empty", QString(), QString(), {}, {}},
        {"hash without blank",
         u"Intro\n##Titre\n## Vrai\ntexte"_s,
         u"Intro\n##Titre"_s,
         {u"Vrai"_s},
         u"texte"_s},
        {"deeper heading stays", u"## A\n### Sous-titre\nx"_s, QString(), {u"A"_s}, u"### Sous-titre\nx"_s},
        {"code block",
         u"## A\n```\n## pas une section\n# ni un titre\n```\n## B"_s,
         QString(),
         {u"A"_s, u"B"_s},
         u"```\n## pas une section\n# ni un titre\n```"_s},
        {"unclosed code block",
         u"## A\n```\n## reste\n## aussi"_s,
         QString(),
         {u"A"_s},
         u"```\n## reste\n## aussi"_s},
        {"second title stays", u"# Un\n# Deux\n## S\n# Trois"_s, u"# Deux"_s, {u"S"_s}, u"# Trois"_s},
        {"indented heading", u"   ## Décalé  \n  corps"_s, QString(), {u"Décalé"_s}, u"corps"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpDoc doc = parsed(c.text);
        EXPECT_EQ(doc.intro, c.intro);
        EXPECT_EQ(headingTitles(doc), c.sections);
        for (int i = 0; i < doc.headings.size(); ++i) {
            // The index is the heading's position in the list, which search hits later refer to.
            EXPECT_EQ(doc.headings.at(i).index, i);
        }
        if (!c.sections.isEmpty()) {
            EXPECT_EQ(doc.headings.first().body, c.firstBody);
        }
    }
    // The title comes from the entry first, then from the file's own "# " line, then from the id.
    // The three checks go through the second, the third and the first of these.
    EXPECT_EQ(parsed(u"# Propre titre\ntexte"_s, QString()).title, u"Propre titre"_s);
    EXPECT_EQ(parsed(u"texte"_s, QString()).title, u"doc"_s);
    EXPECT_EQ(parsed(u"# Propre titre"_s).title, u"Titre"_s);
    // With no body the search text is the title alone, without a joining blank at its end.
    const HelpDoc noBody = parsed(u"## Seul"_s);
    EXPECT_EQ(noBody.headings.first().searchText, u"Seul"_s);
}

// The lengths must match because a position found in the folded text is used in the original one
// to cut the excerpt; one character more or less would shift it.
TEST(HelpDocFoldTest, FoldsCaseAndAccentsOneCharacterForOne) {
    // Accented letters lose their mark, but œ and æ are kept whole, as "oe" or "ae" would make the
    // text longer.
    const struct {
        QString text;
        QString folded;
    } cases[] = {{u"Réservation"_s, u"reservation"_s},
                 {u"ÉÈÊËÀÂÇÔÛÙÏÎŸ"_s, u"eeeeaacouuiiy"_s},
                 {u"cœur Æ ñ"_s, u"cœur æ n"_s},
                 // A capital whose lower case takes two characters stays as it is.
                 {u"İstanbul ß"_s, u"İstanbul ß"_s},
                 {u"😀 Émoji"_s, u"😀 emoji"_s}};
    for (const auto& c : cases) {
        EXPECT_EQ(foldHelpText(c.text), c.folded) << c.text.toStdString();
        // QString counts UTF-16 units, so the emoji counts as two before and after.
        EXPECT_EQ(foldHelpText(c.text).size(), c.text.size());
    }
}

TEST(HelpDocSearchTest, FindsTitleIntroductionAndSectionsInOrderWithExcerpts) {
    // Sixty characters on each side of the match are enough for the excerpt to be cut at both
    // ends.
    const QString filler = QString(60, u'x');
    const QList<HelpDoc> docs{
        HelpDoc::parse({u"reservations"_s, 5, u"Les réservations"_s, {}},
                       u"Une réservation se prend ici.\n## Créer une réservation\nTexte.\n## Autre\nRien.\n"
                       u"## Annuler\nUne *réservation* annulée."_s),
        HelpDoc::parse({u"stocks"_s, 7, u"Les stocks"_s, {}},
                       u"## Long\n"_s + filler + u" stock "_s + filler),
    };
    // The query is trimmed and folded before matching. The first document gives four hits in
    // reading order: title, introduction, section 0 and section 2. "Autre" does not match but
    // still counts in the numbering, hence 2 and not 1.
    const QList<HelpSearchHit> hits = searchHelpDocs(docs, u"  RÉSERVATION "_s);
    ASSERT_EQ(hits.size(), 4);
    // A hit on the title has no heading and shows the title itself as excerpt.
    EXPECT_EQ(hits.at(0), (HelpSearchHit{u"reservations"_s, u"Les réservations"_s, std::nullopt, std::nullopt,
                                         u"Les réservations"_s}));
    // The introduction has no heading index either, so the excerpt is what tells this hit from the
    // title's.
    EXPECT_EQ(hits.at(1).headingIndex, std::nullopt);
    EXPECT_EQ(hits.at(1).excerpt, u"Une réservation se prend ici."_s);
    EXPECT_EQ(hits.at(2).headingTitle, u"Créer une réservation"_s);
    EXPECT_EQ(hits.at(2).headingIndex, 0);
    // A match in the section's title: the title and the start of the body joined by a blank.
    EXPECT_EQ(hits.at(2).excerpt, u"Créer une réservation Texte."_s);
    EXPECT_EQ(hits.at(3).headingIndex, 2);
    // The asterisks around the word are gone from the excerpt. Matching still sees them, which is
    // why the two-word query below finds nothing.
    EXPECT_EQ(hits.at(3).excerpt, u"Annuler Une réservation annulée."_s);

    // A query of blanks finds nothing rather than matching every document.
    EXPECT_TRUE(searchHelpDocs(docs, u"   "_s).isEmpty());
    EXPECT_TRUE(searchHelpDocs(docs, u"réservation annulée"_s).isEmpty());  // emphasis in between

    // The blank at the end is trimmed as well. Kept, it would miss "Les stocks", where an s
    // follows "stock", and one hit would be left instead of two.
    const QList<HelpSearchHit> middle = searchHelpDocs(docs, u"stock "_s);
    ASSERT_EQ(middle.size(), 2);
    EXPECT_EQ(middle.at(0).excerpt, u"Les stocks"_s);
    EXPECT_TRUE(middle.at(1).excerpt.startsWith(u"… "_s));
    EXPECT_TRUE(middle.at(1).excerpt.endsWith(u" …"_s));
    // The match opens the section's text, so nothing is cut before it and the ellipsis stands at
    // the end alone.
    const QList<HelpSearchHit> start = searchHelpDocs(docs, u"long"_s);
    ASSERT_EQ(start.size(), 1);
    EXPECT_FALSE(start.first().excerpt.startsWith(u"…"_s));
    EXPECT_TRUE(start.first().excerpt.endsWith(u" …"_s));
}

TEST(HelpDocSearchTest, AnExcerptStaysInsideTheTextWhateverTheCharacters) {
    // Characters whose full lower case is longer than one keep the positions of the two texts in step.
    const QString text = u"İİİİ ﬁ ß Réservation "_s + QString(100, u'İ') + u" fin"_s;
    const QList<HelpDoc> docs{HelpDoc::parse({u"d"_s, 1, u"T"_s, {}}, u"## S\n"_s + text)};
    // The queries hit near the end, in the middle and at the very start of the text, where a wrong
    // offset would show first.
    for (const QString& query : {u"fin"_s, u"réservation"_s, u"ß"_s, u"s"_s}) {
        const QList<HelpSearchHit> hits = searchHelpDocs(docs, query);
        ASSERT_FALSE(hits.isEmpty()) << query.toStdString();
        // The limit allows 48 characters on each side of the match, and 4 for an ellipsis with its
        // blank at both ends. For "fin" it is 96 + 3 + 4 + 2 = 105, less than the 125 characters
        // of the text, so an uncut excerpt fails.
        EXPECT_LE(hits.first().excerpt.size(), 2 * 48 + query.size() + 4 + 2);
    }
}

TEST(HelpDocsShippedTest, TheThirteenDocumentsLoadInOrderWithSections) {
    const QList<HelpDoc> docs = loadHelpDocs(helpDocsManifest());
    ASSERT_EQ(docs.size(), 13);
    for (int i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(docs.at(i).id.toStdString());
        // Orders run from 1 without a gap and the list is already sorted by them, so adding or
        // moving a document means renumbering the others.
        EXPECT_EQ(docs.at(i).order, i + 1);
        EXPECT_FALSE(docs.at(i).intro.isEmpty());
        EXPECT_GE(docs.at(i).headings.size(), 3);
    }
    EXPECT_EQ(docs.at(4).title, u"Les réservations"_s);
    for (const QString& query : {u"reservation"_s, u"RÉSERVATION"_s}) {
        const QList<HelpSearchHit> hits = searchHelpDocs(docs, query);
        // Sections of the same document may match too, so the hit on the title is recognised by
        // its missing heading index and its exact excerpt, not by the id alone.
        const bool byTitle = std::any_of(hits.begin(), hits.end(), [](const HelpSearchHit& hit) {
            return hit.docId == u"reservations"_s && !hit.headingIndex &&
                   hit.excerpt == u"Les réservations"_s;
        });
        EXPECT_TRUE(byTitle) << query.toStdString();
    }
    // An entry whose file cannot be read fails the load instead of being left out of the list.
    EXPECT_THROW(loadHelpDocs({{u"absent"_s, 1, u"Absent"_s, u"assets/docs/absent.md"_s}}),
                 HelpDocUnreadable);
}

// What the shipped help says of the program holds: the side menu's sections are the sidebar's, in
// its order, and a PIN has as many digits as the PIN sheet asks for.
TEST(HelpDocsShippedTest, TheHelpNamesTheMenuSectionsAndThePinLengthOfTheProgram) {
    const QList<HelpDoc> docs = loadHelpDocs(helpDocsManifest());
    ASSERT_FALSE(docs.isEmpty());
    // The section is found by its exact title; renaming it in the document stops the test at the
    // check below, before the end iterator is dereferenced.
    const auto heading =
        std::find_if(docs.first().headings.begin(), docs.first().headings.end(),
                     [](const HelpDocHeading& h) { return h.title == u"Le menu latéral"_s; });
    ASSERT_NE(heading, docs.first().headings.end());
    // Keeps what follows "par sections :" up to the next full stop. From "par sections : **A**,
    // **B**. Suite" it leaves " **A**, **B**".
    const QString sentence = heading->body.section(u"par sections :"_s, 1).section(u'.', 0, 0);
    QStringList named;
    // Captures what stands between double asterisks. The names are put in capitals before the
    // comparison, so the sidebar's titles must be in capitals themselves.
    const QRegularExpression bold(u"\\*\\*([^*]+)\\*\\*"_s);
    for (auto match = bold.globalMatch(sentence); match.hasNext();) {
        named << match.next().captured(1).toUpper();
    }
    QStringList sections;
    for (const shell::SidebarSection& section : shell::kSidebarSections()) {
        sections << section.title;
    }
    // Lists are compared, so the order counts as well as the names.
    EXPECT_EQ(named, sections);

    // The PIN sheet's length, in the help's words.
    ASSERT_EQ(PinFormState::kPinLength, 6);
    // The number in words goes with the length asserted just above; changing the constant means
    // changing this text and the documents together.
    const QString digits = u"six chiffres"_s;
    // The match cannot cross a full stop, so the number belongs to the same sentence as "PIN". It
    // takes a word or digits: "PIN à six chiffres" captures "six" and passes, "PIN à 4 chiffres"
    // captures "4" and fails.
    const QRegularExpression pinLength(u"PIN[^.]*? à ([a-z0-9]+) chiffres"_s);
    // Counts the mentions checked. Without it the test would pass on documents that no longer
    // state the length in a form the pattern finds. Section bodies are read here, not
    // introductions.
    int told = 0;
    for (const HelpDoc& doc : docs) {
        for (const HelpDocHeading& h : doc.headings) {
            for (auto match = pinLength.globalMatch(h.body); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                EXPECT_EQ(m.captured(1) + u" chiffres"_s, digits)
                    << doc.id.toStdString() << ": " << m.captured(0).toStdString();
                ++told;
            }
        }
    }
    EXPECT_GT(told, 0);
}

}  // namespace
}  // namespace tavik::help
