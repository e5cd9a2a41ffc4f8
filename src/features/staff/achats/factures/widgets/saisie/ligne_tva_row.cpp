/*
 * Shows one VAT line as a card and reports what the user does to it, without changing the line
 * itself. Clicks and typing go out through the action callbacks; the owner updates its draft and
 * calls display, which brings every widget in step with it. The row keeps only the error flag for
 * its own painting, since the border colour depends on it. The layout of the three fields follows
 * the width of the row.
 */
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"

#include "features/staff/achats/factures/state/ligne_tva_draft.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/champ_selecteur.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// The regime without VAT wins over any rate. A null rate and an empty one both read "Taux", and
// the regime's suffix still follows, as in "Taux · Intracom.".
QString libelleTauxLigne(AchatRegimeTva regime, const std::optional<QString>& taux) {
    if (regime == AchatRegimeTva::aucune) {
        return u"Aucune TVA"_s;
    }
    QString texte = taux && !taux->isEmpty() ? libelleTaux(*taux) : u"Taux"_s;
    switch (regime) {
        case AchatRegimeTva::intracom:
            return texte + u" · Intracom."_s;
        case AchatRegimeTva::extracom:
            return texte + u" · Extracom."_s;
        case AchatRegimeTva::autoliquidation:
            return texte + u" · Autoliq."_s;
        default:
            return texte;
    }
}

namespace {

// Stacks a label over the field and returns the block that holds both. The field is reparented to
// that block, which then owns it, so callers may create it without a parent.
QWidget* champAvecLibelle(QWidget* parent, const QString& libelle, QWidget* champ) {
    auto* bloc = new QWidget(parent);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s4);
    auto* label = new QLabel(libelle, bloc);
    textStyles(parent).bodySmall.withColor(colors(parent).textSecondary).applyTo(label);
    colonne->addWidget(label);
    champ->setParent(bloc);
    colonne->addWidget(champ);
    return bloc;
}

}  // namespace

// The callbacks are called without a test, so the caller must fill in all of them. Titles, amounts
// and states stay unset until the first display.
LigneTvaRow::LigneTvaRow(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(u"ligneTvaRow"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s14, space::s10, space::s10, space::s12);
    colonne->setSpacing(space::s8);
    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s8);
    titre_ = new QLabel(this);
    t.bodyMedium.weight(700).withColor(c.textPrimary).applyTo(titre_);
    tete->addWidget(titre_);
    tete->addStretch(1);
    nature_ = new QPushButton(this);
    nature_->setObjectName(u"ligneTvaNature"_s);
    nature_->setToolTip(u"Nature (ventilation CA3)"_s);
    TavikButtonStyles::small().applyTo(nature_, ButtonKind::outlined);
    connect(nature_, &QPushButton::clicked, this, [this] { actions_.chooseNature(); });
    tete->addWidget(nature_);
    supprimer_ = new IconButton(KitIcon::trash, u"Supprimer cette ligne"_s, this, 32);
    supprimer_->setObjectName(u"ligneTvaSupprimer"_s);
    connect(supprimer_, &QAbstractButton::clicked, this, [this] { actions_.supprimer(); });
    tete->addWidget(supprimer_);
    colonne->addLayout(tete);

    champs_ = new QBoxLayout(QBoxLayout::LeftToRight);
    champs_->setSpacing(space::s10);
    taux_ = new ChampSelecteurBoite;
    taux_->setObjectName(u"ligneTvaTaux"_s);
    taux_->setAccessibleName(u"Taux"_s);
    connect(taux_, &QAbstractButton::clicked, this, [this] { actions_.chooseTaux(); });
    champs_->addWidget(champAvecLibelle(this, u"Taux"_s, taux_), 1);
    base_ = new ChampMontant(u"ligneTvaBase"_s);
    // textEdited fires for the user's edits and not for setText, so the texts that display writes
    // do not come back as input. With textChanged, each display would call the action again.
    connect(base_->edit(), &QLineEdit::textEdited, this,
            [this](const QString& texte) { actions_.baseModifiee(texte); });
    champs_->addWidget(champAvecLibelle(this, u"Base HT"_s, base_), 1);
    // The amount and its padlock share one block, so they stay side by side when the three fields
    // are stacked.
    auto* tvaBloc = new QWidget;
    auto* tvaRangee = new QHBoxLayout(tvaBloc);
    tvaRangee->setContentsMargins(0, 0, 0, 0);
    tvaRangee->setSpacing(space::s4);
    tva_ = new ChampMontant(u"ligneTvaMontant"_s, tvaBloc);
    connect(tva_->edit(), &QLineEdit::textEdited, this,
            [this](const QString& texte) { actions_.tvaSaisie(texte); });
    tvaRangee->addWidget(tva_, 1);
    cadenas_ = new IconButton(KitIcon::padlock, QString(), tvaBloc, 32);
    cadenas_->setObjectName(u"ligneTvaCadenas"_s);
    connect(cadenas_, &QAbstractButton::clicked, this, [this] { actions_.toggleLock(); });
    tvaRangee->addWidget(cadenas_);
    champs_->addWidget(champAvecLibelle(this, u"Total TVA"_s, tvaBloc), 1);
    colonne->addLayout(champs_);

    note_ = new QLabel(
        u"TVA import préremplie par la DGFiP sur votre CA3 (I1-I6) : vérifiez le pré-remplissage."_s, this);
    note_->setWordWrap(true);
    t.bodySmall.withColor(c.warningText).applyTo(note_);
    note_->hide();
    colonne->addWidget(note_);
    erreur_ = new QLabel(this);
    erreur_->setObjectName(u"ligneTvaErreur"_s);
    erreur_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(erreur_);
    erreur_->hide();
    colonne->addWidget(erreur_);
}

// Can be called as often as the draft changes: it sets every state afresh, including those that go
// back to their default. While a save runs, all inputs and buttons of the row are disabled.
void LigneTvaRow::display(const LigneTvaDraft& ligne, int numero, const std::optional<QString>& erreur,
                          bool supprimable, bool enregistrementEnCours) {
    const QString titre = u"Ligne "_s + QString::number(numero);
    if (titre_->text() != titre) {
        titre_->setText(titre);
    }
    const bool immobilisation = ligne.nature == AchatNatureTva::immobilisation;
    // A button reads a single "&" as the mark of a shortcut key, so it is doubled to show one.
    nature_->setText(immobilisation ? u"Immobilisation"_s : u"Biens && services"_s);
    nature_->setEnabled(!enregistrementEnCours);
    // The tooltip below depends on supprimable alone, so during a save it does not claim that the
    // line is the last one.
    supprimer_->setEnabled(supprimable && !enregistrementEnCours);
    supprimer_->setToolTip(supprimable ? u"Supprimer cette ligne"_s
                                       : u"Au moins une ligne de TVA est requise"_s);
    // The label is passed as a value even when no rate is chosen, so "Taux" is drawn in the
    // value's style and the empty placeholder never shows.
    taux_->setContenu(std::nullopt, libelleTauxLigne(ligne.regime, ligne.taux), QString());
    taux_->setEnabled(!enregistrementEnCours);
    base_->setTexte(ligne.baseTexte);
    base_->edit()->setEnabled(!enregistrementEnCours);
    tva_->setTexte(ligne.tvaTexte);
    const bool sansTva = ligne.regime == AchatRegimeTva::aucune;
    // The VAT can be typed only when the line has VAT and is not in automatic calculation. Without
    // VAT the padlock is hidden as well, as there is nothing to unlock.
    tva_->setLectureSeule(ligne.autoCalcul() || sansTva);
    tva_->edit()->setEnabled(!enregistrementEnCours);
    cadenas_->setVisible(!sansTva);
    cadenas_->setEnabled(!enregistrementEnCours);
    // The icon shows the present state, while the tooltip tells what a click will do.
    cadenas_->setIconKind(ligne.autoCalcul() ? KitIcon::padlock : KitIcon::lockOpen);
    cadenas_->setToolTip(ligne.autoCalcul() ? u"Déverrouiller pour saisir la TVA de la facture"_s
                                            : u"Reverrouiller (TVA recalculée depuis la base)"_s);
    cadenas_->setProperty("verrouille", ligne.autoCalcul());
    note_->setVisible(ligne.regime == AchatRegimeTva::extracom);
    erreur_->setText(erreur.value_or(QString()));
    erreur_->setVisible(erreur.has_value());
    // The border is painted from this flag, so a repaint is asked for only when the error appears
    // or goes away. A new message for a line already in error needs just the label.
    if (enErreur_ != erreur.has_value()) {
        enErreur_ = erreur.has_value();
        update();
    }
}

void LigneTvaRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The three fields go one under the other on a narrow screen.
    const QBoxLayout::Direction direction = width() < 440 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // The direction is set only when the limit is crossed, so ordinary resizes do not disturb the
    // layout. At 439 px the fields are stacked, at 440 px they stand side by side.
    if (champs_->direction() != direction) {
        champs_->setDirection(direction);
    }
}

void LigneTvaRow::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // Inset by half a pixel so that the 1 px border is not cut at the widget's edges.
    addRounded(forme, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(forme, c.surfaceRaised);
    painter.setPen(QPen(enErreur_ ? c.error : c.border, 1));
    painter.drawPath(forme);
}

}  // namespace tavik::achats
