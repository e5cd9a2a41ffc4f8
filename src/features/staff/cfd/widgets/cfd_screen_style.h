#pragma once

// The customer display's type, read from a distance: a size, a weight and a colour role over the
// theme's text style.

#include "shared/components/kit_icon.h"
#include "theme/app_text_styles.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik::cfd {

AppTextStyle cfdTextStyle(const QWidget* context, double size, int weight, const QColor& color);

// The frame of the list screens (cart, bill): margins, the title in muted type, then a scrolling
// list filling the rest, whose column ends with a stretch.
struct CfdListFrame {
    QVBoxLayout* column;
    QWidget* list;
    QVBoxLayout* listColumn;
};
CfdListFrame cfdListFrame(QWidget* view, const QString& title, const QString& listName, int spacing);
// Removes every row of a list column, keeping its closing stretch.
void cfdClearRows(QVBoxLayout* listColumn);

}  // namespace tavik::cfd
