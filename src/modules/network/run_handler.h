#pragma once

#include <utility>

namespace tavik {

// Runs a copy of `handler` when it is set: the handler may release its reply or socket, or
// replace the handlers it came from, while it runs.
template <typename Handler, typename... Args>
void runHandler(const Handler& handler, Args&&... args) {
    if (handler) {
        const Handler running = handler;
        running(std::forward<Args>(args)...);
    }
}

}  // namespace tavik
