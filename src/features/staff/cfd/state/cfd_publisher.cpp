/*
 * Posts screens to the server after a debounce. Each publish method hands schedule() a screen kind
 * and a function that builds the data; schedule() stores it wrapped in an envelope and starts that
 * kind's timer, whose expiry calls send(). Timers and waiting envelopes sit in two maps keyed by
 * the same screen text, so a new publication replaces the waiting one of its kind and leaves the
 * other kinds alone. publishThanks() also sets holdUntil_, which schedule() consults for later
 * bills and idles.
 */
#include "features/staff/cfd/state/cfd_publisher.h"

#include "core/api/services/cfd_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "features/staff/cfd/state/cfd_payloads.h"
#include "features/staff/cfd/utils/cfd_amounts.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::cfd {

namespace {

const QString kCfdIdleScreen = QStringLiteral("idle");
const QString kCfdCartScreen = QStringLiteral("cart");
const QString kCfdBillScreen = QStringLiteral("bill");
const QString kCfdPayingScreen = QStringLiteral("paying");
const QString kCfdThanksScreen = QStringLiteral("thanks");

}  // namespace

CfdPublisher::CfdPublisher(Deps deps) : deps_(std::move(deps)) {}

CfdPublisher::~CfdPublisher() {
    dispose();
}

void CfdPublisher::publishCart(const OrderPreview& preview, const std::optional<QString>& tableLabel) {
    // The lambda copies the preview, so the caller may change or destroy its own before the timer
    // fires.
    schedule(
        kCfdCartScreen, [preview] { return cfdCartPayload(preview); }, tableLabel);
}

void CfdPublisher::publishBill(const BillOverviewResp& bill, const std::optional<QString>& paiementType,
                               const QStringList& selectedLineIds, const std::optional<QString>& tableLabel,
                               double selectedTotal) {
    // Every tick of a line publishes the bill again: its payload is written once, as it leaves.
    schedule(
        kCfdBillScreen,
        [bill, paiementType, selectedLineIds, selectedTotal] {
            return cfdBillPayload(bill, paiementType, selectedLineIds, selectedTotal);
        },
        tableLabel);
}

void CfdPublisher::publishPaying(const QString& method, double amount) {
    schedule(
        kCfdPayingScreen,
        [method, amount] {
            return Json::object({{"amount", cfdMoneyNum(amount)}, {"method", method}});
        },
        std::nullopt);
}

void CfdPublisher::publishThanks(double amount) {
    if (deps_.clock) {
        // The thanks screen is not held by this itself: it leaves after the usual 250 ms.
        holdUntil_ = deps_.clock->monotonic() + kThanksHold;
    }
    schedule(
        kCfdThanksScreen,
        [amount] {
            return Json::object({{"amount", cfdMoneyNum(amount)}, {"change", nullptr}});
        },
        std::nullopt);
}

void CfdPublisher::publishIdle() {
    schedule(
        kCfdIdleScreen, [] { return Json::object(); }, std::nullopt);
}

// Runs from the provider's disposal and again from the destructor, so a second run must change
// nothing. The flag blocks later publications by callers that still own the publisher.
void CfdPublisher::dispose() {
    disposed_ = true;
    timersByScreen_.clear();
    pendingByScreen_.clear();
    // What the provider lent goes with it.
    deps_.authState = {};
    deps_.api = {};
}

void CfdPublisher::schedule(const QString& screen, std::function<Json()> data,
                            const std::optional<QString>& tableLabel) {
    if (disposed_ || !deps_.clock) {
        return;
    }
    // Taken at publication and captured by value: a session change during the wait does not
    // relabel the envelope.
    const CfdSource source = deps_.authState ? cfdResolveSource(deps_.authState()) : CfdSource{};
    pendingByScreen_.insert(screen, [source, screen, tableLabel, data = std::move(data)] {
        return cfdEnvelope(source, screen, tableLabel, data());
    });

    std::chrono::milliseconds delay = kDebounce;
    if ((screen == kCfdBillScreen || screen == kCfdIdleScreen) && holdUntil_) {
        // With a thanks at 10000 ms the hold ends at 18000: an idle asked at 12000 waits 6000 ms,
        // one asked at 17900 waits 250 rather than 100, and after the hold the negative difference
        // also yields 250.
        delay = std::max(*holdUntil_ - deps_.clock->monotonic(), kDebounce);
    }
    // Assigning to the map's slot destroys this kind's earlier timer, so the wait restarts from
    // the latest publication.
    std::unique_ptr<Timer>& timer = timersByScreen_[screen];
    timer = deps_.clock->createTimer(TimerMode::SingleShot, delay, [this, screen] { send(screen); });
    timer->start();
}

void CfdPublisher::send(const QString& screen) {
    // The timer runs this callback: it is destroyed at the end of the scope, not before.
    std::unique_ptr<Timer> finished;
    if (auto it = timersByScreen_.find(screen); it != timersByScreen_.end()) {
        finished = std::move(it->second);
        timersByScreen_.erase(it);
    }
    const auto waiting = pendingByScreen_.constFind(screen);
    if (waiting == pendingByScreen_.cend()) {
        return;
    }
    // Built before the erase, which destroys the function called here.
    const Json envelope = (*waiting)();
    pendingByScreen_.erase(waiting);
    const std::shared_ptr<CfdApi> api = deps_.api ? deps_.api() : nullptr;
    if (!api) {
        return;
    }
    launch(nullptr, [api, envelope]() { return api->postSnapshot(envelope); });
}

const Provider<std::shared_ptr<CfdPublisher>> cfdPublisherProvider{
    "cfdPublisherProvider", [](Ref& ref) {
        // The publisher outlives no build of this provider: its disposal empties what reads the Ref.
        Ref* self = &ref;
        auto publisher = std::make_shared<CfdPublisher>(CfdPublisher::Deps{
            .clock = ref.read(clockProvider),
            .authState = [self] { return self->read(authNotifierProvider); },
            .api = [self] { return self->read(cfdApiProvider); },
        });
        // The weak pointer keeps this callback from extending the publisher's life; dispose() is
        // still needed because a consumer may hold the shared pointer for longer than the Ref
        // lives.
        ref.onDispose([weak = std::weak_ptr<CfdPublisher>(publisher)] {
            if (const auto p = weak.lock()) {
                p->dispose();
            }
        });
        return publisher;
    }};

}  // namespace tavik::cfd
