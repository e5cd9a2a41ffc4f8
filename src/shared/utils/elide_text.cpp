#include "shared/utils/elide_text.h"

#include <QFontMetrics>

#include <algorithm>

namespace tavik {

QString elidedToFit(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

}  // namespace tavik
