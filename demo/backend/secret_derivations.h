#pragma once

// Secrets are derived (PBKDF2, hundreds of thousands of rounds) on worker threads, never on the
// event loop that answers every other request: a crowd of wrong passwords slows the sign-ins, not
// the server. The application itself runs on one thread; the demo back-end hands this work, and
// only this work, to workers. A bounded number wait or run at once: past it, a request is refused
// at once (503) rather than queued behind the crowd.

#include <QObject>
#include <QThreadPool>

#include <functional>

namespace tavik::demo {

class SecretDerivations : public QObject {
  public:
    // What a derivation hands back to the event loop: it runs there, once the work is done.
    using Done = std::function<void()>;
    // The work: derivations over what it captured, touching no row and nothing of the back-end's.
    using Work = std::function<Done()>;

    SecretDerivations(int threads, int bound, QObject* parent);
    // Waits for the derivations running; what they hand back is dropped.
    ~SecretDerivations() override;

    // Starts `work` on a worker and runs what it returns on this object's thread; false (nothing
    // started) when `bound` derivations are already waiting or running. A failure of the work is
    // thrown again from what runs on the event loop.
    [[nodiscard]] bool start(Work work);
    // The derivations waiting or running.
    int pending() const { return pending_; }

    // Holds the derivations started from now on back, waiting, until release(): a test fills the
    // queue so whatever the machine's speed.
    void hold() { holding_ = true; }
    void release();

  private:
    void launch(Work work);

    QThreadPool pool_;
    int bound_;
    int pending_ = 0;
    bool holding_ = false;
    QList<Work> held_;
};

}  // namespace tavik::demo
