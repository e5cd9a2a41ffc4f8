#pragma once

#include "platform/state/state.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavik {

// The logical width of the application's window, read by the till guards to pick the desktop or
// the phone till. The root view keeps it current; until its window exists it is the width of the
// primary screen's available area.
extern const StateProvider<int> windowWidthProvider;

}  // namespace tavik
