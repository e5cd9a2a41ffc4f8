#include "features/admin/editeur/widgets/editeur_encadre.h"

#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavik::editeur {

namespace {

struct CouleursTon {
    QColor fond;
    QColor bord;
    QColor texte;
};

CouleursTon couleursTon(const QWidget* contexte, EditeurTon ton) {
    const AppColors& c = colors(contexte);
    switch (ton) {
        case EditeurTon::avertissement:
            return {c.warningSurface, c.warningBorder, c.warningText};
        case EditeurTon::erreur:
            return {c.errorSurface, c.errorBorder, c.errorText};
        case EditeurTon::info:
            return {c.primaryWash, c.primaryBorder, c.textPrimary};
        case EditeurTon::neutre:
            break;
    }
    return {c.surfaceMuted, c.border, c.textPrimary};
}

}  // namespace

EditeurEncadre::EditeurEncadre(EditeurTon ton, std::optional<KitIcon> icone, const QString& titre,
                               const QString& corps, QWidget* parent)
    : QWidget(parent), ton_(ton) {
    const CouleursTon couleurs = couleursTon(this, ton);
    const AppTextStyles& t = textStyles(this);
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    ligne->setSpacing(space::s10);
    if (icone) {
        auto* image = new QLabel(this);
        image->setPixmap(kitIconPixmap(*icone, 20, couleurs.texte));
        ligne->addWidget(image, 0, Qt::AlignTop);
    }
    colonne_ = new QVBoxLayout;
    colonne_->setSpacing(space::s6);
    ligne->addLayout(colonne_, 1);
    if (!titre.isEmpty()) {
        titre_ = new WrapLabel(titre, this);
        titre_->setWordWrap(true);
        t.bodyMedium.weight(700).withColor(couleurs.texte).applyTo(titre_);
        colonne_->addWidget(titre_);
    }
    if (!corps.isEmpty()) {
        corps_ = new WrapLabel(corps, this);
        corps_->setWordWrap(true);
        corps_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        t.bodyMedium.withColor(couleurs.texte).applyTo(corps_);
        colonne_->addWidget(corps_);
    }
}

void EditeurEncadre::addTitleEnd(QWidget* fin) {
    if (!titre_) {
        colonne_->insertWidget(0, fin, 0, Qt::AlignRight);
        return;
    }
    colonne_->removeWidget(titre_);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s8);
    rangee->addWidget(titre_, 1);
    rangee->addWidget(fin, 0, Qt::AlignTop);
    colonne_->insertLayout(0, rangee);
}

void EditeurEncadre::paintEvent(QPaintEvent*) {
    const CouleursTon couleurs = couleursTon(this, ton_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath chemin;
    addRounded(chemin, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    p.fillPath(chemin, couleurs.fond);
    p.setPen(QPen(couleurs.bord, 1));
    p.drawPath(chemin);
}

namespace {

class TexteSurUneLigne : public WrapLabel {
  public:
    using WrapLabel::WrapLabel;

    QSize sizeHint() const override {
        const QMargins marges = contentsMargins();
        const int largeur = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1 +
                            marges.left() + marges.right() + 2 * margin();
        return {largeur, heightForWidth(largeur)};
    }
};

QLabel* styler(WrapLabel* label, EditeurStyleTexte style, QWidget* parent, bool attenue,
               std::optional<EditeurTon> ton) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    label->setWordWrap(true);
    QColor couleur = attenue ? c.textSecondary : c.textPrimary;
    if (ton == EditeurTon::avertissement) {
        couleur = c.warningText;
    } else if (ton == EditeurTon::erreur) {
        couleur = c.errorText;
    }
    switch (style) {
        case EditeurStyleTexte::petit:
            t.bodySmall.withColor(couleur).applyTo(label);
            break;
        case EditeurStyleTexte::grasCorps:
            t.bodyMedium.weight(600).withColor(couleur).applyTo(label);
            break;
        case EditeurStyleTexte::titre:
            t.titleSmall.weight(700).withColor(couleur).applyTo(label);
            break;
        case EditeurStyleTexte::corps:
            t.bodyMedium.withColor(couleur).applyTo(label);
            break;
    }
    return label;
}

}  // namespace

QLabel* texteEditeur(const QString& texte, EditeurStyleTexte style, QWidget* parent, bool attenue,
                     std::optional<EditeurTon> ton) {
    return styler(new WrapLabel(texte, parent), style, parent, attenue, ton);
}

QLabel* texteEditeurSurUneLigne(const QString& texte, EditeurStyleTexte style, QWidget* parent,
                                bool attenue) {
    return styler(new TexteSurUneLigne(texte, parent), style, parent, attenue, std::nullopt);
}

admin::AdminPanelCard* sectionEditeur(const QString& titre, QWidget* parent) {
    auto* carte = new admin::AdminPanelCard(parent, 16);
    carte->column()->setSpacing(space::s12);
    carte->column()->addWidget(new admin::AdminSectionTitle(titre, carte));
    return carte;
}

void paintSheetSurface(QWidget* feuille) {
    const AppColors& c = colors(feuille);
    paintEditeurFrame(feuille, c.surface, c.border, 1, 18);
}

void paintEditeurFrame(QWidget* widget, const QColor& fond, const QColor& bord, qreal epaisseur,
                       qreal rayon) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    const qreal marge = epaisseur / 2;
    forme.addRoundedRect(QRectF(widget->rect()).adjusted(marge, marge, -marge, -marge), rayon, rayon);
    painter.fillPath(forme, fond);
    painter.setPen(QPen(bord, epaisseur));
    painter.drawPath(forme);
}

TavikSheetFooter* piedFeuilleEditeur(QWidget* feuille, const QString& libelle, KitIcon icone,
                                     std::function<void()> onPrimary, const QString& annuler) {
    TavikSheetFooter::Config pied;
    pied.cancelLabel = annuler;
    pied.primaryLabel = libelle;
    pied.primaryIcon = icone;
    pied.onPrimary = std::move(onPrimary);
    pied.onCancel = [feuille] { closeTavikModal(feuille); };
    pied.insets = QMargins(20, 8, 20, 20);
    return new TavikSheetFooter(pied, feuille);
}

EditeurBoiteTeintee::EditeurBoiteTeintee(const QColor& couleur, QWidget* parent, int opaciteFond,
                                         int opaciteBord)
    : QWidget(parent), couleur_(couleur), opaciteFond_(opaciteFond), opaciteBord_(opaciteBord) {
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    colonne_->setSpacing(space::s6);
}

void EditeurBoiteTeintee::setCouleur(const QColor& couleur) {
    if (couleur != couleur_) {
        couleur_ = couleur;
        update();
    }
}

void EditeurBoiteTeintee::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(forme, withOpacity(couleur_, opaciteFond_ / 100.0));
    painter.setPen(QPen(withOpacity(couleur_, opaciteBord_ / 100.0), 1));
    painter.drawPath(forme);
}

void setVisibleIfChanged(QWidget* widget, bool montre) {
    const bool cache = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    if (cache == montre) {
        widget->setVisible(montre);
    }
}

QLabel* iconeEditeur(KitIcon icone, int taille, const QColor& couleur, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setPixmap(kitIconPixmap(icone, taille, couleur));
    image->setFixedSize(taille, taille);
    return image;
}

QCheckBox* caseEditeur(const QString& texte, const QString& nom, QWidget* parent, QVBoxLayout* colonne) {
    auto* rangee = new QWidget(parent);
    auto* r = new QHBoxLayout(rangee);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(space::s8);
    auto* caseACocher = new QCheckBox(rangee);
    caseACocher->setObjectName(nom);
    caseACocher->setAccessibleName(texte);
    r->addWidget(caseACocher, 0, Qt::AlignTop);
    auto* zone = new TapArea([caseACocher] { caseACocher->toggle(); }, rangee);
    auto* z = new QVBoxLayout(zone);
    z->setContentsMargins(0, 0, 0, 0);
    z->addWidget(texteEditeur(texte, EditeurStyleTexte::corps, zone));
    r->addWidget(zone, 1);
    colonne->addWidget(rangee);
    return caseACocher;
}

namespace {

QScrollArea* defilementFeuilleEditeur(QWidget* feuille, QWidget*& corps) {
    auto* externe = new QVBoxLayout(feuille);
    externe->setContentsMargins(0, 0, 0, 0);
    // As tall as its body at the sheet's width: the sheet ends under its last row, with no band.
    auto* defilement = new FittingScrollArea(feuille);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    externe->addWidget(defilement);
    corps = new QWidget(defilement);
    defilement->setWidget(corps);
    // setWidget fills the body with the window's colour: the sheet's own surface, with its
    // rounded corners, shows through instead.
    corps->setAutoFillBackground(false);
    return defilement;
}

QVBoxLayout* colonneCorpsFeuilleEditeur(QWidget* corps) {
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    colonne->setSpacing(space::s12);
    return colonne;
}

}  // namespace

QVBoxLayout* colonneFeuilleDefilante(QWidget* feuille, QWidget*& corps) {
    defilementFeuilleEditeur(feuille, corps);
    return colonneCorpsFeuilleEditeur(corps);
}

EditeurBlocSelectionnable::EditeurBlocSelectionnable(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // One option of its list, the chosen one checked: picked from the keyboard as by a tap.
    makeAccessibleChoice(this, [this] {
        if (onTap_) {
            const auto tap = onTap_;
            tap();
        }
    });
    setAccessibleChosen(this, false);
    showKeyboardRing(this, radius::card);
}

void EditeurBlocSelectionnable::setSelectionne(bool selectionne) {
    selectionne_ = selectionne;
    setAccessibleChosen(this, selectionne);
    update();
}

void EditeurBlocSelectionnable::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(forme, selectionne_ ? c.primaryWash : c.surfaceRaised);
    painter.setPen(QPen(selectionne_ ? c.primaryBorder : c.border, 1));
    painter.drawPath(forme);
}

void EditeurBlocSelectionnable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

}  // namespace tavik::editeur
