#pragma once

// A help document cut into its title, introduction and second-level sections, and the search
// over all of them. Search folds case and accents on both sides, one character for one, so a
// position found in a folded text is the same position in the text itself.
//
//   const QList<HelpSearchHit> hits = searchHelpDocs(docs, u"réservation"_s);

#include "features/staff/help/data/help_docs_manifest.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::help {

struct HelpDocHeading {
    int index = 0;  // from 0, in file order: the reading view's anchor
    QString title;
    QString body;        // its Markdown, trimmed
    QString searchText;  // title, then a line feed and the body when there is one
    QString foldedText;
    bool operator==(const HelpDocHeading&) const = default;
};

struct HelpDoc {
    QString id;
    int order = 0;
    QString title;
    QString intro;  // the Markdown before the first section, trimmed
    QList<HelpDocHeading> headings;
    QString foldedTitle;
    QString foldedIntro;

    // Never fails: a file without sections is all introduction.
    static HelpDoc parse(const HelpDocEntry& entry, const QString& text);
    bool operator==(const HelpDoc&) const = default;
};

struct HelpSearchHit {
    QString docId;
    QString docTitle;
    std::optional<QString> headingTitle;  // for a hit in a section
    std::optional<int> headingIndex;
    QString excerpt;
    bool operator==(const HelpSearchHit&) const = default;
};

// Lower case, and the accented Latin letters to their plain letter; the length is kept.
QString foldHelpText(const QString& text);

// The hits of each document in turn: its title, its introduction, then its sections in order.
// The trimmed query is one piece matched as a substring; blank gives nothing.
QList<HelpSearchHit> searchHelpDocs(const QList<HelpDoc>& docs, const QString& query);

}  // namespace tavik::help
