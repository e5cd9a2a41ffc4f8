#pragma once

class QWidget;

namespace tavik::admin {

// Paints the surface of a back-office sheet or dialog drawn by its own content: the card colour,
// corners of 18 (the top ones only on a phone, where it is a bottom sheet) and a 1 px border.
void paintAdminSheetSurface(QWidget* sheet, bool phone);

}  // namespace tavik::admin
