#pragma once

// The deposit and card-hold rules of online booking, and every French sentence about the hold and
// the guest's data, so that the wizard, the consent card and the card-hold link page say the same
// thing. Pure: no clock, no server; only holdSlotLabel reads the device's time zone.

#include "features/reservation_public/models/reservation_public_records.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::reservation_public {

// The consent sentence versions sent with a hold.
inline const QString kHoldConsentVersionLateCancel = QStringLiteral("2026-09-v3");
inline const QString kHoldConsentVersion = QStringLiteral("2026-09-v2");

struct HoldAmountBreakdown {
    double amountTtc = 0;
    int partySize = 0;
    // Per guest only.
    std::optional<double> unitAmount;
    bool operator==(const HoldAmountBreakdown&) const = default;
};

// Shown as one paragraph, `amount` in bold.
struct HoldChargeSentenceParts {
    QString before;
    QString amount;
    QString after;
    bool operator==(const HoldChargeSentenceParts&) const = default;
};

// What the wizard does after a refused booking. Steps: 0 date and party, 1 slot, 2 contact, 3 recap.
struct ReservationCreateErrorFeedback {
    std::optional<int> backToStep;
    bool clearHoldConsent = false;
    QString message;
    bool refreshConfig = false;
    bool operator==(const ReservationCreateErrorFeedback&) const = default;
};

// Per guest: the amount times the party; flat or unknown: the amount alone. Rounded to the cent.
double holdAmountFor(const ReservationPublicConfig& config, int partySize);
HoldAmountBreakdown holdAmountBreakdownFor(const ReservationPublicConfig& config, int partySize);
// Whether the card hold applies to a party of that size.
bool holdRequiredFor(const ReservationPublicConfig& config, int partySize);
// A deposit or a hold is needed and the restaurant cannot take online payments.
bool onlinePaymentBlockedFor(const ReservationPublicConfig& config, int partySize);
bool needsStripeRedirect(const std::optional<QString>& checkoutUrl, bool requiresCardHold,
                         bool requiresPayment);
// For any failure of a booking; the server's code wins over the status.
ReservationCreateErrorFeedback reservationPublicCreateError(const std::exception_ptr& error);

// "samedi 14 mars à 19 h 05", in local time.
QString holdSlotLabel(const QDateTime& moment);
HoldChargeSentenceParts holdChargeSentencePartsFrom(const HoldAmountBreakdown& breakdown);
HoldChargeSentenceParts holdChargeSentencePartsLateCancelFrom(const HoldAmountBreakdown& breakdown,
                                                              const QString& deadlineLabel);
QString holdConsentLabel(const QString& restoName, const QString& slotLabel, double amount);
QString holdConsentLabelLateCancel(const QString& deadlineLabel, const QString& restoName,
                                   const QString& slotLabel, double amount);
QString holdLegalMentionsLateCancel(const QString& deadlineLabel);
QString holdLateCancelConfirmCta(double amount);

// The legal name trimmed when not blank, else the trade name.
QString reservationDataControllerName(const QString& nom, const std::optional<QString>& raisonSociale = {});
QString reservationConditionsAcceptSentence(const QString& restoName);
QString reservationPrivacyNoticePurpose(const QString& controllerName);

}  // namespace tavik::reservation_public
