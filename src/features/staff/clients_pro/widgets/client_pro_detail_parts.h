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
struct AppTextStyle;
}  // namespace tavik

namespace tavik::clients_pro {

// A vertical scroll area (at most 1500 wide content, 12 of margin each side) and its column. The
// content's sheet styles the cards made by `detailCard`.
std::pair<QScrollArea*, QVBoxLayout*> detailScrollColumn(const QString& objectName);
// A bordered, rounded card in the tab's colours.
QFrame* detailCard(QWidget* parent);
// A header cell: 12/700 capitals, spaced 0.5, in the muted colour.
QLabel* detailColumnHeader(const QString& text, bool alignEnd, QWidget* parent);
// A small bold capital caption ("À FACTURER TTC").
QLabel* detailCaption(const QString& text, QWidget* parent);
// An amount, aligned to the end.
QLabel* detailAmountCell(const QString& text, QWidget* parent, bool bold = false);
// A text on at most `lines` lines, cut with an ellipsis.
ElidedLabel* detailElided(const QString& text, int lines, const AppTextStyle& style, QWidget* parent);

}  // namespace tavik::clients_pro
