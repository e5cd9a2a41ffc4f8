#pragma once

// Rows and cards built by the hundred paint the same few drawings (an icon, a switch) in the same
// states over and over. paintCopied paints such a drawing from a copy kept for its key, where the
// copy shows the very pixels the drawing shows: a drawing blends each of its shapes over what lies
// below in turn, and where two shapes overlap partly (a stroke over a fill's edge), blending them
// first into the copy rounds otherwise. Each copy is checked over varied grounds as it is first
// drawn, and one that differs is never used: the drawing paints instead.

#include <QString>

#include <functional>

class QPainter;
class QPoint;
class QSize;

namespace tavik {

// Paints at `topLeft` what `draw` paints in a box of `size` from (0, 0), from the copy kept under
// `key` (which names everything the drawing depends on but its size). A copy is put on whole
// device pixels, unscaled and unclipped, at full opacity; elsewhere `draw` paints.
void paintCopied(QPainter& painter, const QPoint& topLeft, const QSize& size, const QString& key,
                 const std::function<void(QPainter&)>& draw);

}  // namespace tavik
