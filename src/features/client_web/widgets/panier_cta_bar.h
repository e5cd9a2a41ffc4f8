#pragma once

// The foot of the cart page while the guest's session has an order. At a table that pays at the
// end: "Envoyer en préparation • {total}" (after the choice between the whole table and the
// guest's own lines) and "L'addition". At a table that pays before ordering: "Payer en ligne •
// {amount}" for the guest's own lines, settled for free when rewards brought them to nothing, and,
// except for click-and-collect, "Appeler un serveur (Espèces, TPE)". The cart's last lines fade
// out under its gradient. Above the buttons, a signed-in member of a restaurant that runs a loyalty
// programme gets "Utiliser mes points".

#include "core/models/enums/payment_mode.h"
#include "core/models/shared_cart.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace tavik {
class TavikPrimaryButton;
struct AppColors;
}  // namespace tavik

namespace tavik::client_web {

class ConditionsAcceptNotice;

// The bar's rules (the loyalty points button), for the sheet of the page that holds it.
QString panierCtaBarRules(const AppColors& c);

class PanierCtaBar : public QWidget {
    Q_OBJECT
  public:
    // The height of the gradient above the buttons.
    static constexpr int kFadeHeight = 28;

    struct Inputs {
        SharedCartResp cart{};
        // The whole table's total, the server's text.
        QString total{};
        bool isTableService = false;
        QString clientId{};
        QString commandeId{};
        PaymentMode paymentMode = PaymentMode::unknown;
    };

    // `page` is the page whose presence the flows check after each await.
    PanierCtaBar(Scope scope, QWidget* page, QWidget* parent = nullptr);

    void setInputs(Inputs inputs);
    const PanierCtaState& shown() const { return state_; }
    bool isBusy() const { return busy_; }

    TavikPrimaryButton* sendButton() const { return send_; }
    QPushButton* billButton() const { return bill_; }
    TavikPrimaryButton* payButton() const { return pay_; }
    QPushButton* callServerButton() const { return callServer_; }
    // "Utiliser mes points", for a signed-in member where the restaurant runs a programme.
    QPushButton* pointsButton() const { return points_; }

    QCoro::Task<> sendToPreparation();
    QCoro::Task<> payOnline(QStringList lineIds, QString myTotal);
    QCoro::Task<> payOffert(QStringList lineIds);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    void setBusy(bool busy);
    std::optional<QString> conditionsVersionId(const QString& restoId) const;

    Scope scope_;
    QPointer<QWidget> page_;
    Inputs inputs_;
    PanierCtaState state_;
    bool busy_ = false;
    QString restoId_;
    QString restoNom_;
    bool isClickAndCollect_ = false;
    TavikPrimaryButton* send_;
    QPushButton* bill_;
    TavikPrimaryButton* pay_;
    ConditionsAcceptNotice* notice_;
    QPushButton* callServer_;
    QPushButton* points_;
};

}  // namespace tavik::client_web
