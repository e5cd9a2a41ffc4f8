#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"

#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavik::editeur {

EditeurBandeauErreur::EditeurBandeauErreur(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("editeurBandeauErreur"));
    const AppColors& c = colors(this);
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(12, 12, 12, 12);
    ligne->setSpacing(10);
    auto* icone = new QLabel(this);
    icone->setPixmap(kitIconPixmap(KitIcon::errorCircle, 18, c.danger));
    icone->setFixedSize(18, 18);
    ligne->addWidget(icone, 0, Qt::AlignTop);
    auto* message = new WrapLabel(this);
    message->setObjectName(QStringLiteral("editeurBandeauErreurMessage"));
    message->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.errorText).applyTo(message);
    message_ = message;
    ligne->addWidget(message_, 1);
}

void EditeurBandeauErreur::setMessage(const QString& message) {
    message_->setText(message);
}

void EditeurBandeauErreur::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(forme, c.errorSurface);
    painter.setPen(QPen(c.errorBorder, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::editeur
