#pragma once

// The page a guest opens from the personal card-hold link the restaurant sent
// ("/client/e/:token", "hold_status" on the way back from the hosted card page): the consent
// and e-mail form that hands over to the hosted card page, the wait for the provider's
// confirmation, the booking once confirmed or awaiting the restaurant with its cancellation,
// free or against the late-cancellation charge, and the end screens of a link or booking that is
// over. No sign-in: the link's token is the key.

#include "features/reservation_public/state/reservation_hold_link_controller.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <exception>
#include <optional>

class QLineEdit;
namespace tavik {
class Timer;
}
class QPushButton;
class QVBoxLayout;
class QLabel;

namespace tavik::reservation_public {

class ReservationHoldConsentCard;

class ReservationHoldLinkPage : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kEmailName = QStringLiteral("reservation-hold-link-email");
    static inline const QString kConsentButtonName = QStringLiteral("reservation-hold-link-cta");
    static inline const QString kRefreshName = QStringLiteral("reservation-hold-link-refresh");

    // `address` is the page's own address, which may carry the return of the hosted card page.
    ReservationHoldLinkPage(Scope scope, QString token, QString holdStatus, QUrl address,
                            QWidget* parent = nullptr);

    // "loading", "loadError", "notFound", "consent", "awaitingWebhook", "confirmed" or "terminal".
    const QString& shownBody() const { return shownBody_; }
    const HoldLinkKey& key() const { return key_; }
    bool consent() const { return consent_; }
    // How many bodies were built: each answer that changes the screen builds one.
    int bodyBuilds() const { return bodyBuilds_; }

    QCoro::Task<> submit();
    QCoro::Task<> cancelReservation();

  private:
    void showState(const AsyncValue<ReservationHoldLinkViewState>& value);
    void setBody(QWidget* body, const QString& name);
    void maybePrefillEmail(const std::optional<QString>& email);
    QWidget* buildBody(const ReservationHoldLinkViewState& state);
    QWidget* buildConsent(const ReservationHoldLinkViewState& state);
    QWidget* buildAwaiting(bool exhausted);
    QWidget* buildConfirmed(HoldLinkScreen screen, const ReservationHoldLinkPublic& link);
    QWidget* buildTerminal(HoldLinkScreen screen, const std::optional<ReservationHoldLinkResto>& resto);
    QWidget* buildLoadError();
    void addCancelLink(QVBoxLayout* column, QWidget* parent, const QString& label, bool enabled);
    void emailEdited();
    void showEmailError();
    ReservationHoldConsentCard* newConsentCard(const ReservationHoldLinkPublic& link, QWidget* parent);
    void replaceConsentCard();
    void setCancelling(bool cancelling);
    // Logs the exception being handled and, while the page lives, says the cancellation failed.
    static void reportUnexpectedCancelFailure(const QPointer<ReservationHoldLinkPage>& self,
                                              const QString& where);
    // The screen of the state last shown, built again (after a cancellation that did not go through).
    void showStateAgain();
    void updateConsentButton();
    // A consent under way, or the hosted card page it opened not back yet.
    bool consentBusy() const;
    void awaitHostedPage();
    QCoro::Task<> retryWithAcknowledgement(ReservationHoldLinkPublic link, std::exception_ptr refusal);
    QCoro::Task<> postCancel(ReservationHoldLinkPublic link, bool acknowledged);

    Scope scope_;
    HoldLinkKey key_;
    QUrl address_;
    QVBoxLayout* columnLayout_;
    QWidget* column_;
    QWidget* body_ = nullptr;
    QString shownBody_;
    std::optional<ReservationHoldLinkViewState> shownState_;
    QString email_;
    bool consent_ = false;
    bool emailTouched_ = false;
    bool prefillDone_ = false;
    bool cancelling_ = false;
    int bodyBuilds_ = 0;
    bool awaitingHostedPage_ = false;
    Timer* hostedPageWatch_ = nullptr;
    // The consent form's live pieces, while it shows.
    QPointer<QLineEdit> emailField_;
    QPointer<QLabel> emailError_;
    QPointer<QPushButton> consentButton_;
    QPointer<ReservationHoldConsentCard> consentCard_;
};

}  // namespace tavik::reservation_public
