#pragma once

// Pieces that the tabs of an account's page share: the scrolling column of a tab, its bordered
// cards, the small capital headers, the amount cells and the dividers.

#include <QString>
#include <QWidget>

#include <utility>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
struct AppColors;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::clients_pro {

// A vertical scroll area (at most 1500 wide content, 12 of margin each side) and its column.
std::pair<QScrollArea*, QVBoxLayout*> detailScrollColumn(const QString& objectName);
// A bordered, rounded card in the tab's colours, from the rules of `detailCardRules` in the sheet of
// the page that shows the tab.
QFrame* detailCard(QWidget* parent);
QString detailCardRules(const AppColors& c);
// A header cell: 12/700 capitals, spaced 0.5, in the muted colour.
QLabel* detailColumnHeader(const QString& text, bool alignEnd, QWidget* parent);
// A small bold capital caption ("À FACTURER TTC").
QLabel* detailCaption(const QString& text, QWidget* parent);
// An amount, aligned to the end.
QLabel* detailAmountCell(const QString& text, QWidget* parent, bool bold = false);
// A text on at most `lines` lines, cut with an ellipsis.
ElidedLabel* detailElided(const QString& text, int lines, const AppTextStyle& style, QWidget* parent);

}  // namespace tavik::clients_pro
