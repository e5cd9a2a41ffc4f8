/*
 * Runs the platform's question beside a single-shot timer, each able to resolve the one answer the
 * caller awaits.
 */
#include "platform/pdf/raster_support_query.h"

#include "platform/async/launch.h"
#include "platform/async/one_shot.h"
#include "platform/pdf/pdf_printing.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"

#include <memory>

namespace tavik {

QCoro::Task<RasterSupportAnswer> askRasterSupport(Scope scope, std::chrono::milliseconds limit) {
    const std::shared_ptr<PdfPrinting> printing = scope.read(pdfPrintingProvider);
    const std::shared_ptr<Clock> clock = scope.read(clockProvider);
    // Captured by copy below: this coroutine may end at the limit while the question is still
    // waiting, and a reference into its frame would then dangle.
    OneShot<RasterSupportAnswer> answer;
    // The question runs on its own: a platform that never answers leaves it waiting, not us.
    launch(nullptr, [printing, answer]() -> QCoro::Task<> {
        try {
            auto asking = printing->askCanRasterize();
            const bool usable = co_await asking;
            answer.resolve({usable, nullptr});
        } catch (...) {
            // A failure resolves the answer too, so the caller learns of it without waiting out
            // the limit.
            answer.resolve({std::nullopt, std::current_exception()});
        }
    });
    const std::unique_ptr<Timer> timeLimit = clock->createTimer(TimerMode::SingleShot, limit, [answer] {
        answer.resolve({std::nullopt, nullptr});
    });
    timeLimit->start();
    co_return co_await answer;
}

}  // namespace tavik
