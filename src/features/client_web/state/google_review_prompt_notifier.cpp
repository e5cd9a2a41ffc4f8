/*
 * Decides from one stored timestamp whether the review invitation may appear, and writes that
 * timestamp when it has appeared. build() fetches the store and the clock that both other methods
 * depend on, so it has to run first. Failures end in the error log: the question then answers no,
 * and the write is given up.
 */
#include "features/client_web/state/google_review_prompt_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/json_reader.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

#include <stdexcept>

namespace tavik::client_web {

namespace {

// 14 days come to 1,209,600,000 ms.
constexpr qint64 kPromptIntervalMs = 14LL * 24 * 60 * 60 * 1000;

}  // namespace

const NotifierProvider<GoogleReviewPromptNotifier> googleReviewPromptProvider{"googleReviewPromptProvider"};

std::monostate GoogleReviewPromptNotifier::build(Ref& ref) {
    store_ = ref.read(preferenceStoreProvider);
    clock_ = ref.read(clockProvider);
    return {};
}

bool GoogleReviewPromptNotifier::shouldShow() const {
    try {
        // A missing service is thrown into the catch below, so it is logged and answered like a
        // failed read.
        if (!store_ || !clock_) {
            throw std::runtime_error("preference store unavailable");
        }
        const std::optional<QString> stored = store_->getString(kStoreKey);
        if (!stored || stored->isEmpty()) {
            return true;
        }
        const std::optional<QDateTime> shownAt = json::parseInstant(QStringView(*stored));
        // Text that is no instant counts as never shown.
        if (!shownAt) {
            return true;
        }
        // Strictly more than 14 days: at exactly 14 days the answer is still no. A stored time
        // ahead of the clock gives a negative difference and also keeps the prompt hidden.
        return shownAt->msecsTo(clock_->now()) > kPromptIntervalMs;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("googleReviewPromptProvider: lecture shared_preferences echouee"),
                           log_names::kTavik, std::current_exception());
        return false;
    }
}

void GoogleReviewPromptNotifier::markShown() {
    try {
        if (!store_ || !clock_) {
            throw std::runtime_error("preference store unavailable");
        }
        store_->setString(kStoreKey, clock_->now().toLocalTime().toString(Qt::ISODateWithMs));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("googleReviewPromptProvider: ecriture shared_preferences echouee"),
                           log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik::client_web
