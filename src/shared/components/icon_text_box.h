#pragma once

// A rounded box with an icon before a wrapped text, in the caller's own colours (the till's cash
// and offline notices). A notice of one of the kit's four kinds is a KitNotice; this box is for a
// screen that picks its tone, border and ground itself.

#include "shared/components/kit_icon.h"

class QColor;
class QFrame;
class QLabel;
class QString;
class QWidget;

namespace tavik {

// `text` is taken into the box; `border` may be invalid for none.
QFrame* iconTextBox(QWidget* parent, const QString& objectName, KitIcon icon, const QColor& tone,
                    const QColor& border, const QColor& background, QLabel* text);

}  // namespace tavik
