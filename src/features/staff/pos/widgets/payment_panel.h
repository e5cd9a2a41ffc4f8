#pragma once

// What the till shows to take a payment: the amount, the deposit notice, "Remise" and "Ticket",
// the payment method cards, the cash pad, the print switch and the validation buttons. The
// desktop drawer lays it out in one column beside the page; the phone lays it out as a bottom
// sheet, with the cards two by two and the cash pad behind "AIDE ESPÈCES". It keeps no data:
// everything comes from the checkout and every action is a call on it.

#include "features/staff/pos/state/pos_checkout_state.h"
#include "features/staff/pos/widgets/payment_drawer_parts.h"
#include "platform/state/state.h"
#include "shared/widgets/payment/payment_parts.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QPushButton;
class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace tavik {
struct AppColors;
class CashPaymentPad;
class KitButton;
class KitSquareButton;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::pos {

enum class PaymentPanelLayout { desktop, phone };

// The rules of the phone panel's handle and cash help toggle, for the sheet that shows it.
QString paymentPanelPhoneRules(const AppColors& c);

class PaymentPanel : public QWidget {
    Q_OBJECT
  public:
    PaymentPanel(Scope scope, PaymentPanelLayout layout, QWidget* parent = nullptr);

    PaymentPanelLayout panelLayout() const { return layout_; }
    // "CARTE_BANCAIRE", "ESPECES", "TICKET_RESTAURANT", "AUTRE", "TAP_TO_PAY".
    PaymentMethodCard* card(const QString& code) const { return cards_.value(code); }
    // Null while the phone's cash help is closed.
    CashPaymentPad* cashPad() const { return pad_; }
    PaymentAmountBlock* amount() const { return amount_; }
    DepositCreditNotice* depositNotice() const { return notice_; }
    QWidget* printRow() const { return printRow_; }
    ToggleSwitch* printSwitch() const { return printSwitch_; }
    // The validation buttons shown now, in order.
    QList<KitButton*> validationButtons() const;
    // The validation buttons (and, on the desktop, the print switch), which the drawer or the
    // phone's sheet keeps in view below the scrolling part: the cash pad alone nearly fills a
    // laptop's height, and pushes them out of a phone's.
    QWidget* footer() const { return footer_; }
    // Drops the amount typed on the pad (the drawer closed).
    void resetCashPad();
    // The desktop panel in a window narrower than the drawer: the payment cards two by two and the
    // validation buttons one under the other, so that nothing runs past the drawer's edge.
    void setCompact(bool compact);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildDesktop(QVBoxLayout* column);
    void buildPhone(QVBoxLayout* column);
    QWidget* buildCards();
    QWidget* buildSecondaryRow();
    QWidget* buildPrintRow();
    QWidget* buildValidation();
    void apply();
    void placePad(bool shown);

    Scope scope_;
    PaymentPanelLayout layout_;
    bool firstShown_ = false;
    PaymentAmountBlock* amount_ = nullptr;
    QWidget* offlineBanner_ = nullptr;
    DepositCreditNotice* notice_ = nullptr;
    QMap<QString, PaymentMethodCard*> cards_;
    QGridLayout* cardsGrid_ = nullptr;
    QBoxLayout* desktopHeader_ = nullptr;
    QBoxLayout* validationRow_ = nullptr;
    bool compact_ = false;
    QWidget* tapToPayRow_ = nullptr;
    QVBoxLayout* padSlot_ = nullptr;
    CashPaymentPad* pad_ = nullptr;
    KitSquareButton* cashHelpToggle_ = nullptr;
    QWidget* footer_ = nullptr;
    QWidget* printRow_ = nullptr;
    ToggleSwitch* printSwitch_ = nullptr;
    KitButton* validerKds_ = nullptr;
    KitButton* validerServir_ = nullptr;
    KitButton* encaisserOffline_ = nullptr;
};

}  // namespace tavik::pos
