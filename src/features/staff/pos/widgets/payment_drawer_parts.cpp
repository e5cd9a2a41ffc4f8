#include "features/staff/pos/widgets/payment_drawer_parts.h"

#include "core/utils/money.h"
#include "core/utils/reservation_rules.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::pos {

PaymentAmounts paymentAmountsOf(const PosCheckoutState& state) {
    PaymentAmounts amounts;
    if (state.preTicket) {
        amounts.total = state.preTicket->totalTtc;
        amounts.deposit = state.preTicket->depositCredit;
    }
    amounts.depositDeducted = acompteDeduitDuReglement(amounts.deposit, amounts.total);
    amounts.net = montantAEncaisserApresAcompte(amounts.deposit, amounts.total);
    return amounts;
}

bool isPaymentMethodChosen(const std::optional<QString>& paiementType, const QString& cardCode) {
    if (!paiementType) {
        return false;
    }
    if (cardCode == kAutrePaymentCard) {
        return *paiementType == QLatin1String("CHEQUE") || *paiementType == QLatin1String("VIREMENT") ||
               *paiementType == QLatin1String("COMPTE_PRO");
    }
    return *paiementType == cardCode;
}

QWidget* offlineDrawerBanner(QWidget* parent) {
    return new KitNotice({.kind = KitNotice::Kind::warning,
                          .icon = KitIcon::cloudOff,
                          .text = QStringLiteral("Mode hors-ligne — encaissement enregistré localement, "
                                                 "synchronisé à la reconnexion"),
                          .textSize = KitNotice::TextSize::medium,
                          .iconSize = 20,
                          .margins = {12, 10, 12, 10},
                          .objectName = QStringLiteral("offlineDrawerBanner")},
                         parent);
}

PaymentAmountBlock::PaymentAmountBlock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("paymentAmount"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    netLabel_ = kitLabel(QStringLiteral("Net à encaisser"), t.labelSmall.withColor(c.textSecondary), this,
                         QStringLiteral("paymentNetLabel"), LabelWrap::oneLine);
    netLabel_->setAlignment(Qt::AlignRight);
    column->addWidget(netLabel_);
    amount_ = kitLabel(formatPriceDoubleToFrench(0), t.headlineSmall.withColor(c.textPrimary).weight(800),
                       this, QStringLiteral("paymentAmountValue"), LabelWrap::oneLine);
    amount_->setAlignment(Qt::AlignRight);
    column->addWidget(amount_);
    netLabel_->hide();
}

void PaymentAmountBlock::setAmounts(const PaymentAmounts& amounts) {
    netLabel_->setVisible(amounts.depositDeducted);
    amount_->setText(formatPriceDoubleToFrench(amounts.depositDeducted ? amounts.net : amounts.total));
}

QString PaymentAmountBlock::amountText() const {
    return amount_->text();
}

bool PaymentAmountBlock::showsNetLabel() const {
    return !netLabel_->isHidden();
}

}  // namespace tavik::pos
