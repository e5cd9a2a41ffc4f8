#pragma once

// The scrolling body of a back-office page under its header: the rest of the page's height, a
// column 24 from the sides and 20 from the top and bottom.

#include <Qt>

class QVBoxLayout;
class QWidget;

namespace tavik::admin {

// Adds the scroll area to `layout` (stretched over the rest of `page`) and returns the body's
// column, the body itself in `body`; a page that lets its body scroll sideways says so.
QVBoxLayout* adminScrollBody(QWidget* page, QVBoxLayout* layout, QWidget*& body,
                             Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff);

}  // namespace tavik::admin
