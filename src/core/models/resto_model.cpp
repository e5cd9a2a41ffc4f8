/*
 * Reads a restaurant's record from JSON and writes it back under the same keys. The identity and
 * the open and active flags are required; contact details, company numbers and the Stripe fields
 * may be missing. The text form is built by recordText from toJson().
 */
#include "core/models/resto_model.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

RestoModel RestoModel::fromJson(JsonView json) {
    const JsonReader r(json);
    // The two kinds of flag default in opposite directions: without their keys, online ordering
    // reads as enabled, while the Stripe details, charges and payouts read as not yet in place.
    // The initializers must keep the order in which the struct declares its fields.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .adresse = r.string("adresse"),
        .isOpen = r.boolean("is_open"),
        .isActive = r.boolean("is_active"),
        .telephone = r.optString("telephone"),
        .email = r.optString("email"),
        .siret = r.optString("siret"),
        .siren = r.optString("siren"),
        .onlineOrderingEnabled = r.boolOr("online_ordering_enabled", true),
        .onlineOrderingDisabledReason = r.optString("online_ordering_disabled_reason"),
        .stripeConnectedAccountId = r.optString("stripe_connected_account_id"),
        .stripeDetailsSubmitted = r.boolOr("stripe_details_submitted", false),
        .stripeChargesEnabled = r.boolOr("stripe_charges_enabled", false),
        .stripePayoutsEnabled = r.boolOr("stripe_payouts_enabled", false),
        .stripeDefaultCurrency = r.optString("stripe_default_currency"),
        .stripeOnboardingCompletedAt = r.optDateTime("stripe_onboarding_completed_at"),
    };
}

// Writes defaults as plain values: a record read without online_ordering_enabled goes out with
// true, so the output no longer shows that the key was absent.
Json RestoModel::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"adresse", adresse},
        {"is_open", isOpen},
        {"is_active", isActive},
        {"telephone", telephone},
        {"email", email},
        {"siret", siret},
        {"siren", siren},
        {"online_ordering_enabled", onlineOrderingEnabled},
        {"online_ordering_disabled_reason", onlineOrderingDisabledReason},
        {"stripe_connected_account_id", stripeConnectedAccountId},
        {"stripe_details_submitted", stripeDetailsSubmitted},
        {"stripe_charges_enabled", stripeChargesEnabled},
        {"stripe_payouts_enabled", stripePayoutsEnabled},
        {"stripe_default_currency", stripeDefaultCurrency},
        {"stripe_onboarding_completed_at", stripeOnboardingCompletedAt},
    });
}

QString RestoModel::toString() const {
    // Optional fields are listed too, and any key that log_redaction counts as secret shows the
    // mask instead of its value.
    return recordText(u"RestoModel", toJson());
}

}  // namespace tavik
