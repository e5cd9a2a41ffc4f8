#pragma once

#include <QVariant>

class QWidget;

namespace tavik {

// Matches `widget` again against the rules of the sheets above it, once a property they read has
// changed, and lets a frame whose border width came with the change take its new contents margins
// (a frame reads them only on a change of style). A widget not yet polished is left alone: its
// first polish reads the property.
void restyle(QWidget* widget);

// Sets a dynamic property that the rules of an ancestor's style sheet match (`[name="value"]`) and,
// when it changes, restyles the widget: a state change restyles this one widget, where a new sheet
// of its own would restyle its whole subtree.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);

// Gives `widget` the palette of `source` (an ancestor with a style sheet of its own, which passes no
// palette on to its subtree) each time the widget is shown: the style sheet's polish, which runs at
// the first show, drops a palette set before it. For the few widgets that draw in their palette's
// colours (scroll bars, plain buttons) inside a page or sheet that sets a ground colour.
void keepPaletteOf(QWidget* widget, const QWidget* source);

}  // namespace tavik
