/*
 * Turns the server's establishment record into a Resto and back, and looks up single texts by
 * server key. fromJson and toJson use the same snake_case keys, so a record that was read can be
 * written out under the names it came with. textOf serves code that holds a key and not a member,
 * and covers just the text fields a form can show. A new field therefore touches the struct, its
 * TAVIK_VALUE_RECORD list, fromJson, toJson and, if it is a form text, textOf.
 */
#include "features/staff/settings/models/resto.h"

#include "core/utils/json_reader.h"

#include <QHash>

#include <cmath>

namespace tavik::settings {

namespace {

// A JSON number truncated toward zero (the server may write a fee as 12.9).
std::optional<qint64> truncatedNumber(const JsonReader& r, std::string_view key) {
    // Truncation goes toward zero on both sides: 12.9 gives 12 and -12.9 gives -12, where rounding
    // would give 13 and -13. An absent number stays nullopt and does not become 0, so "no fee
    // given" and "a fee of zero" remain distinct.
    const std::optional<double> value = r.optNumber(key);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::trunc(*value));
}

}  // namespace

Resto Resto::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the order in which the struct declares its members. A
    // member left out here still compiles and silently keeps its default, so a forgotten line
    // shows up as an always empty or false field, not as an error.
    return {
        .id = r.string("id"),
        .nom = r.string("nom"),
        .adresse = r.string("adresse"),
        .codePostal = r.optString("code_postal"),
        .ville = r.optString("ville"),
        .telephone = r.optString("telephone"),
        .email = r.optString("email"),
        .siret = r.optString("siret"),
        .siren = r.optString("siren"),
        .formeJuridique = r.optString("forme_juridique"),
        .rcs = r.optString("rcs"),
        .conditionGeneraleVente = r.optString("condition_generale_vente"),
        .capital = r.optString("capital"),
        .tvaIntra = r.optString("tva_intra"),
        .iban = r.optString("iban"),
        .bic = r.optString("bic"),
        .pathImage = r.optString("path_image"),
        .wifiName = r.optString("wifi_name"),
        .wifiPassword = r.optString("wifi_password"),
        .googleReviewUrl = r.optString("google_review_url"),
        .siteWeb = r.optString("site_web"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .isOpen = r.boolean("is_open"),
        .isActive = r.boolean("is_active"),
        .clientCancelRequiresValidation = r.boolean("client_cancel_requires_validation"),
        .isEstimationForClientEnabled = r.boolean("is_estimation_for_client_enabled"),
        .isNotifyClientBySmsEnabled = r.boolean("is_notify_client_by_sms_enabled"),
        .autoDesactivateStockIfEpuise = r.boolean("auto_desactivate_stock_if_epuise"),
        .stripeConnectedAccountId = r.optString("stripe_connected_account_id"),
        .stripeDetailsSubmitted = r.boolean("stripe_details_submitted"),
        .stripeChargesEnabled = r.boolean("stripe_charges_enabled"),
        .stripePayoutsEnabled = r.boolean("stripe_payouts_enabled"),
        .stripeDefaultCurrency = r.optString("stripe_default_currency"),
        .stripeOnboardingCompletedAt = r.optDateTime("stripe_onboarding_completed_at"),
        .stripeApplicationFeeBps = truncatedNumber(r, "stripe_application_fee_bps"),
        .stripeApplicationFeeFixedCents = truncatedNumber(r, "stripe_application_fee_fixed_cents"),
    };
}

// Writes each member fromJson reads, under the same key. The two Stripe fees go out as the whole
// numbers kept after truncation: one received as 12.9 is written as 12.
Json Resto::toJson() const {
    return Json::object({
        {"id", id},
        {"nom", nom},
        {"adresse", adresse},
        {"code_postal", codePostal},
        {"ville", ville},
        {"telephone", telephone},
        {"email", email},
        {"siret", siret},
        {"siren", siren},
        {"forme_juridique", formeJuridique},
        {"rcs", rcs},
        {"condition_generale_vente", conditionGeneraleVente},
        {"capital", capital},
        {"tva_intra", tvaIntra},
        {"iban", iban},
        {"bic", bic},
        {"path_image", pathImage},
        {"wifi_name", wifiName},
        {"wifi_password", wifiPassword},
        {"google_review_url", googleReviewUrl},
        {"site_web", siteWeb},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"is_open", isOpen},
        {"is_active", isActive},
        {"client_cancel_requires_validation", clientCancelRequiresValidation},
        {"is_estimation_for_client_enabled", isEstimationForClientEnabled},
        {"is_notify_client_by_sms_enabled", isNotifyClientBySmsEnabled},
        {"auto_desactivate_stock_if_epuise", autoDesactivateStockIfEpuise},
        {"stripe_connected_account_id", stripeConnectedAccountId},
        {"stripe_details_submitted", stripeDetailsSubmitted},
        {"stripe_charges_enabled", stripeChargesEnabled},
        {"stripe_payouts_enabled", stripePayoutsEnabled},
        {"stripe_default_currency", stripeDefaultCurrency},
        {"stripe_onboarding_completed_at", stripeOnboardingCompletedAt},
        {"stripe_application_fee_bps", stripeApplicationFeeBps},
        {"stripe_application_fee_fixed_cents", stripeApplicationFeeFixedCents},
    });
}

// nullopt has two meanings here, an unknown key or a known key whose field is empty, and the
// caller cannot tell them apart.
std::optional<QString> Resto::textOf(const QString& key) const {
    // Maps each key to a pointer to member, not to a value, so the one static table is built on
    // the first call and serves every Resto.
    static const QHash<QString, std::optional<QString> Resto::*> kTexts{
        {QStringLiteral("code_postal"), &Resto::codePostal},
        {QStringLiteral("ville"), &Resto::ville},
        {QStringLiteral("telephone"), &Resto::telephone},
        {QStringLiteral("email"), &Resto::email},
        {QStringLiteral("siret"), &Resto::siret},
        {QStringLiteral("siren"), &Resto::siren},
        {QStringLiteral("forme_juridique"), &Resto::formeJuridique},
        {QStringLiteral("rcs"), &Resto::rcs},
        {QStringLiteral("condition_generale_vente"), &Resto::conditionGeneraleVente},
        {QStringLiteral("capital"), &Resto::capital},
        {QStringLiteral("tva_intra"), &Resto::tvaIntra},
        {QStringLiteral("iban"), &Resto::iban},
        {QStringLiteral("bic"), &Resto::bic},
        {QStringLiteral("path_image"), &Resto::pathImage},
        {QStringLiteral("wifi_name"), &Resto::wifiName},
        {QStringLiteral("wifi_password"), &Resto::wifiPassword},
        {QStringLiteral("google_review_url"), &Resto::googleReviewUrl},
        {QStringLiteral("site_web"), &Resto::siteWeb},
    };
    // nom and adresse are plain QString members, whose type does not fit the table of optional
    // members, so they are answered before the lookup and always give a value, even an empty one.
    if (key == QLatin1String("nom")) {
        return nom;
    }
    if (key == QLatin1String("adresse")) {
        return adresse;
    }
    const auto it = kTexts.constFind(key);
    return it == kTexts.constEnd() ? std::nullopt : this->*(*it);
}

}  // namespace tavik::settings
