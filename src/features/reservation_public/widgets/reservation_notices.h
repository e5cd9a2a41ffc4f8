#pragma once

// What the booking wizard's recap and the card-hold link page both tell the guest, in the same
// words: who the booking is with, the booking's recap, the card-hold explanation with the consent
// box, the sales conditions accepted by booking, and what is done with the guest's data.

#include "features/reservation_public/models/reservation_public_records.h"
#include "features/reservation_public/utils/reservation_hold_policy.h"
#include "platform/state/scope.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

namespace tavik::reservation_public {

struct ReservationSellerTexts {
    std::optional<QString> nom;
    std::optional<QString> raisonSociale;
    std::optional<QString> adresse;
    std::optional<QString> codePostal;
    std::optional<QString> ville;
    std::optional<QString> telephone;
};

// The card under "Vous réservez auprès de"; nothing (hidden, no room) without a name, a legal name
// or an address.
class ReservationSellerIdentity : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationSellerIdentity(const ReservationSellerTexts& texts, QWidget* parent = nullptr);
    bool isEmptyIdentity() const { return empty_; }
    // The legal name line: dropped when blank or the trade name itself.
    static QString legalNameLine(const ReservationSellerTexts& texts);
    // The street and "code city", " · " between, leaving out what is empty.
    static QString addressLine(const ReservationSellerTexts& texts);

  private:
    bool empty_ = false;
};

// "vendredi 14 mars 2025 à 19:30", in local time.
QString reservationDateTimeLabel(const QDateTime& moment);

class ReservationRecapCard : public QWidget {
    Q_OBJECT
  public:
    ReservationRecapCard(const QString& nom, const QDateTime& slotAt, int partySize, bool depositEnabled,
                         const std::optional<QString>& depositLabel,
                         const std::optional<QString>& cancellationPolicy, QWidget* parent = nullptr);
};

// The card-hold explanation, the charge sentence, the consent box and the legal mention; without
// an e-mail, a prompt to add one. The caller owns the consent value and rebuilds the card.
class ReservationHoldConsentCard : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(bool)> onConsent;
        std::function<void()> onAddEmail;
    };

    // The wizard's form: the amounts and the deadline come from the restaurant's rules.
    ReservationHoldConsentCard(const QString& nom, const QDateTime& reservedAt, int partySize,
                               const ReservationPublicConfig& config, bool consent, bool hasEmail,
                               Actions actions, QWidget* parent = nullptr);
    // The card-hold link's form: amounts and deadline as the link gives them.
    static ReservationHoldConsentCard* fromAmount(const QString& nom, const QDateTime& reservedAt,
                                                  const HoldAmountBreakdown& breakdown,
                                                  const std::optional<QDateTime>& lateCancelDeadline,
                                                  bool consent, bool hasEmail, Actions actions,
                                                  QWidget* parent = nullptr);

    QCheckBox* checkbox() const { return checkbox_; }
    const std::optional<QDateTime>& deadline() const { return deadline_; }

    // The end of free cancellation under the restaurant's rules, or none.
    static std::optional<QDateTime> resolveLateCancelDeadline(const ReservationPublicConfig& config,
                                                              const QDateTime& reservedAt);

  private:
    ReservationHoldConsentCard(const QString& nom, const QDateTime& reservedAt,
                               const HoldAmountBreakdown& breakdown, const std::optional<QDateTime>& deadline,
                               bool consent, bool hasEmail, Actions actions, QWidget* parent);
    void build(const QString& nom, const QDateTime& reservedAt, const HoldAmountBreakdown& breakdown,
               bool consent, bool hasEmail, Actions actions);

    QCheckBox* checkbox_ = nullptr;
    std::optional<QDateTime> deadline_;
};

// "En réservant, vous acceptez … Les consulter", shown once the restaurant has published
// conditions; the link opens them over the current page.
class ReservationConditionsNotice : public QWidget {
    Q_OBJECT
  public:
    ReservationConditionsNotice(Scope scope, const QString& restoId, const QString& nom,
                                QWidget* parent = nullptr);
    QLabel* sentence() const { return sentence_; }
    void openConditions();

  private:
    Scope scope_;
    QString restoId_;
    QLabel* sentence_;
};

// The guest's data: its purpose, the card-storage statement with a hold, the guest's rights and
// the link to the publisher's privacy policy.
class ReservationPrivacyNotice : public QWidget {
    Q_OBJECT
  public:
    ReservationPrivacyNotice(Scope scope, const QString& controllerName, bool withCardHold,
                             QWidget* parent = nullptr);
    void openPrivacyPolicy();

  private:
    Scope scope_;
};

// The rules of the notices' cards and boxes, in the theme's colours, set once on the page.
QString reservationNoticesStyleSheet(const QWidget* context);

}  // namespace tavik::reservation_public
