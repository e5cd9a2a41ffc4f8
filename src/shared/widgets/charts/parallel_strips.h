#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace tavik {

// Runs the independent parts of a chart's first paint on several threads at once: curves over a
// year take Qt's rasteriser tens of milliseconds on one thread (its cost grows with the length of
// the outlines it fills).
//
// The application otherwise keeps all its work on one thread. This is the one exception, and it is
// confined: the calling thread waits while the others work, and what they share is only read
// (paths, pens, gradients: implicitly shared Qt values, safe to read and copy across threads) or
// written in disjoint parts (one element of a list, one strip of a private image that nothing else
// touches meanwhile). No text and no widget: fonts and widgets belong to the GUI thread.
//
// The calling thread works too, and returns once every part is done. An exception thrown by a part
// stops the others at their next part and is thrown again on the calling thread.

// Calls `part(index)` once for each index in [0, count), on whichever thread takes it.
void runInParallel(int count, const std::function<void(int index)>& part);

// Calls `paintStrip(painter, strip)` once for each strip of `image`'s columns [left, right) (in its
// logical coordinates, on whole device pixels): strip k is the columns [left + k * stripWidth,
// left + (k + 1) * stripWidth), the last one cut at `right`, so that strips never share a pixel and
// the picture is the same whatever the order. The painter, of the strip's own and holding `hints`,
// paints in the image's coordinates but only on the strip's columns: its device is those columns
// alone, so that Qt's antialiasing rasteriser keeps no cell and makes no span beside them (under a
// clip it still works out every pixel the fill covers across the whole image, and drops them at the
// clip), and a fill reaching a little beyond its strip costs only what falls inside it. It is moved
// sideways by whole device pixels only: a brush that varies down the image alone (a vertical
// gradient) paints the pixels it paints over the whole image, while one varying sideways may round
// differently. `image` must be a 32-bit format.
using StripPainter = std::function<void(QPainter& painter, int strip)>;
void paintStripsInParallel(QImage& image, int left, int right, int stripWidth, QPainter::RenderHints hints,
                           const StripPainter& paintStrip);

// How many threads at most help the calling one (none: it does every part alone). The default
// suits the machine's cores; another limit lets a test compare with a one-thread paint.
int parallelHelpers();
void setParallelHelpers(int helpers);

}  // namespace tavik
