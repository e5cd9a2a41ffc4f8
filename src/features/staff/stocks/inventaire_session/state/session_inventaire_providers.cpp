/*
 * Saves the quantities of one stock-take while they are typed, and validates the count. A
 * keystroke updates the state and starts a timer; the timer runs a flush that sends the waiting
 * lines in batches, one request at a time. Validation first lets that saving finish, then sends
 * its own request. Since typing, closing or a conflict can happen during a request, the code
 * checks that it is still alive and reads the state again after waiting.
 */
#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/decimal_text.h"
#include "features/staff/stocks/data/stock_inventory_api.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"

#include <QLoggingCategory>

#include <chrono>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kAutosaveQuiet{500};
const QString kConflictMessage = u"Cet inventaire a déjà été validé."_s;
const QString kUnexpectedMessage = u"Une erreur est survenue, réessayez"_s;

Q_LOGGING_CATEGORY(lcSessionInventaire, "tavik")

QList<InventoryLineUpdate> requestLines(const SessionInventaireFormState& state, const QList<QString>& ids) {
    QList<InventoryLineUpdate> lines;
    lines.reserve(ids.size());
    for (const QString& id : ids) {
        // An id with no typed entry would give an absent quantity, because QHash::value falls back
        // to an empty optional.
        lines.append({.id = id, .quantiteReelle = state.edited.value(id)});
    }
    return lines;
}

// A line already present keeps its place, so retyping does not move it to the end of the queue.
void appendOnce(QList<QString>& set, const QString& id) {
    if (!set.contains(id)) {
        set.append(id);
    }
}

// What a count left with waiting lines sends on its way out: the answer changes no state, but
// the list (and the count, if shown again) load what the server now holds.
QCoro::Task<> sendLastLines(std::shared_ptr<StockInventoryApi> api, QString countId,
                            QList<InventoryLineUpdate> lines, LateInvalidator invalidator) {
    // Works only on its parameters, never on the notifier, which is being disposed when this
    // starts.
    try {
        auto sending = api->updateLines(countId, lines);
        co_await sending;
    } catch (const AppException& error) {
        qCWarning(lcSessionInventaire).noquote()
            << u"The last counted quantities of stock-take %1 were refused: %2"_s.arg(countId,
                                                                                      error.toString());
    }
    // Also reached after a refusal, since the handler above only logs it.
    invalidator.invalidate(stockInventoryCountsListProvider);
    invalidator.invalidate(stockInventoryCountDetailProvider(countId));
}

}  // namespace

// How one request about the count ended: its answer, or the French text of its failure.
struct SessionInventaireFormNotifier::Outcome {
    std::optional<StockInventoryCount> answer{};
    std::optional<QString> failure{};
    // Set together with the failure text on a 409, so callers must test it before the failure.
    bool conflict = false;
};

// Turns the exceptions of a request into an outcome, so both callers handle failures as plain
// values after their wait. Exactly one of answer and failure is set when it returns.
QCoro::Task<SessionInventaireFormNotifier::Outcome> SessionInventaireFormNotifier::settle(
    QCoro::Task<StockInventoryCount> request, const QString& step) {
    Outcome outcome;
    try {
        outcome.answer = co_await request;
    } catch (const AppException& error) {
        outcome.conflict = error.statusCode() == 409;
        outcome.failure = msgFor(error);
    } catch (const std::exception&) {
        // Once the notifier is disposed, an unexpected error is no longer reported, though the
        // outcome still carries a failure.
        if (!disposed_) {
            ErrorReporter::log(u"Unhandled exception in SessionInventaireFormNotifier."_s + step,
                               log_names::kTavik, std::current_exception());
        }
        outcome.failure = kUnexpectedMessage;
    }
    co_return outcome;
}

SessionInventaireFormNotifier::SessionInventaireFormNotifier(QString countId)
    : countId_(std::move(countId)) {}

SessionInventaireFormNotifier::~SessionInventaireFormNotifier() = default;

// The API and the invalidator are fetched here and kept as members because onDisposed() still
// needs them for the last request. The state starts without a count, so the page shows the one it
// loaded itself.
SessionInventaireFormState SessionInventaireFormNotifier::build(Ref& ref) {
    api_ = ref.read(stockInventoryApiProvider);
    invalidator_ = lateInvalidatorOf(ref);
    debounce_ = ref.read(clockProvider)->createTimer(TimerMode::SingleShot, kAutosaveQuiet, [this] {
        launch(nullptr, flush());
    });
    ref.onDispose([this] { onDisposed(); });
    return SessionInventaireFormState{};
}

QString SessionInventaireFormNotifier::msgFor(const AppException& error) {
    // An error without a status code becomes 0 and falls to the default, which shows the error's
    // own message.
    switch (error.statusCode().value_or(0)) {
        case 400:
            return u"Toutes les lignes doivent être comptées."_s;
        case 403:
            return u"Vous n'avez pas les droits pour cette action."_s;
        case 409:
            return kConflictMessage;
        default:
            return error.message();
    }
}

void SessionInventaireFormNotifier::setQuantiteReelle(const QString& lineId, const QString& text) {
    if (disposed_ || !mounted()) {
        return;
    }
    // Blanks around, a decimal comma, and nothing beyond a double's range (no Infinity).
    const std::optional<double> value = parseTypedDecimal(text);
    SessionInventaireFormState next = state();
    next.edited.insert(lineId, value);
    // An emptied or unreadable field is remembered for display but does not queue the line. A
    // number shows the saving status at once, before any request has left.
    if (value) {
        appendOnce(next.dirty, lineId);
        next.saveStatus = InventoryLineSaveStatus::saving;
    }
    next.saveError.reset();
    setState(std::move(next));
    debounce_->start();
}

QCoro::Task<> SessionInventaireFormNotifier::flush() {
    // Only one flush runs at a time. A call made meanwhile can return at once, because the running
    // loop reads the queue again after each successful batch.
    if (flushRunning_ || disposed_ || !mounted() || state().isValidating) {
        co_return;
    }
    // Held to the end of the coroutine, since members are used after the wait.
    auto keep = retain();
    flushRunning_ = true;
    try {
        auto running = doFlushLoop();
        co_await running;
    } catch (...) {
        flushRunning_ = false;
        // The list is emptied before the waiters are resolved, so one that resumes at once cannot
        // change the list being walked.
        for (const OneShot<bool>& waiter : std::exchange(flushWaiters_, {})) {
            waiter.resolve(false);
        }
        throw;
    }
    // Cleared before the waiters wake: validate() may call flush() itself on resuming, and that
    // call would return without sending if the flag were still set.
    flushRunning_ = false;
    for (const OneShot<bool>& waiter : std::exchange(flushWaiters_, {})) {
        waiter.resolve(true);
    }
}

// Repeats until the queue is empty. If A and B are sent and C is typed during the request, the
// second round sends C alone.
QCoro::Task<> SessionInventaireFormNotifier::doFlushLoop() {
    while (!disposed_ && mounted()) {
        const QList<QString> batch = state().dirty;
        if (batch.isEmpty()) {
            co_return;
        }
        SessionInventaireFormState sending = state();
        // Emptying the queue before the request is what lets a line typed again meanwhile be
        // recognised: its id is back in the queue when the answer arrives.
        sending.dirty.clear();
        for (const QString& id : batch) {
            appendOnce(sending.saving, id);
        }
        sending.saveStatus = InventoryLineSaveStatus::saving;
        sending.saveError.reset();
        setState(sending);

        auto request = settle(api_->updateLines(countId_, requestLines(sending, batch)), u"_doFlushLoop"_s);
        Outcome outcome = co_await request;
        if (disposed_ || !mounted()) {
            co_return;
        }
        if (outcome.conflict) {
            handleCountConflict();
            co_return;
        }
        // Read afresh, because keystrokes during the request have changed the state; building on
        // the copy that was sent would lose them.
        SessionInventaireFormState next = state();
        for (const QString& id : batch) {
            next.saving.removeAll(id);
        }
        if (outcome.failure) {
            // Back in the queue after what already waits; the next number typed sends them again.
            for (const QString& id : batch) {
                appendOnce(next.dirty, id);
            }
            next.saveStatus = InventoryLineSaveStatus::error;
            next.saveError = outcome.failure;
            setState(std::move(next));
            // Leaving the loop here prevents the requeued lines from being sent again at once,
            // over and over, while the server keeps failing.
            co_return;
        }
        next.count = std::move(outcome.answer);
        // A line typed again during the request keeps its newer value.
        for (const QString& id : batch) {
            if (!next.dirty.contains(id)) {
                next.edited.remove(id);
            }
        }
        next.saveStatus =
            next.dirty.isEmpty() ? InventoryLineSaveStatus::saved : InventoryLineSaveStatus::saving;
        // Tells onDisposed() that the list of counts is out of date even if nothing is left to
        // send.
        saved_ = true;
        setState(std::move(next));
    }
}

// Starts from an empty state, so typed quantities and both line lists are dropped, and the
// reloaded count takes their place on the page. The validation flag is carried over, which is why
// validate() clears it before calling this.
void SessionInventaireFormNotifier::handleCountConflict() {
    SessionInventaireFormState next;
    next.saveStatus = InventoryLineSaveStatus::error;
    next.saveError = kConflictMessage;
    next.isValidating = state().isValidating;
    setState(std::move(next));
    invalidator_.invalidate(stockInventoryCountDetailProvider(countId_));
}

QCoro::Task<bool> SessionInventaireFormNotifier::validate() {
    if (disposed_ || !mounted() || state().isValidating) {
        co_return false;
    }
    auto keep = retain();
    // The waiting lines are sent below, so the timer has nothing left to start.
    debounce_->stop();
    if (flushRunning_) {
        OneShot<bool> done;
        flushWaiters_.append(done);
        co_await done;
    }
    if (disposed_ || !mounted()) {
        co_return false;
    }
    // Lines can still wait after the running flush ended, for instance a batch it put back after a
    // failure; they get another try here.
    if (!state().dirty.isEmpty()) {
        auto flushing = flush();
        co_await flushing;
        if (disposed_ || !mounted()) {
            co_return false;
        }
    }
    // Nothing is validated before the last save succeeded.
    if (state().saveStatus == InventoryLineSaveStatus::error || !state().dirty.isEmpty()) {
        co_return false;
    }
    SessionInventaireFormState validating = state();
    // From here until the answer, a timer flush or a second validation returns at once.
    validating.isValidating = true;
    setState(std::move(validating));

    auto request = settle(api_->validate(countId_), u"validate"_s);
    Outcome outcome = co_await request;
    if (disposed_ || !mounted()) {
        co_return false;
    }
    if (outcome.conflict) {
        SessionInventaireFormState next = state();
        next.isValidating = false;
        setState(std::move(next));
        handleCountConflict();
        co_return false;
    }
    if (outcome.failure) {
        SessionInventaireFormState next = state();
        next.saveStatus = InventoryLineSaveStatus::error;
        next.saveError = outcome.failure;
        next.isValidating = false;
        setState(std::move(next));
        co_return false;
    }
    // A fresh state drops the typed values and the flag, leaving the validated count as the one
    // source for the page.
    SessionInventaireFormState next;
    next.count = std::move(outcome.answer);
    setState(std::move(next));
    // The list is refreshed on the next line, so closing the page need not do it again.
    saved_ = false;
    invalidateCountsList();
    co_return true;
}

void SessionInventaireFormNotifier::invalidateCountsList() {
    invalidator_.invalidate(stockInventoryCountsListProvider);
}

void SessionInventaireFormNotifier::onDisposed() {
    // Set first, so that a flush or validation still waiting for its answer stops when it resumes.
    disposed_ = true;
    if (debounce_) {
        debounce_->stop();
    }
    // A number the user typed and saw is not lost because the page closed before the quiet
    // period ended: the waiting lines leave in one last request.
    QList<InventoryLineUpdate> waiting;
    if (mounted()) {
        const SessionInventaireFormState& last = state();
        // Takes only the queued lines; those listed as being saved already left with the request
        // under way.
        waiting = requestLines(last, last.dirty);
    }
    if (!waiting.isEmpty()) {
        // Everything is handed over by value, and this request refreshes the list when it ends, so
        // the other branch is needed only when nothing waits.
        launch(nullptr, sendLastLines(api_, countId_, std::move(waiting), invalidator_));
    } else if (saved_) {
        invalidateCountsList();
    }
}

const NotifierProviderFamily<SessionInventaireFormNotifier, QString> sessionInventaireFormProvider{
    "sessionInventaireFormProvider", AutoDispose};

}  // namespace tavik::stocks
