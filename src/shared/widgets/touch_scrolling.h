#pragma once

#include <QRect>
#include <Qt>

class QAbstractScrollArea;

namespace tavik {

// A scrolling view that follows a finger, the one way every scrolling view of the kit and of the
// guests' pages does it: QScroller on its viewport, driven by touch only (a mouse keeps selecting
// text and dragging sliders as on a desktop) and by the moments the platform stamped on the
// touches, never by when they were handled. Once a finger has moved past a few pixels the touch
// is a scroll, never a tap: the widget that took the press gets it back outside itself, so it
// neither clicks nor opens anything on release. A row that scrolls sideways (`Qt::Horizontal`)
// also turns with the mouse wheel, which a row of chips has no other way to take.
void enableTouchScrolling(QAbstractScrollArea* area, Qt::Orientation orientation = Qt::Vertical);

// How far a finger may move while still tapping.
inline constexpr int kTouchTapSlop = 8;

// The finger's touch under way was taken by the system (a browser's two-finger zoom): what it
// pressed comes up unclicked and its release taps nothing, whether the widget took the touch
// itself or the mouse events Qt makes of it.
void cancelFingerTap();

// After the window has shrunk (a phone's on-screen keyboard takes the bottom of the screen), the
// field being typed in is scrolled back into view in the scrolling views that hold it.
void keepFocusedFieldInView();

// Scrolls every scrolling view that holds `widget` until it shows whole (a field with the error it
// has just been given, as a form shows its first error), once the layouts have taken what changed.
void bringIntoView(QWidget* widget);

// The least a thumb can hit, a side of a square.
inline constexpr int kMinTapTarget = 44;

// The place that takes a tap for a control painted in `painted`: the same, grown around its
// middle to kMinTapTarget where it is smaller.
QRect tapTargetAround(const QRect& painted);

}  // namespace tavik
