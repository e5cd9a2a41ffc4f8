#include "core/printing/printer_job_queue.h"

#include "platform/async/one_shot.h"

namespace tavik {

struct PrinterJobQueue::Lane {
    QList<OneShot<bool>> waiting;  // in arrival order; the running job is not in the list
};

PrinterJobQueue::PrinterJobQueue() = default;

PrinterJobQueue::~PrinterJobQueue() {
    qDeleteAll(lanes_);
}

int PrinterJobQueue::pending(const QString& printerKey) const {
    const Lane* lane = lanes_.value(printerKey);
    return lane == nullptr ? 0 : int(lane->waiting.size()) + 1;
}

QCoro::Task<> PrinterJobQueue::run(QString printerKey, std::function<QCoro::Task<>()> job) {
    if (Lane* lane = lanes_.value(printerKey)) {
        const OneShot<bool> turn;
        lane->waiting.append(turn);
        co_await turn;
    } else {
        lanes_.insert(printerKey, new Lane);
    }
    try {
        // Named, not a temporary of the co_await expression: GCC 12 may destroy such temporaries
        // twice when the awaited task throws.
        QCoro::Task<> running = job();
        co_await std::move(running);
    } catch (...) {
        release(printerKey);
        throw;
    }
    release(printerKey);
}

void PrinterJobQueue::release(const QString& printerKey) {
    Lane* lane = lanes_.value(printerKey);
    if (lane == nullptr) {
        return;
    }
    if (lane->waiting.isEmpty()) {
        delete lanes_.take(printerKey);
        return;
    }
    // The next job starts at once, until its first wait.
    lane->waiting.takeFirst().resolve(true);
}

}  // namespace tavik
