#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_erreur_vue.h"

#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

SocleComptaErreurVue::SocleComptaErreurVue(const QString& title, const QString& message,
                                           std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"socleComptaErreur"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    column->setSpacing(space::s12);
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 56, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* titleLabel = new WrapLabel(title, this);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* messageLabel = new WrapLabel(message, this);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(messageLabel);
    column->addWidget(messageLabel);
    retry_ = new QPushButton(u"Réessayer"_s, this);
    retry_->setObjectName(u"socleComptaRetry"_s);
    retry_->setIcon(kitIconForButton(KitIcon::refresh, 18, c.textPrimary, c.textTertiary));
    retry_->setMinimumHeight(40);
    connect(retry_, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

}  // namespace tavik::comptabilite
