#pragma once

#include <QString>

class QFontMetrics;
class QRegularExpression;

namespace tavik {

// `text` cut at its end with an ellipsis to fit `width`, or whole when it fits. Qt's own eliding
// measures an "&" wider than it is drawn and cuts "Bières & apéritifs" with room to spare, so the
// whole width is checked first. The cut never falls inside a figure (see cutOutsideFigures): a
// figure cut short reads as another ("2,…" for 2,20, "1000…" for 1000,70), so it goes whole.
QString elidedToFit(const QFontMetrics& metrics, const QString& text, int width);

// Where a cut of `text` before `at` goes so that it splits no figure (the number of an amount, a
// count, a rate or a date, with its sign: "-1 234,50", "+ 56,20", "5,5", "02/01/2027"): the start of the
// figure `at` falls inside, or `at` itself.
qsizetype cutOutsideFigures(const QString& text, qsizetype at);
// What counts as one figure there. Read in pieces a figure reads as others ("360,9" then "8 €"),
// cut short as a smaller one ("1000…"); its unit may go to the next line, as any word does.
const QRegularExpression& figurePattern();

}  // namespace tavik
