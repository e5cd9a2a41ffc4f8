#pragma once

// Whether the invitation to review the restaurant may show on this device: at most once every
// 14 days, counted from the time stored under "tavik.googleReviewPromptLastShownAt" (local date
// and time, ISO 8601). A store that cannot be read keeps it from showing.

#include "platform/state/notifier.h"

#include <QString>

#include <memory>
#include <variant>

namespace tavik {
class Clock;
class PreferenceStore;
}  // namespace tavik

namespace tavik::client_web {

class GoogleReviewPromptNotifier : public Notifier<std::monostate> {
  public:
    static inline const QString kStoreKey = QStringLiteral("tavik.googleReviewPromptLastShownAt");

    std::monostate build(Ref& ref) override;
    // Never throws.
    bool shouldShow() const;
    // Never throws.
    void markShown();

  private:
    std::shared_ptr<PreferenceStore> store_;
    std::shared_ptr<Clock> clock_;
};

extern const NotifierProvider<GoogleReviewPromptNotifier> googleReviewPromptProvider;

}  // namespace tavik::client_web
