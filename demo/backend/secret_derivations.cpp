/*
 * Runs work on a thread pool and queues the function it returns back to the object's own thread.
 * The count of pending work goes up in start() and down in that queued call, so a slot stays taken
 * until the result is delivered. The count has no lock, so start() must be called on the object's
 * thread.
 */
#include "backend/secret_derivations.h"

#include <QMetaObject>
#include <QtDebug>

#include <exception>
#include <utility>

namespace tavik::demo {

SecretDerivations::SecretDerivations(int threads, int bound, QObject* parent)
    : QObject(parent), bound_(bound) {
    pool_.setMaxThreadCount(threads);
}

SecretDerivations::~SecretDerivations() {
    held_.clear();
    // Drops work no worker has begun, so the wait below covers only what is running.
    pool_.clear();
    pool_.waitForDone();
}

bool SecretDerivations::start(Work work) {
    // With a bound of 2, a third start is refused until one result comes back; held work counts
    // too.
    if (pending_ >= bound_) {
        return false;
    }
    ++pending_;
    if (holding_) {
        held_.append(std::move(work));
    } else {
        launch(std::move(work));
    }
    return true;
}

void SecretDerivations::release() {
    holding_ = false;
    for (Work& work : std::exchange(held_, {})) {
        launch(std::move(work));
    }
}

void SecretDerivations::launch(Work work) {
    // The object outlives every worker's run (its destructor waits for them); what a worker hands
    // back after it is gone is dropped with its queued call.
    pool_.start([this, work = std::move(work)] {
        Done done;
        try {
            done = work();
        } catch (...) {
            done = [failure = std::current_exception()] { std::rethrow_exception(failure); };
        }
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)] {
                // Freed before done() runs, so a throw cannot keep the slot.
                --pending_;
                try {
                    done();
                } catch (const std::exception& error) {
                    qWarning().noquote() << "demo back-end: a derivation's answer failed:" << error.what();
                }
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tavik::demo
