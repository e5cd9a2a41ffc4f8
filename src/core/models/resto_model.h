#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// A restaurant as the staff side needs it: identity, flags, online ordering and its Stripe account.
struct RestoModel {
    QString id{};
    QString nom{};
    QString adresse{};
    bool isOpen = false;
    bool isActive = false;
    std::optional<QString> telephone{};
    std::optional<QString> email{};
    std::optional<QString> siret{};
    std::optional<QString> siren{};
    // On unless the server says otherwise.
    bool onlineOrderingEnabled = true;
    std::optional<QString> onlineOrderingDisabledReason{};
    std::optional<QString> stripeConnectedAccountId{};
    bool stripeDetailsSubmitted = false;
    bool stripeChargesEnabled = false;
    bool stripePayoutsEnabled = false;
    std::optional<QString> stripeDefaultCurrency{};
    std::optional<QDateTime> stripeOnboardingCompletedAt{};

    static RestoModel fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const RestoModel&) const = default;
};

}  // namespace tavik
