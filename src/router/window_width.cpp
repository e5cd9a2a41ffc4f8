/*
 * Defines the shared window width state, whose starting value is 0 when Qt reports no primary
 * screen.
 */
#include "router/window_width.h"

namespace tavik {

const StateProvider<int> windowWidthProvider{"windowWidthProvider", [](Ref&) {
                                                 const QScreen* screen = QGuiApplication::primaryScreen();
                                                 return screen ? screen->availableGeometry().width() : 0;
                                             }};

}  // namespace tavik
