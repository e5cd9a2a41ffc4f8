/*
 * Shows one payment as a centred column: badge, title, amount, method and hint. The constructor
 * fills it with neutral content, and each setData replaces everything that depends on the payment.
 * The method code is used twice: cfdMethodLook picks the icon and the hint from it, while
 * cfdPaymentMethodLabel gives the text to display.
 */
#include "features/staff/cfd/widgets/cfd_paying_view.h"

#include "features/staff/cfd/utils/cfd_amounts.h"
#include "features/staff/cfd/utils/cfd_payment_method_label.h"
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "shared/components/kit_icon_tile.h"
#include "shared/components/kit_label.h"
#include "shared/components/scale_down_label.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik::cfd {

namespace {

struct CfdMethodLook {
    KitIcon icon;
    QString hint;
};

// The code is trimmed and put in capitals before it is compared, so " carte " takes the
// contactless branch. New codes must be written here in capitals.
CfdMethodLook cfdMethodLook(const QString& method) {
    const QString code = method.trimmed().toUpper();
    if (code == u"CB" || code == u"CARTE" || code == u"CARTE_BANCAIRE" || code == u"TAP_TO_PAY") {
        return {KitIcon::contactless, QStringLiteral("Suivez les instructions du terminal")};
    }
    // Capitals keep the accent, so both spellings are needed to accept "especes" and "espèces".
    if (code == u"ESPECES" || code == u"ESPÈCES") {
        return {KitIcon::banknotes, QStringLiteral("Réglez en espèces auprès de votre serveur")};
    }
    // Every other code, an empty one included, gets the neutral icon and a hint that asks nothing
    // of the customer.
    return {KitIcon::receipt, QStringLiteral("Paiement en cours d’enregistrement")};
}

}  // namespace

CfdPayingView::CfdPayingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdPayingView"));
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s32, space::s32, space::s32, space::s32);
    column->setSpacing(space::s14);
    column->addStretch(1);
    // The colours are passed as members of AppColors, a role to look up, whereas the labels below
    // receive the colour read at construction.
    badge_ = new KitIconTile(KitIcon::receipt,
                             {.side = 88,
                              .iconSize = 48,
                              .iconColor = &AppColors::accent,
                              .fill = &AppColors::accentSoft,
                              .disc = true},
                             this);
    badge_->setObjectName(QStringLiteral("cfdPayingBadge"));
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    auto* title = kitLabel(QStringLiteral("Paiement en cours"), cfdTextStyle(this, 26, 400, c.textSecondary),
                           this, LabelWrap::oneLine);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    amount_ = new ScaleDownLabel(formatCfdEuro({}), this);
    amount_->setObjectName(QStringLiteral("cfdPayingAmount"));
    amount_->setTextStyle(cfdTextStyle(this, 76, 700, c.textPrimary));
    amount_->setAlignment(Qt::AlignCenter);
    column->addWidget(amount_);
    method_ = kitLabel({}, cfdTextStyle(this, 22, 400, c.accent), this);
    method_->setObjectName(QStringLiteral("cfdPayingMethod"));
    method_->setAlignment(Qt::AlignCenter);
    column->addWidget(method_);
    hint_ = kitLabel({}, cfdTextStyle(this, 20, 400, c.textSecondary), this);
    hint_->setObjectName(QStringLiteral("cfdPayingHint"));
    hint_->setAlignment(Qt::AlignCenter);
    column->addWidget(hint_);
    column->addStretch(1);
}

void CfdPayingView::setData(const CfdPayingData& data) {
    const CfdMethodLook look = cfdMethodLook(data.method);
    badge_->setIcon(look.icon);
    amount_->setText(formatCfdEuro(data.amount));
    const QString label = cfdPaymentMethodLabel(data.method);
    method_->setText(label);
    // A method without a label leaves no empty line between the amount and the hint. The hint
    // needs no such test, as each branch of cfdMethodLook supplies one.
    method_->setVisible(!label.isEmpty());
    hint_->setText(look.hint);
}

}  // namespace tavik::cfd
