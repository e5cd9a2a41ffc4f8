#include "features/staff/cfd/widgets/cfd_thanks_view.h"

#include "features/staff/cfd/utils/cfd_amounts.h"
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

CfdThanksView::CfdThanksView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cfdThanksView"));
    const AppColors& c = colors(this);
    // The screen's one sheet.
    setStyleSheet(QStringLiteral("#cfdChangeCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
                                     panel) "; }")
                      .arg(sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s32, space::s32, space::s32, space::s32);
    column->setSpacing(space::s14);
    column->addStretch(1);
    column->addWidget(new KitIconTile(KitIcon::check,
                                      {.side = 96,
                                       .iconSize = 56,
                                       .iconColor = &AppColors::successText,
                                       .fill = &AppColors::successSurface,
                                       .disc = true},
                                      this),
                      0, Qt::AlignHCenter);
    auto* thanks = new ScaleDownLabel(QStringLiteral("Merci !"), this);
    thanks->setTextStyle(cfdTextStyle(this, 64, 700, c.textPrimary));
    thanks->setAlignment(Qt::AlignCenter);
    column->addWidget(thanks);
    accepted_ = kitLabel({}, cfdTextStyle(this, 24, 400, c.textSecondary), this);
    accepted_->setObjectName(QStringLiteral("cfdThanksAccepted"));
    accepted_->setAlignment(Qt::AlignCenter);
    column->addWidget(accepted_);

    changeCard_ = new QWidget(this);
    changeCard_->setObjectName(QStringLiteral("cfdChangeCard"));
    changeCard_->setAttribute(Qt::WA_StyledBackground);
    auto* card = new QVBoxLayout(changeCard_);
    card->setContentsMargins(space::s28, space::s16, space::s28, space::s16);
    card->setSpacing(space::s4);
    auto* caption =
        kitLabel(QStringLiteral("Monnaie à rendre"), cfdTextStyle(changeCard_, 18, 400, c.textSecondary),
                 changeCard_, LabelWrap::oneLine);
    caption->setAlignment(Qt::AlignCenter);
    card->addWidget(caption);
    change_ = new ScaleDownLabel({}, changeCard_);
    change_->setObjectName(QStringLiteral("cfdChangeAmount"));
    change_->setTextStyle(cfdTextStyle(changeCard_, 40, 700, c.accent));
    change_->setAlignment(Qt::AlignCenter);
    card->addWidget(change_);
    column->addWidget(changeCard_, 0, Qt::AlignHCenter);
    changeCard_->hide();
    column->addStretch(1);
}

void CfdThanksView::setData(const CfdThanksData& data) {
    accepted_->setText(QStringLiteral("Paiement de ") + formatCfdEuro(data.amount) +
                       QStringLiteral(" accepté"));
    changeCard_->setVisible(data.change.has_value());
    change_->setText(data.change ? formatCfdEuro(*data.change) : QString());
}

}  // namespace tavik::cfd
