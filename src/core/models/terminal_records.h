#pragma once

// The card terminal's answers (tap to pay). The client secret and the connection token's secret
// go to the reader SDK only: never log them.

#include "core/utils/json.h"

#include <QString>

namespace tavik {

// The tap-to-pay settings of a restaurant.
struct TerminalSettingsResp {
    bool tapToPayEnabled = false;
    bool onboardingCompleted = false;
    bool locationCreated = false;
    bool stripeTestMode = false;

    static TerminalSettingsResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const TerminalSettingsResp&) const = default;
};

// The card payment prepared for a payment session.
struct TerminalPaymentIntentResp {
    QString paymentSessionId{};
    QString paymentIntentId{};
    QString clientSecret{};
    qint64 amountCents = 0;
    QString currency{};

    static TerminalPaymentIntentResp fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const TerminalPaymentIntentResp&) const = default;
};

// The reader SDK's connection token and the reader location it connects at.
struct TerminalConnectionToken {
    QString locationId{};
    QString secret{};

    static TerminalConnectionToken fromJson(JsonView json);
    // Its name and fields, the secret masked.
    QString toString() const;
    bool operator==(const TerminalConnectionToken&) const = default;
};

}  // namespace tavik
