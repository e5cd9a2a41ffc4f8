#include "shared/widgets/charts/parallel_strips.h"

#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace tavik {

namespace {

// More threads than this gain little on a chart: parts are few and the memory is shared.
constexpr int kMostParallelThreads = 8;

int defaultHelpers() {
    return std::clamp(QThread::idealThreadCount(), 1, kMostParallelThreads) - 1;
}

// The threads that help, idle between paints; only the GUI thread hands them work.
QThreadPool& helperPool() {
    static const std::unique_ptr<QThreadPool> pool = [] {
        auto created = std::make_unique<QThreadPool>();
        created->setObjectName(QStringLiteral("tavik-chart-painters"));
        created->setMaxThreadCount(std::max(1, defaultHelpers()));
        return created;
    }();
    return *pool;
}

int& helperLimit() {
    static int limit = defaultHelpers();
    return limit;
}

// What a thread does with the parts it takes, made once it has taken one.
using PartWorker = std::function<void(int index)>;
using PartWorkerFactory = std::function<PartWorker()>;

// What the threads running one set of parts share. Held by each of them, so that it outlives the
// last one whatever the order they finish in.
struct PartQueue {
    int count = 0;
    const PartWorkerFactory* makeWorker = nullptr;  // the caller's, which waits for every part

    std::atomic<int> next{0};     // the next part nobody has taken yet
    std::atomic<int> settled{0};  // parts done (or given up), their workers gone
    QSemaphore allSettled;
    QMutex failureLock;
    std::exception_ptr failure;

    // Takes parts until none are left. A thread that comes too late takes none and touches nothing
    // of the caller's. Its worker is gone before its parts count as done.
    void work() noexcept {
        int done = 0;
        {
            PartWorker worker;
            for (int index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
                ++done;
                try {
                    if (!worker) {
                        worker = (*makeWorker)();
                    }
                    worker(index);
                } catch (...) {
                    done += giveUp(std::current_exception());
                }
            }
        }
        if (done > 0 && settled.fetch_add(done) + done == count) {
            allSettled.release();
        }
    }

    // Keeps the first failure and stops every thread at its next part; returns how many parts will
    // now never be taken.
    int giveUp(std::exception_ptr error) {
        {
            const QMutexLocker lock(&failureLock);
            if (!failure) {
                failure = std::move(error);
            }
        }
        return std::max(0, count - next.exchange(count));
    }
};

void runParts(int count, const PartWorkerFactory& makeWorker) {
    if (count <= 0) {
        return;
    }
    const auto queue = std::make_shared<PartQueue>();
    queue->count = count;
    queue->makeWorker = &makeWorker;
    const int helpers = std::min(helperLimit(), count - 1);
    for (int h = 0; h < helpers; ++h) {
        helperPool().start([queue] { queue->work(); });
    }
    queue->work();
    // Every part is settled once: by the thread that took it, or by the one that gave up before it
    // was taken. Helpers that start later find nothing to take.
    queue->allSettled.acquire();
    if (queue->failure) {
        std::rethrow_exception(queue->failure);
    }
}

// A thread's own painter on the shared pixels, through an image header of its own (no copy: the
// pixels are not shared with another image, so never detached).
struct StripCanvas {
    QImage image;
    QPainter painter;

    StripCanvas(uchar* bits, const QImage& like, QPainter::RenderHints hints)
        : image(bits, like.width(), like.height(), like.bytesPerLine(), like.format()) {
        image.setDevicePixelRatio(like.devicePixelRatio());
        painter.begin(&image);
        painter.setRenderHints(hints);
    }
};

}  // namespace

int parallelHelpers() {
    return helperLimit();
}

void setParallelHelpers(int helpers) {
    helperLimit() = std::clamp(helpers, 0, kMostParallelThreads - 1);
    helperPool().setMaxThreadCount(std::max(1, helperLimit()));
}

void runInParallel(int count, const std::function<void(int index)>& part) {
    runParts(count, [&part] { return PartWorker(part); });
}

void paintStripsInParallel(QImage& image, int count, QPainter::RenderHints hints,
                           const StripPainter& paintStrip) {
    if (image.isNull()) {
        return;
    }
    Q_ASSERT(image.depth() == 32);
    uchar* const bits = image.bits();  // detaches now if ever shared, before any thread paints
    // Read by every thread (the caller's image is not touched while they work).
    const QImage& like = image;
    runParts(count, [&]() -> PartWorker {
        const auto canvas = std::make_shared<StripCanvas>(bits, like, hints);
        return [canvas, &paintStrip](int strip) {
            canvas->painter.save();
            const auto restore = qScopeGuard([&canvas] { canvas->painter.restore(); });
            paintStrip(canvas->painter, strip);
        };
    });
}

}  // namespace tavik
