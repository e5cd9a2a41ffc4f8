#include "shared/widgets/sheet_polish.h"

#include <QEvent>
#include <QWidget>

namespace tavik {

bool skipSheetPolish(QWidget* widget, QEvent* event) {
    if (event->type() != QEvent::Polish) {
        return false;
    }
    // What QWidget does on its polish, less the style's: the application sets no font or palette
    // for a class of widget, so there is none to resolve.
    widget->setAttribute(Qt::WA_WState_Polished);
    return true;
}

}  // namespace tavik
