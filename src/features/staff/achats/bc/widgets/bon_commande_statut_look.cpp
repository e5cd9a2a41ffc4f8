#include "features/staff/achats/bc/widgets/bon_commande_statut_look.h"

#include "shared/utils/painted_text.h"
#include "theme/context_extensions.h"

#include <QPainter>

namespace tavik::achats {

using namespace Qt::StringLiterals;

BonCommandeStatutLook bonCommandeStatutLook(BonCommandeStatut statut, const AppColors& c) {
    switch (statut) {
        case BonCommandeStatut::brouillon:
            return {u"BROUILLON"_s, c.textSecondary, c.border};
        case BonCommandeStatut::envoyee:
            return {u"ENVOYÉ"_s, c.primary, c.primaryTint};
        case BonCommandeStatut::recuePartiellement:
            return {u"REÇUE PARTIELL."_s, c.warning, c.warningSurface};
        case BonCommandeStatut::recue:
            return {u"REÇU"_s, c.success, c.successSurface};
        case BonCommandeStatut::annulee:
            break;
    }
    return {u"ANNULÉ"_s, c.error, c.errorSurface};
}

namespace {

QFont pillFont() {
    QFont font = textStyles().labelSmall.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

}  // namespace

BonCommandeStatutPill::BonCommandeStatutPill(BonCommandeStatut statut, QWidget* parent)
    : QWidget(parent), look_(bonCommandeStatutLook(statut, colors(parent))) {
    setObjectName(u"bonCommandeStatut"_s);
    setProperty("shownTexts", QStringList{look_.label});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BonCommandeStatutPill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    return {metrics.horizontalAdvance(look_.label) + 20, metrics.height() + 8};
}

void BonCommandeStatutPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look_.background);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setPen(look_.accent);
    paintText(p, pillFont(), rect(), Qt::AlignCenter, look_.label);
}

}  // namespace tavik::achats
