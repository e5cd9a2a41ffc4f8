#pragma once

// The cashier's change calculator: the cash handed over, entered with coins and notes or typed as
// cents, against the net to collect once a reservation deposit is deducted; the strip under it
// tells the change to give back or the sum still missing. Nothing it computes is sent anywhere.
//
//   auto* pad = new CashPaymentPad(preTicketTotal, deposit, parent);
//   pad->setAmounts(newTotal, deposit);   // after a discount: the strip follows at once

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QGridLayout;

namespace tavik {

class CashPaymentPad : public QWidget {
    Q_OBJECT
  public:
    explicit CashPaymentPad(double total = 0, double acompte = 0, QWidget* parent = nullptr);

    // A new total or deposit from the host. Once an amount was entered, the change is worked out
    // again at once, so that it never shows a figure from before a discount.
    void setAmounts(double total, double acompte);

    double total() const { return total_; }
    double acompte() const { return acompte_; }
    double netToPay() const;
    bool acompteDeduit() const;
    double received() const { return received_; }
    // Net minus received; none before the first key.
    std::optional<double> difference() const { return difference_; }
    // The amount field's text, written as every amount on the screen: "12,50".
    QString receivedText() const;
    // The strip's text; empty while it is hidden.
    QString resultText() const;
    bool isResultShown() const;

    QTabBar* tabs() const { return tabs_; }
    // The key labelled `label` on the page shown ("20 €", "7", "00"); the delete key is "⌫".
    QPushButton* key(const QString& label) const;

  private:
    QWidget* buildQuickEntry();
    QWidget* buildManualEntry();
    QPushButton* padButton(const QString& label, QWidget* parent);
    QPushButton* deleteButton(QWidget* parent);
    void setReceived(double received);
    void recompute();
    void refresh();

    double total_;
    double acompte_;
    double received_ = 0;
    std::optional<double> difference_;
    QLabel* netLine_;
    QLabel* amount_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    QFrame* strip_;
    QLabel* stripText_;
};

}  // namespace tavik
