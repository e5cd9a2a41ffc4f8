/*
 * Parses a Markdown help document into an intro and a list of "## " sections, then searches those
 * pieces. Parsing stores beside each text a folded copy, in lower case and without common accents.
 * The search folds the query the same way and looks for it in these copies. Folding keeps the
 * length unchanged, so a position found in the folded copy can cut the excerpt from the original
 * text.
 */
#include "features/staff/help/models/help_doc.h"

#include <QStringList>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

// Counted in UTF-16 code units on each side of the match, before markup is removed.
constexpr qsizetype kExcerptContext = 48;

// Expects a character already in lower case. Each replacement is a single code unit; "œ" stays as
// it is, since turning it into "oe" would shift every later position.
QChar foldedHelpChar(QChar c) {
    switch (c.unicode()) {
        case 0x00E0:  // à á â ã ä å
        case 0x00E1:
        case 0x00E2:
        case 0x00E3:
        case 0x00E4:
        case 0x00E5:
            return u'a';
        case 0x00E7:  // ç
            return u'c';
        case 0x00E8:  // è é ê ë
        case 0x00E9:
        case 0x00EA:
        case 0x00EB:
            return u'e';
        case 0x00EC:  // ì í î ï
        case 0x00ED:
        case 0x00EE:
        case 0x00EF:
            return u'i';
        case 0x00F1:  // ñ
            return u'n';
        case 0x00F2:  // ò ó ô õ ö
        case 0x00F3:
        case 0x00F4:
        case 0x00F5:
        case 0x00F6:
            return u'o';
        case 0x00F9:  // ù ú û ü
        case 0x00FA:
        case 0x00FB:
        case 0x00FC:
            return u'u';
        case 0x00FD:  // ý ÿ
        case 0x00FF:
            return u'y';
        default:
            return c;
    }
}

// Markup removed and white space folded, for an excerpt.
QString strippedHelpMarkdown(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'_' || c == u'`' || c == u'#' || c == u'>') {
            continue;
        }
        plain.append(c);
    }
    // simplified() also turns line breaks into spaces, so an excerpt taken across several lines
    // reads as one.
    return plain.simplified();
}

// "folded" must be the folded copy of "text". With a text of 200, a match at 100 and a query of 5,
// the cut runs from 52 to 153 and gets both ellipses; a match at 10 gives 0 to 63 and only the
// closing one. Without a match, the first 96 units are used.
QString helpExcerpt(const QString& text, const QString& folded, const QString& foldedQuery) {
    const qsizetype found = folded.indexOf(foldedQuery);
    qsizetype start = 0;
    qsizetype end = std::min<qsizetype>(text.size(), 2 * kExcerptContext);
    if (found >= 0) {
        start = std::max<qsizetype>(0, found - kExcerptContext);
        end = std::min<qsizetype>(text.size(), found + foldedQuery.size() + kExcerptContext);
    }
    // Markup is removed only after the cut, because the positions refer to the raw text.
    QString excerpt = strippedHelpMarkdown(text.mid(start, end - start));
    if (start > 0) {
        excerpt.prepend(u"… "_s);
    }
    if (end < text.size()) {
        excerpt.append(u" …"_s);
    }
    return excerpt;
}

HelpDocHeading closedHelpSection(int index, const QString& title, const QStringList& lines) {
    HelpDocHeading heading;
    heading.index = index;
    heading.title = title;
    heading.body = lines.join(u'\n').trimmed();
    // The title is part of the searched text, so a match in a section's title alone also finds
    // that section.
    heading.searchText = heading.body.isEmpty() ? heading.title : heading.title + u'\n' + heading.body;
    heading.foldedText = foldHelpText(heading.searchText);
    return heading;
}

}  // namespace

QString foldHelpText(const QString& text) {
    QString folded;
    folded.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Lower case one code unit for one: a character whose lower case would take more keeps
        // its length, so that positions agree between the two texts.
        const QChar c = text.at(i);
        // Halves of a surrogate pair are copied untouched, as neither is a character by itself.
        // "É" becomes "é" here and then "e" below.
        const QChar lower = c.isSurrogate() ? c : c.toLower();
        folded[i] = foldedHelpChar(lower);
    }
    return folded;
}

HelpDoc HelpDoc::parse(const HelpDocEntry& entry, const QString& text) {
    QString normalised = text;
    normalised.replace(u"\r\n"_s, u"\n"_s);
    const QStringList lines = normalised.split(u'\n');

    QStringList introLines;
    QList<HelpDocHeading> headings;
    std::optional<QString> sectionTitle;
    QStringList sectionLines;
    std::optional<QString> documentTitle;
    bool inCode = false;

    for (const QString& line : lines) {
        const QString lead = line.trimmed();
        // Fence lines toggle the state but stay in the text. While a fence is open, a "# " or "##
        // " line, such as a shell comment, is content and not a heading.
        if (lead.startsWith(u"```"_s)) {
            inCode = !inCode;
        }
        if (!inCode) {
            // Only the first "# " line before any section is taken as the title and left out of
            // the intro; a later one remains ordinary text.
            if (!sectionTitle && headings.isEmpty() && !documentTitle && lead.startsWith(u"# "_s)) {
                documentTitle = lead.mid(2).trimmed();
                continue;
            }
            // The space matters: "### " does not match, so deeper headings stay in the body of
            // their section.
            if (lead.startsWith(u"## "_s)) {
                if (sectionTitle) {
                    // The size before appending is the new section's index, so sections count from
                    // 0 in document order.
                    headings.append(closedHelpSection(int(headings.size()), *sectionTitle, sectionLines));
                }
                sectionTitle = lead.mid(3).trimmed();
                sectionLines.clear();
                continue;
            }
        }
        if (sectionTitle) {
            sectionLines.append(line);
        } else {
            introLines.append(line);
        }
    }
    // A section is closed by the next heading, so the last one is still open when the lines run
    // out.
    if (sectionTitle) {
        headings.append(closedHelpSection(int(headings.size()), *sectionTitle, sectionLines));
    }

    HelpDoc doc;
    doc.id = entry.id;
    doc.order = entry.order;
    // The manifest's title wins, then the document's own "# " line, then the id.
    doc.title = !entry.title.isEmpty() ? entry.title : documentTitle.value_or(entry.id);
    if (doc.title.isEmpty()) {
        doc.title = entry.id;
    }
    doc.intro = introLines.join(u'\n').trimmed();
    doc.headings = std::move(headings);
    doc.foldedTitle = foldHelpText(doc.title);
    doc.foldedIntro = foldHelpText(doc.intro);
    return doc;
}

QList<HelpSearchHit> searchHelpDocs(const QList<HelpDoc>& docs, const QString& query) {
    const QString folded = foldHelpText(query.trimmed());
    QList<HelpSearchHit> hits;
    // Every string contains the empty string, so a blank query would otherwise match every title.
    if (folded.isEmpty()) {
        return hits;
    }
    for (const HelpDoc& doc : docs) {
        // The whole query is sought as one piece, not word by word. A document can give several
        // hits: its title, its intro and each matching section, in that order and without ranking.
        if (doc.foldedTitle.contains(folded)) {
            hits.append({.docId = doc.id,
                         .docTitle = doc.title,
                         .headingTitle = std::nullopt,
                         .headingIndex = std::nullopt,
                         .excerpt = doc.title});
        }
        if (!doc.intro.isEmpty() && doc.foldedIntro.contains(folded)) {
            hits.append({.docId = doc.id,
                         .docTitle = doc.title,
                         .headingTitle = std::nullopt,
                         .headingIndex = std::nullopt,
                         .excerpt = helpExcerpt(doc.intro, doc.foldedIntro, folded)});
        }
        for (const HelpDocHeading& heading : doc.headings) {
            // The index goes with the title because two sections of a document may have the same
            // title.
            if (heading.foldedText.contains(folded)) {
                hits.append({.docId = doc.id,
                             .docTitle = doc.title,
                             .headingTitle = heading.title,
                             .headingIndex = heading.index,
                             .excerpt = helpExcerpt(heading.searchText, heading.foldedText, folded)});
            }
        }
    }
    return hits;
}

}  // namespace tavik::help
