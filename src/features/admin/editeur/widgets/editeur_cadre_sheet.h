#pragma once

// The frame the bookkeeping sheets share: a column that scrolls inside the sheet (24 around, the
// sheet as tall as its content allows), its buttons pinned under it, and the card they paint
// behind it (the surface colour, a border, corners of 18).

class QPainter;
class QVBoxLayout;
class QWidget;

namespace tavik::editeur {

// Lays the scrolling content into `sheet` and returns the column to fill; its footer goes under it
// (piedFixeSheet).
QVBoxLayout* colonneDefilanteSheet(QWidget* sheet);
// The row under the scrolling column, in view however long the column: the sheet's footer (and
// what must stay beside it) goes there, so that its buttons are never reached by scrolling. Call
// it after the scrolling column is laid (colonneDefilanteSheet, or colonneFeuilleDefilante with
// `cote` 20: the buttons line up with the column's fields); widgets added to the returned column
// take its parent.
QVBoxLayout* piedFixeSheet(QWidget* sheet, int cote = 24);
// `hauteur` (what the sheet's content asks) as the window lets a centred sheet take it: 24 kept
// clear above and below, so the card shows whole inside the window and scrolls within.
int hauteurDansFenetre(const QWidget* sheet, int hauteur);
// Paints the sheet's card; called from the sheet's paintEvent.
void paintSheetCard(QWidget* sheet);

}  // namespace tavik::editeur
