#pragma once

// The tip and online payment sheet of the bill and the cart: the guest picks a tip (5, 10, 15 or
// 20 %, a free amount, or none, the first choice), reads the recap and pays. Paying closes the
// sheet with 1.0, shows the payment in progress and starts the hosted payment, which opens in the
// system browser and comes back to the application's loopback address for `returnRoute`; a
// failure shows why over the page. The cancel button closes it with 0.0.
//
//   const std::optional<double> closed = co_await showWebBottomSheetPourboiresSheet(
//       this, scope, ids, u"20,00 €"_s, u"/client/addition"_s);

#include "features/client_web/utils/online_payment_rules.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavik {
class TavikPrimaryButton;
}

namespace tavik::client_web {

class ClientWebChoiceTile;

class WebBottomSheetPourboiresSheet : public QWidget {
    Q_OBJECT
  public:
    WebBottomSheetPourboiresSheet(Scope scope, QStringList lineIds, QString selectionTotal,
                                  QString returnRoute, QWidget* parent = nullptr);

    const TipChoice& choice() const { return choice_; }
    void selectPercent(const QString& label, double rate);
    void selectWithout();
    QCoro::Task<> selectLibre();
    // The selection plus the tip, as shown on the pay button.
    QString totalFormatted() const;
    void pay();

    QList<ClientWebChoiceTile*> percentTiles() const { return percentTiles_; }
    ClientWebChoiceTile* noTipTile() const { return noTip_; }
    ClientWebChoiceTile* freeTile() const { return free_; }
    TavikPrimaryButton* payButton() const { return pay_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString recapTip() const;
    QString recapTotal() const;

    // 93 % of the window's height, whatever its content needs: the content scrolls inside.
    QSize sizeHint() const override;

  private:
    void refresh();

    Scope scope_;
    QStringList lineIds_;
    QString selectionTotal_;
    QString returnRoute_;
    TipChoice choice_;
    QList<ClientWebChoiceTile*> percentTiles_;
    QList<QLabel*> percentAmounts_;
    ClientWebChoiceTile* noTip_;
    ClientWebChoiceTile* free_;
    QLabel* freeAmount_;
    QLabel* recapTip_;
    QLabel* recapTotal_;
    TavikPrimaryButton* pay_;
    QPushButton* cancel_;
};

// The free tip amount: digits, optionally "," or "." and one or two digits. "Valider" closes it
// with the text as typed when it passes; "Annuler" closes it without a value.
class SetPourboireMontantSheet : public QWidget {
    Q_OBJECT
  public:
    explicit SetPourboireMontantSheet(QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QPushButton* validateButton() const { return validate_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The message under the field; empty while none shows.
    QString shownError() const;
    void validate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* field_;
    QLabel* error_;
    QPushButton* validate_;
    QPushButton* cancel_;
};

QCoro::Task<std::optional<double>> showWebBottomSheetPourboiresSheet(QWidget* context, Scope scope,
                                                                     QStringList lineIds,
                                                                     QString selectionTotal,
                                                                     QString returnRoute);
QCoro::Task<std::optional<QString>> showSetPourboireMontantSheet(QWidget* context);

}  // namespace tavik::client_web
