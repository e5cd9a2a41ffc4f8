#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"

#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/models/editeur_ligne_tva_draft.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "shared/components/kit_text_field.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

KitTextField* champMontantLigne(const QString& nom, const QString& libelle, const QString& suffixe,
                                const QString& texte, QWidget* parent) {
    auto* boite =
        new KitTextField({.objectName = nom, .look = KitTextField::Look::standard, .bareEdit = true}, parent);
    QLineEdit* champ = boite->lineEdit();
    champ->setText(texte);
    champ->setPlaceholderText(libelle + u" ("_s + suffixe + u")"_s);
    champ->setAccessibleName(libelle);
    champ->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    champ->setMinimumWidth(48);
    return boite;
}

QWidget* avecLibelleLigne(const QString& libelle, QWidget* champ, QWidget* parent) {
    auto* boite = new QWidget(parent);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s2);
    colonne->addWidget(texteEditeur(libelle, EditeurStyleTexte::petit, boite, true));
    champ->setParent(boite);
    colonne->addWidget(champ);
    return boite;
}

}  // namespace

EditeurLigneTvaRow::EditeurLigneTvaRow(EditeurLigneTvaDraft* draft, std::function<void()> onChanged,
                                       std::function<void()> onSupprimer, bool lectureSeule, bool large,
                                       QWidget* parent)
    : QWidget(parent), draft_(draft), onChanged_(std::move(onChanged)), lectureSeule_(lectureSeule) {
    setObjectName(u"editeurLigneTva-"_s + draft->id);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s6);
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(large ? space::s8 : space::s6);
    grille->setVerticalSpacing(space::s6);
    colonne->addLayout(grille);

    KitTextField* tauxChamp =
        champMontantLigne(u"editeurLigneTaux"_s, u"Taux"_s, u"%"_s, draft->tauxTexte, this);
    taux_ = tauxChamp->lineEdit();
    taux_->setFixedWidth(96);
    KitTextField* baseChamp =
        champMontantLigne(u"editeurLigneBase"_s, u"Base HT"_s, u"€"_s, draft->baseHtTexte, this);
    base_ = baseChamp->lineEdit();
    KitTextField* tvaChamp =
        champMontantLigne(u"editeurLigneTva"_s, u"TVA"_s, u"€"_s, draft->montantTvaTexte, this);
    tva_ = tvaChamp->lineEdit();
    cadenas_ = new IconButton(KitIcon::padlock, QString(), this, 32, 18);
    cadenas_->setObjectName(u"editeurLigneCadenas"_s);
    auto* tvaBoite = new QWidget(this);
    auto* tvaLigne = new QHBoxLayout(tvaBoite);
    tvaLigne->setContentsMargins(0, 0, 0, 0);
    tvaLigne->setSpacing(space::s4);
    tvaChamp->setParent(tvaBoite);
    tvaLigne->addWidget(tvaChamp, 1);
    cadenas_->setParent(tvaBoite);
    tvaLigne->addWidget(cadenas_, 0, Qt::AlignVCenter);

    regime_ = new KitDropDown(this);
    regime_->setObjectName(u"editeurLigneRegime"_s);
    regime_->setAccessibleName(u"Régime"_s);
    regime_->addItem(u"TVA facturée"_s, static_cast<int>(EditeurRegimeLigneTva::standard));
    regime_->addItem(u"Sans TVA"_s, static_cast<int>(EditeurRegimeLigneTva::aucune));
    regime_->addItem(u"Autoliquidée"_s, static_cast<int>(EditeurRegimeLigneTva::autoliquidee));
    regime_->setCurrentIndex(regime_->findData(static_cast<int>(draft->regime)));
    nature_ = new KitDropDown(this);
    nature_->setObjectName(u"editeurLigneNature"_s);
    nature_->setAccessibleName(u"Nature"_s);
    nature_->addItem(u"Biens"_s, static_cast<int>(EditeurNatureAchat::biens));
    nature_->addItem(u"Services"_s, static_cast<int>(EditeurNatureAchat::services));
    nature_->addItem(u"Immobilisation"_s, static_cast<int>(EditeurNatureAchat::immobilisation));
    nature_->setCurrentIndex(nature_->findData(static_cast<int>(draft->nature)));
    for (KitDropDown* liste : {regime_, nature_}) {
        liste->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(16);
    }
    regime_->setEnabled(!lectureSeule);
    nature_->setEnabled(!lectureSeule);

    QWidget* tauxBoite = avecLibelleLigne(u"Taux"_s, tauxChamp, this);
    QWidget* baseBoite = avecLibelleLigne(u"Base HT"_s, baseChamp, this);
    QWidget* tvaLibelle = avecLibelleLigne(u"TVA"_s, tvaBoite, this);
    QWidget* regimeBoite = avecLibelleLigne(u"Régime"_s, regime_, this);
    QWidget* natureBoite = avecLibelleLigne(u"Nature"_s, nature_, this);
    IconButton* supprimer = nullptr;
    if (onSupprimer && !lectureSeule) {
        supprimer = new IconButton(KitIcon::trash, u"Supprimer la ligne"_s, this, 32, 18);
        supprimer->setObjectName(u"editeurLigneSupprimer"_s);
        supprimer->setIcon(kitIconForButton(KitIcon::trash, 18, c.danger, c.textTertiary));
        connect(supprimer, &QToolButton::clicked, this, [onSupprimer] { onSupprimer(); });
    }
    if (large) {
        regime_->setMinimumWidth(150);
        nature_->setMinimumWidth(150);
        grille->addWidget(tauxBoite, 0, 0);
        grille->addWidget(baseBoite, 0, 1);
        grille->addWidget(tvaLibelle, 0, 2);
        grille->addWidget(regimeBoite, 0, 3);
        grille->addWidget(natureBoite, 0, 4);
        if (supprimer) {
            grille->addWidget(supprimer, 0, 5, Qt::AlignBottom);
        }
        grille->setColumnStretch(1, 1);
        grille->setColumnStretch(2, 1);
    } else {
        grille->addWidget(tauxBoite, 0, 0);
        grille->addWidget(baseBoite, 0, 1);
        grille->addWidget(tvaLibelle, 0, 2);
        if (supprimer) {
            grille->addWidget(supprimer, 0, 3, Qt::AlignBottom);
        }
        // Each list on a line of its own: side by side they would not show their longest entry.
        grille->addWidget(regimeBoite, 1, 0, 1, supprimer ? 4 : 3);
        grille->addWidget(natureBoite, 2, 0, 1, supprimer ? 4 : 3);
        grille->setColumnStretch(1, 1);
        grille->setColumnStretch(2, 1);
    }

    ecart_ = texteEditeur(QString(), EditeurStyleTexte::petit, this, false, EditeurTon::avertissement);
    ecart_->setObjectName(u"editeurLigneEcart"_s);
    chute_ = texteEditeur(QString(), EditeurStyleTexte::petit, this, false, EditeurTon::avertissement);
    chute_->setObjectName(u"editeurLigneChute"_s);
    colonne->addWidget(ecart_);
    colonne->addWidget(chute_);

    connect(taux_, &QLineEdit::textEdited, this, [this](const QString& t) {
        draft_->tauxTexte = t;
        apresChangement(true);
    });
    connect(base_, &QLineEdit::textEdited, this, [this](const QString& t) {
        draft_->baseHtTexte = t;
        apresChangement(true);
    });
    connect(tva_, &QLineEdit::textEdited, this, [this](const QString& t) {
        draft_->montantTvaTexte = t;
        apresChangement(false);
    });
    connect(regime_, &KitDropDown::activated, this, [this](int) {
        draft_->regime = static_cast<EditeurRegimeLigneTva>(regime_->currentData().toInt());
        apresChangement(true);
    });
    connect(nature_, &KitDropDown::activated, this, [this](int) {
        draft_->nature = static_cast<EditeurNatureAchat>(nature_->currentData().toInt());
        apresChangement(false);
    });
    connect(cadenas_, &QToolButton::clicked, this, [this] {
        draft_->cadenasFerme = !draft_->cadenasFerme;
        apresChangement(true);
    });
    majEtat();
}

void EditeurLigneTvaRow::apresChangement(bool tvaAuto) {
    if (tvaAuto) {
        draft_->refreshTvaAuto();
        if (tva_->text() != draft_->montantTvaTexte) {
            tva_->setText(draft_->montantTvaTexte);
        }
    }
    majEtat();
    if (onChanged_) {
        onChanged_();
    }
}

void EditeurLigneTvaRow::majEtat() {
    const AppColors& c = colors(this);
    const bool sansTva = draft_->regime == EditeurRegimeLigneTva::aucune;
    taux_->setEnabled(!lectureSeule_ && !sansTva);
    base_->setEnabled(!lectureSeule_);
    tva_->setEnabled(!lectureSeule_ && !draft_->cadenasFerme && !sansTva);
    cadenas_->setEnabled(!lectureSeule_ && !sansTva);
    const bool ferme = draft_->cadenasFerme;
    cadenas_->setIcon(kitIconForButton(ferme ? KitIcon::padlock : KitIcon::lockOpen, 18,
                                       ferme ? c.textSecondary : c.accent, c.textTertiary));
    cadenas_->setToolTip(
        ferme ? u"TVA calculée (base × taux). Cliquez pour saisir le montant exact de la facture."_s
              : u"TVA saisie : votre montant fait foi, le logiciel ne le recalcule plus."_s);
    const std::optional<QString> ecart = draft_->ecartAvecProposition();
    const bool montrerEcart = !ferme && ecart && !montantEstNul(ecart);
    ecart_->setVisible(montrerEcart);
    if (montrerEcart) {
        ecart_->setText(u"ⓘ Écart de "_s + formaterMontantEur(ecart) + u" avec "_s +
                        formaterMontantEur(draft_->tvaProposeePourLigne()) +
                        u" (base × taux). Votre saisie est conservée telle quelle."_s);
    }
    const bool tombera = draft_->confirmationTombera();
    chute_->setVisible(tombera);
    if (tombera) {
        chute_->setText(u"Vous venez de changer "_s +
                        draft_->raisonChuteConfirmation().value_or(u"un élément de qualification"_s) +
                        u" : votre confirmation ne vaut plus pour ce traitement. Elle tombera à "
                        "l’enregistrement, et la ligne redemandera une décision."_s);
    }
}

}  // namespace tavik::editeur
