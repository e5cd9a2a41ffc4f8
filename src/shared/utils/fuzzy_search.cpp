#include "shared/utils/fuzzy_search.h"

#include <algorithm>
#include <vector>

namespace tavik {

namespace {

// Each typing error costs this share of the query, times this weight: one error in a query of
// five letters costs 0.75, two cost the whole threshold. A query allows one error in five letters,
// two in ten: "steak" keeps "Steak and fries", and not "Earl Grey tea", whose "tea" lacks two of
// its letters.
constexpr double kFuzzyErrorWeight = 3.75;
// The cost of a term much longer than the query, at most (a query found inside a long name).
constexpr double kFuzzyCoverageWeight = 0.4;

// The fewest edits that turn the query into some part of the term (the part may start and end
// anywhere), and the length of that part. Two neighbouring letters typed the wrong way round are
// one edit, as one slip of the fingers.
struct FuzzySubstringDistance {
    int edits = 0;
    int matchedLength = 0;
};

FuzzySubstringDistance bestFuzzySubstringDistance(const QString& term, const QString& query) {
    const int n = int(term.size());
    const int m = int(query.size());
    // cost[i]: edits between query[0..i) and a part of the term ending at the current column;
    // start[i]: where that part starts.
    std::vector<int> cost(m + 1);
    std::vector<int> start(m + 1);
    std::vector<int> nextCost(m + 1);
    std::vector<int> nextStart(m + 1);
    // The column before `cost`'s, for a swap of two letters.
    std::vector<int> lastCost(m + 1);
    std::vector<int> lastStart(m + 1);
    for (int i = 0; i <= m; ++i) {
        cost[i] = i;
        start[i] = 0;
    }
    FuzzySubstringDistance best{cost[m], 0};
    for (int j = 1; j <= n; ++j) {
        nextCost[0] = 0;
        nextStart[0] = j;
        for (int i = 1; i <= m; ++i) {
            const bool same = term.at(j - 1) == query.at(i - 1);
            int c = cost[i - 1] + (same ? 0 : 1);
            int s = start[i - 1];
            if (cost[i] + 1 < c) {
                c = cost[i] + 1;
                s = start[i];
            }
            if (nextCost[i - 1] + 1 < c) {
                c = nextCost[i - 1] + 1;
                s = nextStart[i - 1];
            }
            if (i >= 2 && j >= 2 && term.at(j - 1) == query.at(i - 2) && term.at(j - 2) == query.at(i - 1) &&
                term.at(j - 1) != term.at(j - 2) && lastCost[i - 2] + 1 < c) {
                c = lastCost[i - 2] + 1;
                s = lastStart[i - 2];
            }
            nextCost[i] = c;
            nextStart[i] = s;
        }
        std::swap(lastCost, cost);
        std::swap(lastStart, start);
        std::swap(cost, nextCost);
        std::swap(start, nextStart);
        const int length = j - start[m];
        if (cost[m] < best.edits || (cost[m] == best.edits && length > best.matchedLength)) {
            best = {cost[m], length};
        }
    }
    return best;
}

}  // namespace

QString fuzzyFolded(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber()) {
            folded.append(c.toLower());
        }
    }
    return folded;
}

namespace {

double fuzzyFoldedScore(const QString& t, const QString& q) {
    if (q.isEmpty()) {
        return kFuzzyNoMatch;
    }
    if (t == q) {
        return 0;
    }
    if (t.isEmpty()) {
        return kFuzzyNoMatch;
    }
    const FuzzySubstringDistance found = bestFuzzySubstringDistance(t, q);
    const double errors = kFuzzyErrorWeight * double(found.edits) / double(q.size());
    const double uncovered =
        1.0 - double(std::min<qsizetype>(found.matchedLength, t.size())) / double(t.size());
    return errors + kFuzzyCoverageWeight * std::max(uncovered, 0.0);
}

}  // namespace

double fuzzyScore(const QString& term, const QString& query) {
    return fuzzyFoldedScore(fuzzyFolded(term), fuzzyFolded(query));
}

QList<FuzzyMatch> fuzzySearch(const QStringList& terms, const QString& query, double threshold) {
    QList<FuzzyMatch> kept;
    const QString q = fuzzyFolded(query);
    if (q.isEmpty()) {
        return kept;
    }
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const double score = fuzzyFoldedScore(fuzzyFolded(terms.at(i)), q);
        if (score < threshold) {
            kept.append({i, score});
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const FuzzyMatch& a, const FuzzyMatch& b) { return a.score < b.score; });
    return kept;
}

}  // namespace tavik
