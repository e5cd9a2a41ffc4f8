#include "shared/widgets/charts/parallel_strips.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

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
// last one whatever the order they finish in. Plain standard locks rather than atomics: a few per
// part, and what they order is plain to thread checkers.
class PartQueue {
  public:
    PartQueue(int count, const PartWorkerFactory& makeWorker) : count_(count), makeWorker_(&makeWorker) {}

    // Takes parts until none are left. A thread that comes too late takes none and touches nothing
    // of the caller's. Its worker is gone before its parts count as done.
    void work() noexcept {
        int done = 0;
        {
            PartWorker worker;
            for (std::optional<int> index = take(); index; index = take()) {
                ++done;
                try {
                    if (!worker) {
                        worker = (*makeWorker_)();
                    }
                    worker(*index);
                } catch (...) {
                    done += giveUp(std::current_exception());
                }
            }
        }
        settle(done);
    }

    // Waits until every part is settled once: by the thread that took it, or by the one that gave up
    // before it was taken. Returns the first failure, if any.
    std::exception_ptr waitForAll() {
        std::unique_lock guard(lock_);
        allSettled_.wait(guard, [this] { return settled_ == count_; });
        return failure_;
    }

  private:
    std::optional<int> take() {
        const std::lock_guard guard(lock_);
        if (next_ >= count_) {
            return std::nullopt;
        }
        return next_++;
    }

    void settle(int done) {
        if (done == 0) {
            return;
        }
        const std::lock_guard guard(lock_);
        settled_ += done;
        if (settled_ == count_) {
            allSettled_.notify_all();
        }
    }

    // Keeps the first failure and stops every thread at its next part; returns how many parts will
    // now never be taken.
    int giveUp(std::exception_ptr error) {
        const std::lock_guard guard(lock_);
        if (!failure_) {
            failure_ = std::move(error);
        }
        const int untaken = count_ - next_;
        next_ = count_;
        return untaken;
    }

    const int count_;
    const PartWorkerFactory* const makeWorker_;  // the caller's, which waits for every part
    std::mutex lock_;                            // guards what follows
    std::condition_variable allSettled_;
    int next_ = 0;     // the next part nobody has taken yet
    int settled_ = 0;  // parts done (or given up), their workers gone
    std::exception_ptr failure_;
};

void runParts(int count, const PartWorkerFactory& makeWorker) {
    if (count <= 0) {
        return;
    }
    const auto queue = std::make_shared<PartQueue>(count, makeWorker);
    const int helpers = std::min(helperLimit(), count - 1);
    for (int h = 0; h < helpers; ++h) {
        helperPool().start([queue] { queue->work(); });
    }
    queue->work();
    if (const std::exception_ptr failure = queue->waitForAll()) {
        std::rethrow_exception(failure);
    }
}

// The columns of one strip as an image of their own (no copy: a header over the shared pixels, which
// are not shared with another image, so never detached), with a painter that paints there in the
// whole image's coordinates.
class StripCanvas {
  public:
    StripCanvas(uchar* bits, const QImage& like, int left, int width, QPainter::RenderHints hints) {
        const int ratio = int(like.devicePixelRatio());
        const int from = std::max(0, left * ratio);
        const int to = std::min(like.width(), (left + width) * ratio);
        if (from >= to) {
            return;
        }
        image_ = QImage(bits + qsizetype(from) * (like.depth() / 8), to - from, like.height(),
                        like.bytesPerLine(), like.format());
        image_.setDevicePixelRatio(like.devicePixelRatio());
        painter_.begin(&image_);
        painter_.setRenderHints(hints);
        painter_.translate(-double(from) / ratio, 0);
    }

    // None for a strip with no column in the image.
    QPainter* painter() { return painter_.isActive() ? &painter_ : nullptr; }

  private:
    QImage image_;
    QPainter painter_;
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

void paintStripsInParallel(QImage& image, int left, int right, int stripWidth, QPainter::RenderHints hints,
                           const StripPainter& paintStrip) {
    if (image.isNull() || stripWidth <= 0 || right <= left) {
        return;
    }
    Q_ASSERT(image.depth() == 32);
    Q_ASSERT(image.devicePixelRatio() == std::floor(image.devicePixelRatio()));
    uchar* const bits = image.bits();  // detaches now if ever shared, before any thread paints
    // Read by every thread (the caller's image is not touched while they work).
    const QImage& like = image;
    const int count = (right - left + stripWidth - 1) / stripWidth;
    runParts(count, [&]() -> PartWorker {
        return [&](int strip) {
            const int from = left + strip * stripWidth;
            StripCanvas canvas(bits, like, from, std::min(stripWidth, right - from), hints);
            if (QPainter* painter = canvas.painter()) {
                paintStrip(*painter, strip);
            }
        };
    });
}

}  // namespace tavik
