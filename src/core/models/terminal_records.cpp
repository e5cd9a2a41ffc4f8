/*
 * Converts the card terminal's answers between JSON and plain structs, and prints them as text.
 * Each fromJson wraps the value in a JsonReader and picks the fields by their snake_case keys; the
 * toJson methods write the same keys back, and toString hands such an object to recordText.
 */
#include "core/models/terminal_records.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

TerminalSettingsResp TerminalSettingsResp::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order of the struct's members, so moving a field in
    // the header means moving it here.
    return {
        .tapToPayEnabled = r.boolean("tap_to_pay_enabled"),
        .onboardingCompleted = r.boolean("onboarding_completed"),
        .locationCreated = r.boolean("location_created"),
        .stripeTestMode = r.boolean("stripe_test_mode"),
    };
}

Json TerminalSettingsResp::toJson() const {
    return Json::object({
        {"tap_to_pay_enabled", tapToPayEnabled},
        {"onboarding_completed", onboardingCompleted},
        {"location_created", locationCreated},
        {"stripe_test_mode", stripeTestMode},
    });
}

// The wire key amount lands in amountCents, and toJson writes it back as amount.
TerminalPaymentIntentResp TerminalPaymentIntentResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .paymentSessionId = r.string("payment_session_id"),
        .paymentIntentId = r.string("payment_intent_id"),
        .clientSecret = r.string("client_secret"),
        .amountCents = r.integer("amount"),
        .currency = r.string("currency"),
    };
}

Json TerminalPaymentIntentResp::toJson() const {
    return Json::object({
        {"payment_session_id", paymentSessionId},
        {"payment_intent_id", paymentIntentId},
        {"client_secret", clientSecret},
        {"amount", amountCents},
        {"currency", currency},
    });
}

TerminalConnectionToken TerminalConnectionToken::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.locationId = r.string("location_id"), .secret = r.string("secret")};
}

QString TerminalSettingsResp::toString() const {
    return recordText(u"TerminalSettingsResp", toJson());
}

QString TerminalPaymentIntentResp::toString() const {
    // The pair links the wire key amount to the field name amountCents, which differ by more than
    // their spelling style.
    return recordText(u"TerminalPaymentIntentResp", toJson(), {{"amount", u"amountCents"}});
}

QString TerminalConnectionToken::toString() const {
    // This type has no toJson, so the object is built here just for the text.
    return recordText(u"TerminalConnectionToken",
                      Json::object({{"location_id", locationId}, {"secret", secret}}));
}

}  // namespace tavik
