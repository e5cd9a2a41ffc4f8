#pragma once

// Typing-tolerant text search: how far a query is from a term, as a score that is 0 for an exact
// match (letter case and accents aside) and grows with the number of typing errors. The query is
// looked for anywhere in the term ("burg" finds "Burger maison"), with a small cost for the part
// of the term it leaves out, so that the closer whole name ranks first. Only letters and digits
// count: a query without any retains nothing.
//
//   const QList<FuzzyMatch> found = fuzzySearch(names, u"burgr"_s);   // best first, score < 1.5

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik {

struct FuzzyMatch {
    // The position of the item in the list searched.
    qsizetype index = 0;
    double score = 0;

    bool operator==(const FuzzyMatch&) const = default;
};

// The lower-case letters and digits of `text`, accents removed ("Crème brûlée !" -> "creme brulee"
// without its blanks: "cremebrulee").
QString fuzzyFolded(const QString& text);

// The score of `term` for `query`; a query with nothing to compare (no letter or digit) scores
// kNoMatch.
double fuzzyScore(const QString& term, const QString& query);

// The items whose score is below `threshold`, in ascending score (ties in list order).
QList<FuzzyMatch> fuzzySearch(const QStringList& terms, const QString& query, double threshold = 1.5);

inline constexpr double kFuzzyNoMatch = 1e9;

}  // namespace tavik
