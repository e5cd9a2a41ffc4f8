#pragma once

// The frame the bookkeeping sheets share: a column that scrolls inside the sheet (24 around, the
// sheet as tall as its content allows), and the card they paint behind it (the surface colour, a
// border, corners of 18).

class QPainter;
class QVBoxLayout;
class QWidget;

namespace tavik::editeur {

// Lays the scrolling content into `sheet` and returns the column to fill.
QVBoxLayout* colonneDefilanteSheet(QWidget* sheet);
// Paints the sheet's card; called from the sheet's paintEvent.
void peindreCarteSheet(QWidget* sheet);

}  // namespace tavik::editeur
