#pragma once

// The establishment's own settings record, exactly as the server answers it (read strictly: a
// record missing one of its required keys is refused whole, and the previous one stays shown).

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::settings {

struct Resto {
    QString id{};
    QString nom{};
    QString adresse{};
    std::optional<QString> codePostal{};
    std::optional<QString> ville{};
    std::optional<QString> telephone{};
    std::optional<QString> email{};
    std::optional<QString> siret{};
    std::optional<QString> siren{};
    std::optional<QString> formeJuridique{};
    std::optional<QString> rcs{};
    std::optional<QString> conditionGeneraleVente{};
    std::optional<QString> capital{};
    std::optional<QString> tvaIntra{};
    std::optional<QString> iban{};
    std::optional<QString> bic{};
    std::optional<QString> pathImage{};
    std::optional<QString> wifiName{};
    std::optional<QString> wifiPassword{};
    std::optional<QString> googleReviewUrl{};
    std::optional<QString> siteWeb{};
    QDateTime createdAt{};
    QDateTime updatedAt{};
    bool isOpen = false;
    bool isActive = false;
    bool clientCancelRequiresValidation = false;
    bool isEstimationForClientEnabled = false;
    bool isNotifyClientBySmsEnabled = false;
    bool autoDesactivateStockIfEpuise = false;
    std::optional<QString> stripeConnectedAccountId{};
    bool stripeDetailsSubmitted = false;
    bool stripeChargesEnabled = false;
    bool stripePayoutsEnabled = false;
    std::optional<QString> stripeDefaultCurrency{};
    std::optional<QDateTime> stripeOnboardingCompletedAt{};
    std::optional<qint64> stripeApplicationFeeBps{};
    std::optional<qint64> stripeApplicationFeeFixedCents{};

    TAVIK_VALUE_RECORD(Resto, id, nom, adresse, codePostal, ville, telephone, email, siret, siren,
                       formeJuridique, rcs, conditionGeneraleVente, capital, tvaIntra, iban, bic, pathImage,
                       wifiName, wifiPassword, googleReviewUrl, siteWeb, createdAt, updatedAt, isOpen,
                       isActive, clientCancelRequiresValidation, isEstimationForClientEnabled,
                       isNotifyClientBySmsEnabled, autoDesactivateStockIfEpuise, stripeConnectedAccountId,
                       stripeDetailsSubmitted, stripeChargesEnabled, stripePayoutsEnabled,
                       stripeDefaultCurrency, stripeOnboardingCompletedAt, stripeApplicationFeeBps,
                       stripeApplicationFeeFixedCents)

    // Fails with JsonReadError on a missing or mistyped required key, or an optional key of the
    // wrong type.
    static Resto fromJson(JsonView json);
    Json toJson() const;
    // The text value of one of the form keys ("siret", "wifi_name"...); none for another key.
    std::optional<QString> textOf(const QString& key) const;
};

}  // namespace tavik::settings
