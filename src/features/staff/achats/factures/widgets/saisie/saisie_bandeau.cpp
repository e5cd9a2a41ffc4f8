#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"

#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast_overlay.h"
#include "shared/components/wrap_label.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::achats {

namespace {

struct CouleursBandeau {
    QColor fond;
    QColor bord;
    QColor texte;
};

CouleursBandeau couleursBandeau(const QWidget* w, SaisieBandeauGenre genre) {
    const AppColors& c = colors(w);
    switch (genre) {
        case SaisieBandeauGenre::avertissement:
            return {c.warningSurface, c.warningBorder, c.warningText};
        case SaisieBandeauGenre::erreur:
            return {c.errorSurface, c.errorBorder, c.errorText};
        case SaisieBandeauGenre::information:
            break;
    }
    return {c.surfaceMuted, c.border, c.textPrimary};
}

}  // namespace

SaisieBandeau::SaisieBandeau(SaisieBandeauGenre genre, KitIcon icone, const QString& texte, QWidget* parent)
    : QWidget(parent), genre_(genre) {
    const CouleursBandeau couleurs = couleursBandeau(this, genre);
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(12, 12, 12, 12);
    rangee->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(kitIconPixmap(icone, 18, couleurs.texte));
    rangee->addWidget(icon, 0, Qt::AlignTop);
    texte_ = new WrapLabel(texte, this);
    texte_->setObjectName(u"saisieBandeauTexte"_s);
    texte_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(couleurs.texte).applyTo(texte_);
    rangee->addWidget(texte_, 1);
}

void SaisieBandeau::setTexte(const QString& texte) {
    if (texte_->text() != texte) {
        texte_->setText(texte);
    }
}

QString SaisieBandeau::texte() const {
    return texte_->text();
}

QPushButton* SaisieBandeau::setAction(const QString& libelle, std::function<void()> onTap) {
    if (!action_) {
        action_ = new QPushButton(libelle, this);
        TavikButtonStyle style = TavikButtonStyles::small();
        style.foreground = couleursBandeau(this, genre_).texte;
        style.applyTo(action_, ButtonKind::text);
        connect(action_, &QPushButton::clicked, this, std::move(onTap));
        static_cast<QHBoxLayout*>(layout())->addWidget(action_, 0, Qt::AlignVCenter);
        // The toasts of the page stay off a banner the user may need to act on.
        keepToastsClearOf(this);
    }
    return action_;
}

void SaisieBandeau::paintEvent(QPaintEvent*) {
    const CouleursBandeau couleurs = couleursBandeau(this, genre_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(forme, couleurs.fond);
    painter.setPen(QPen(couleurs.bord, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::achats
