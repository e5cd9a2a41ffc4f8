/*
 * Lays out the HT and TTC amounts of the entry form and repaints them from the draft. The
 * constructor builds the widgets once; typing and the reset click leave through the callbacks in
 * actions_, and the draft is only read here. New values come back through displayMontants, while
 * display only decides whether the two fields accept input. Errors travel separately: a message
 * stays until its setter is called again.
 */
#include "features/staff/achats/factures/widgets/saisie/saisie_montants_block.h"

#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_bandeau.h"
#include "features/staff/achats/factures/widgets/saisie/saisie_form_parts.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::achats {

// The callbacks are invoked without a test, so the caller must fill all of them: calling an empty
// std::function throws. `avoir` changes only texts here, namely the TTC caption and the extra help
// about typing positive amounts.
SaisieMontantsBlock::SaisieMontantsBlock(bool avoir, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The form's own spacing, so that the block lays out as its pieces did in the form.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::s12);
    col->addWidget(newSaisieTitreSection(this, u"Montants"_s));
    auto* montants = new QHBoxLayout;
    montants->setSpacing(space::s12);
    // Each amount's column is one widget, so that the form brings the amount and its message
    // into view together.
    colonneHt_ = new QWidget(this);
    auto* blocHt = new QVBoxLayout(colonneHt_);
    blocHt->setContentsMargins(0, 0, 0, 0);
    blocHt->setSpacing(space::s4);
    auto* htLabel = new QLabel(u"Montant HT"_s, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(htLabel);
    blocHt->addWidget(htLabel);
    auto* htRangee = new QHBoxLayout;
    ht_ = new ChampMontant(u"saisieHt"_s, this);
    ht_->edit()->setAccessibleName(u"Montant HT"_s);
    // QLineEdit emits textEdited for the user's typing and not for setText, so a text set by code
    // on this edit does not come back as a manual HT.
    connect(ht_->edit(), &QLineEdit::textEdited, this,
            [this](const QString& texte) { actions_.htEdited(texte); });
    // The stretch gives the field the spare width; when the reset button is hidden, the field
    // takes its place too.
    htRangee->addWidget(ht_, 1);
    htReset_ = new QPushButton(this);
    htReset_->setObjectName(u"htReset"_s);
    htReset_->setToolTip(u"Revenir à la somme des bases"_s);
    htReset_->setIcon(QIcon(kitIconPixmap(KitIcon::refresh, 16, c.textSecondary)));
    htReset_->setFlat(true);
    htReset_->setCursor(Qt::PointingHandCursor);
    connect(htReset_, &QPushButton::clicked, this, [this] { actions_.resetHt(); });
    htRangee->addWidget(htReset_);
    blocHt->addLayout(htRangee);
    htAide_ = newSaisieAide(this, QString());
    blocHt->addWidget(htAide_);
    htErreur_ = new QLabel(this);
    t.bodySmall.withColor(c.error).applyTo(htErreur_);
    htErreur_->setWordWrap(true);
    blocHt->addWidget(htErreur_);
    montants->addWidget(colonneHt_, 1);
    colonneTtc_ = new QWidget(this);
    auto* blocTtc = new QVBoxLayout(colonneTtc_);
    blocTtc->setContentsMargins(0, 0, 0, 0);
    blocTtc->setSpacing(space::s4);
    auto* ttcLabel = new QLabel(avoir ? u"Montant TTC de l'avoir *"_s : u"Montant TTC *"_s, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(ttcLabel);
    blocTtc->addWidget(ttcLabel);
    ttc_ = new ChampMontant(u"saisieTtc"_s, this);
    ttc_->edit()->setAccessibleName(ttcLabel->text());
    connect(ttc_->edit(), &QLineEdit::textEdited, this,
            [this](const QString& texte) { actions_.ttcEdited(texte); });
    blocTtc->addWidget(ttc_);
    // A blank help stands where the HT column has htAide_, so that the messages under both amounts
    // start level while the HT help fits on one line.
    blocTtc->addWidget(newSaisieAide(this, u" "_s));
    ttcErreur_ = new QLabel(this);
    t.bodySmall.withColor(c.error).applyTo(ttcErreur_);
    ttcErreur_->setWordWrap(true);
    blocTtc->addWidget(ttcErreur_);
    montants->addWidget(colonneTtc_, 1);
    col->addLayout(montants);
    if (avoir) {
        col->addWidget(
            newSaisieAide(this,
                          u"Saisissez les montants tels qu'ils figurent sur l'avoir, en POSITIF. Le sens "
                          u"comptable est appliqué automatiquement : l'avoir s'affichera ensuite précédé "
                          u"d'un « − »."_s));
    }
    bandeauCoherence_ = newSaisieBandeau(KitNotice::Kind::warning, KitIcon::warningTriangle, QString(), this);
    bandeauCoherence_->setObjectName(u"bandeauCoherence"_s);
    col->addWidget(bandeauCoherence_);
}

void SaisieMontantsBlock::display(const NouvelleFactureDraft& draft, bool enregistrementEnCours) {
    ht_->edit()->setEnabled(!enregistrementEnCours);
    // A piece net of tax has a TTC identical to its HT, so only the HT stays open: with an HT of
    // 100, the TTC is 100 and is not typed.
    ttc_->edit()->setEnabled(!enregistrementEnCours && !draft.netDeTaxe());
}

void SaisieMontantsBlock::setErreurHt(const std::optional<QString>& erreur) {
    // Without an error the text is emptied and the label hidden, so it takes no room in the
    // column.
    htErreur_->setText(erreur.value_or(QString()));
    htErreur_->setVisible(erreur.has_value());
}

void SaisieMontantsBlock::setErreurTtc(const std::optional<QString>& erreur) {
    ttcErreur_->setText(erreur.value_or(QString()));
    ttcErreur_->setVisible(erreur.has_value());
}

void SaisieMontantsBlock::displayMontants(const NouvelleFactureDraft& draft, bool enregistrementEnCours) {
    // The draft may have moved the HT (the sum of the bases) or the TTC (net of tax).
    ht_->setTexte(draft.htTexte());
    ttc_->setTexte(draft.ttcTexte());
    const bool net = draft.netDeTaxe();
    const bool htSaisi = draft.htSaisiManuellement();
    // Net of tax is tested first and wins over a typed HT. With both true, the help speaks of the
    // TTC and the reset button below stays hidden; with only the HT typed, the help says so and
    // the button appears.
    htAide_->setText(net ? u"Net de taxe : le TTC est identique"_s
                         : (htSaisi ? u"Saisi manuellement"_s : u"Calculé = Σ des bases"_s));
    htReset_->setVisible(htSaisi && !net);
    htReset_->setEnabled(!enregistrementEnCours);
    const std::optional<QString> avertissement = draft.avertissementCoherence();
    // The old warning is emptied as well as hidden, so no outdated text is left in the banner once
    // the draft is coherent.
    bandeauCoherence_->setText(avertissement.value_or(QString()));
    bandeauCoherence_->setVisible(avertissement.has_value());
}

}  // namespace tavik::achats
