#pragma once

// The dialog that takes a card on the device's own contactless reader and has the server record
// the payment. The caller opened the payment session and created the payment intent; the dialog
// connects the reader, waits for the card, lets the reader process it, then confirms. Before the
// confirmation nothing is charged, so a failure or a cancellation cancels the intent and the
// session; once confirming, nothing is cancelled and the cashier is told not to collect again.
//
//   const auto result = co_await showTapToPaySheet(page, scope, request);

#include "core/terminal/tap_to_pay_stage.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <variant>

class QLabel;
class QPushButton;

namespace tavik {

struct TapToPayFlowSuccess {
    QString idPaiement;
    bool operator==(const TapToPayFlowSuccess&) const = default;
};
struct TapToPayFlowFailure {
    QString message;
    bool operator==(const TapToPayFlowFailure&) const = default;
};
// The cashier cancelled and nothing was charged.
struct TapToPayFlowCancelled {
    bool operator==(const TapToPayFlowCancelled&) const = default;
};
using TapToPayFlowResult = std::variant<TapToPayFlowSuccess, TapToPayFlowFailure, TapToPayFlowCancelled>;

struct TapToPayRequest {
    qint64 amountCents = 0;
    QString clientSecret;
    // The shared terminal, sent with the confirmation; none on a personal account.
    std::optional<QString> deviceId;
    QString paymentSessionId;
    bool sendToKds = false;
};

// "12,50 €" for 1250 cents.
QString tapToPayAmountLabel(qint64 amountCents);
// The text under the ring at each stage.
QString tapToPayStageText(TapToPayStage stage);

class TapToPaySheet : public KitCard {
    Q_OBJECT
  public:
    TapToPaySheet(Scope scope, TapToPayRequest request, QWidget* parent = nullptr);
    ~TapToPaySheet() override;

    TapToPayStage stage() const { return stage_; }
    QPushButton* cancelButton() const { return cancel_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The whole payment, once; every path ends by closing the dialog with its result.
    QCoro::Task<> run();
    // Cancels the uncharged intent and payment session; the refusal's message when the server
    // says the card may have been charged.
    static QCoro::Task<std::optional<TapToPayFlowResult>> cleanupNoCharge(Scope scope,
                                                                          TapToPayRequest request);
    static QCoro::Task<TapToPayFlowResult> resultOfFailure(Scope scope, TapToPayRequest request,
                                                           std::exception_ptr failure, bool confirming);
    void onCancel();
    void setStage(TapToPayStage stage);
    void refreshCancel();

    Scope scope_;
    TapToPayRequest request_;
    TapToPayStage stage_ = TapToPayStage::connecting;
    bool cancelRequested_ = false;
    bool started_ = false;
    QLabel* stageText_;
    QPushButton* cancel_;
};

// Opens the dialog as a centred dialog that only its result closes (no click outside, no
// Escape); none when it was torn down from outside.
QCoro::Task<std::optional<TapToPayFlowResult>> showTapToPaySheet(QWidget* context, Scope scope,
                                                                 TapToPayRequest request);

}  // namespace tavik
