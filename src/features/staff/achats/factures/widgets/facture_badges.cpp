#include "features/staff/achats/factures/widgets/facture_badges.h"

#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "shared/components/kit_icon.h"
#include "theme/context_extensions.h"

#include <QPainter>

#include <QPainterPath>
#include <cmath>

namespace tavik::achats {

namespace {

constexpr int kPadX = 8;
constexpr int kPadY = 3;
constexpr int kMarqueGap = 4;

int marqueSize(AchatPill::Marque marque) {
    switch (marque) {
        case AchatPill::Marque::aucune:
            return 0;
        case AchatPill::Marque::point:
            return 7;
        case AchatPill::Marque::eclair:
            return 14;
        case AchatPill::Marque::copie:
            return 13;
    }
    return 0;
}

QFont pillFont(const QWidget* w, int size) {
    QFont f = w->font();
    f.setPixelSize(size);
    f.setWeight(QFont::Bold);
    return f;
}

}  // namespace

QColor achatStatutWorkflowCouleur(const QWidget* context, AchatStatutWorkflow statut) {
    const AppColors& c = colors(context);
    switch (statut) {
        case AchatStatutWorkflow::aPayer:
            return featureColors(context).achatStatutAPayer;
        case AchatStatutWorkflow::paiementProgramme:
            return featureColors(context).achatStatutProgramme;
        case AchatStatutWorkflow::soldeAPayer:
            return c.warning;
        case AchatStatutWorkflow::payee:
            return c.success;
        case AchatStatutWorkflow::aVerifier:
        case AchatStatutWorkflow::unknown:
            break;
    }
    return c.textSecondary;
}

QColor doublonBadgeCouleur(const QWidget* context, AchatDoublonScore score) {
    const AppColors& c = colors(context);
    switch (score) {
        case AchatDoublonScore::certain:
            return c.error;
        case AchatDoublonScore::probable:
            return c.warning;
        case AchatDoublonScore::possible:
        case AchatDoublonScore::unknown:
            break;
    }
    return c.textSecondary;
}

AchatPill::AchatPill(const QString& text, const QColor& color, Marque marque, int fontSize, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), marque_(marque), fontSize_(fontSize) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setProperty("shownTexts", text.isEmpty() ? QStringList() : QStringList{text});
}

QSize AchatPill::sizeHint() const {
    const QFontMetricsF fm(pillFont(this, fontSize_));
    const int mark = marqueSize(marque_);
    // Rounded up with a pixel to spare, so that the painted text is never elided by rounding.
    int w = 2 * kPadX + (text_.isEmpty() ? 0 : static_cast<int>(std::ceil(fm.horizontalAdvance(text_))) + 1);
    if (mark > 0) {
        w += mark + (text_.isEmpty() ? 0 : kMarqueGap);
    }
    const int h = std::max(static_cast<int>(std::ceil(fm.height())), mark) + 2 * kPadY;
    return {w, h};
}

QSize AchatPill::minimumSizeHint() const {
    return sizeHint();
}

void AchatPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    QColor fond = color_;
    fond.setAlphaF(0.12);
    p.fillPath(path, fond);
    int x = kPadX;
    const int mark = marqueSize(marque_);
    const QRectF markBox(x, (height() - mark) / 2.0, mark, mark);
    switch (marque_) {
        case Marque::aucune:
            break;
        case Marque::point:
            p.setPen(Qt::NoPen);
            p.setBrush(color_);
            p.drawEllipse(markBox);
            break;
        case Marque::eclair:
            paintKitIcon(p, KitIcon::bolt, markBox, color_);
            break;
        case Marque::copie:
            paintKitIcon(p, KitIcon::document, markBox, color_);
            break;
    }
    if (mark > 0) {
        x += mark + kMarqueGap;
    }
    if (!text_.isEmpty()) {
        p.setFont(pillFont(this, fontSize_));
        p.setPen(color_);
        const QRect textRect(x, 0, width() - x - kPadX, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(text_, Qt::ElideRight, textRect.width()));
    }
}

AchatPill* newFactureNouvelleBadge(const Facture& facture, QWidget* parent) {
    auto* pill = new AchatPill(QStringLiteral("Nouvelle"), colors(parent).primary, AchatPill::Marque::point,
                               11, parent);
    pill->setObjectName(QStringLiteral("factureNouvelleBadge"));
    pill->setToolTip(QStringLiteral("Reçue automatiquement, pas encore ouverte"));
    if (!facture.estNouvelle) {
        pill->setVisible(false);
    }
    return pill;
}

AchatPill* newFactureElectroniqueBadge(const Facture& facture, QWidget* parent) {
    auto* pill = new AchatPill(QString(), colors(parent).primary, AchatPill::Marque::eclair, 11, parent);
    pill->setObjectName(QStringLiteral("factureElectroniqueBadge"));
    pill->setToolTip(QStringLiteral("Facture électronique (Plateforme Agréée ou Factur-X)"));
    if (!facture.estElectronique) {
        pill->setVisible(false);
    }
    return pill;
}

AchatPill* newFactureDoublonBadge(const Facture& facture, QWidget* parent) {
    auto* pill =
        new AchatPill(facture.doublonSuspect ? doublonBadgeLibelle(*facture.doublonSuspect) : QString(),
                      doublonBadgeCouleur(parent, facture.doublonSuspect ? facture.doublonSuspect->score
                                                                         : AchatDoublonScore::unknown),
                      AchatPill::Marque::copie, 11, parent);
    pill->setObjectName(QStringLiteral("factureDoublonBadge"));
    if (facture.doublonSuspect) {
        pill->setToolTip(doublonBadgeInfobulle(*facture.doublonSuspect));
    }
    if (!facture.doublonSuspect) {
        pill->setVisible(false);
    }
    return pill;
}

AchatPill* newAchatStatutWorkflowBadge(AchatStatutWorkflow statut, bool avoir, QWidget* parent) {
    auto* pill =
        new AchatPill(achatStatutWorkflowLabelPourType(statut, avoir),
                      achatStatutWorkflowCouleur(parent, statut), AchatPill::Marque::aucune, 12, parent);
    pill->setObjectName(QStringLiteral("achatStatutWorkflowBadge"));
    return pill;
}

}  // namespace tavik::achats
