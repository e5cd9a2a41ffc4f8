#pragma once

#include <QString>

class QFontMetrics;

namespace tavik {

// `text` cut at its end with an ellipsis to fit `width`, or whole when it fits. Qt's own eliding
// measures an "&" wider than it is drawn and cuts "Bières & apéritifs" with room to spare, so the
// whole width is checked first.
QString elidedToFit(const QFontMetrics& metrics, const QString& text, int width);

}  // namespace tavik
