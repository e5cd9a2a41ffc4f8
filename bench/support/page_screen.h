#pragma once

// A list page as the page benchmarks time it: opened in a 1280 × 800 window over a container of
// stand-in providers, the event loop run until its rows show.

#include <benchmark/benchmark.h>

#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavik::bench {

// Runs the event loop until `shown` gives a visible widget other than `before`; false when it
// never does, so that the benchmark fails rather than times the wait.
inline bool settleUntilShown(const std::function<QWidget*()>& shown, QWidget* before = nullptr) {
    for (int i = 0; i < 100000; ++i) {
        QCoreApplication::processEvents();
        QWidget* widget = shown();
        if (widget && widget != before && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

template <class Page>
struct BenchPageScreen {
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    explicit BenchPageScreen(std::unique_ptr<ProviderContainer> providers) : container(std::move(providers)) {
        window.resize(1280, 800);
        provideScope(&window, container->scope());
        window.show();
    }
    Page* open() {
        auto* page = new Page(container->scope(), &window);
        page->resize(window.size());
        page->show();
        return page;
    }
};

// Times, at each iteration, a page opened until `settled` says it shows what it is timed for
// (else the benchmark fails with `never`), then painted; the page is deleted outside the timing.
template <class Page>
void timeFirstScreen(benchmark::State& state, const std::function<Page*()>& open,
                     const std::function<bool(Page*)>& settled,
                     const char* never = "the page never showed its rows") {
    for (auto _ : state) {
        Page* page = open();
        if (!settled(page)) {
            state.SkipWithError(never);
            break;
        }
        page->repaint();
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

}  // namespace tavik::bench
