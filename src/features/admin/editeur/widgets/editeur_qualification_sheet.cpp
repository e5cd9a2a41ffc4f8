#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/widgets/editeur_base_juridique.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_qualification_affichage.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QString texteSansBlancs(const std::optional<QString>& texte) {
    return texte ? texte->trimmed() : QString();
}

// Selects the entry of `valeur`; a stored value the list does not offer is added, shown raw.
void selectValue(KitDropDown* liste, const std::optional<QString>& valeur) {
    if (!valeur) {
        liste->setCurrentIndex(0);
        return;
    }
    int i = liste->findData(*valeur);
    if (i < 0) {
        liste->addItem(*valeur, *valeur);
        i = liste->count() - 1;
    }
    liste->setCurrentIndex(i);
}

// A rate or an amount as the field shows it: the decimal comma, empty for none.
QString texteDecimalVirgule(const std::optional<QString>& valeur) {
    return valeur ? QString(*valeur).replace(u'.', u',') : QString();
}

// The cleaned figure when it differs from the stored one by value; none for an empty field.
std::optional<QString> decimalSiDifferent(const QString& saisie, const std::optional<QString>& stocke) {
    const std::optional<QString> propre = normaliserSaisieMontant(saisie);
    if (!propre || decimalNormalise(propre) == decimalNormalise(stocke)) {
        return std::nullopt;
    }
    return propre;
}

}  // namespace

EditeurQualificationSheet::EditeurQualificationSheet(
    int numero, EditeurAchatLigneTva ligne, std::optional<EditeurMecanismeTva> mecanismePiece,
    std::optional<EditeurReferentielQualification> referentiel,
    std::optional<EditeurCorrectionContexte> contexteCorrection, QWidget* parent)
    : QWidget(parent),
      numero_(numero),
      ligne_(std::move(ligne)),
      referentiel_(std::move(referentiel)),
      categorieChoisie_(ligne_.categorieServiceValeur),
      exonereChoisi_(ligne_.exonere),
      motifChoisi_(ligne_.motifExonerationValeur),
      mecanismeChoisi_(ligne_.mecanismeTva),
      contexte_(std::move(contexteCorrection)),
      regimeChoisi_(ligne_.regime) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurQualificationSheet"_s);
    setMaximumWidth(kLargeurMax);
    const bool bloque = ligne_.bloqueLaDeclaration();
    // As tall as its content allows within the window (sizeHint): the column scrolls only when the
    // window is shorter, its buttons pinned under it.
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    colonne->setSpacing(space::s10);
    const QString n = QString::number(numero_);
    colonne->addWidget(texteEditeur(enCorrection() ? u"Corriger la qualification de la ligne "_s + n
                                    : bloque       ? u"Trancher la ligne "_s + n
                                                   : u"Qualification de la ligne "_s + n,
                                    EditeurStyleTexte::titre, corps));
    colonne->addWidget(texteEditeur(
        enCorrection()
            ? u"Pièce validée : le document original n’est pas modifié. La correction est enregistrée dans "
              "l’historique avec son motif, son auteur et sa date — et, si une déclaration déposée est "
              "concernée, le serveur présente l’écart sans rien décider."_s
        : bloque
            ? u"Les règles ne suffisent pas à qualifier cette ligne. Deux issues, l’une ou l’autre : "
              u"préciser ce "
              "qui manque pour que le moteur tranche, ou confirmer vous-même le traitement retenu."_s
            : u"Cette ligne est qualifiée. Vous pouvez préciser ses éléments : le moteur la requalifiera."_s,
        EditeurStyleTexte::corps, corps, true));
    colonne->addWidget(texteEditeur(u"Ce que le moteur a retenu"_s, EditeurStyleTexte::grasCorps, corps));
    colonne->addWidget(new EditeurQualificationLigneBloc(numero_, ligne_, mecanismePiece, referentiel_, {},
                                                         std::nullopt, corps));
    colonne->addWidget(texteEditeur(u"Préciser les éléments"_s, EditeurStyleTexte::grasCorps, corps));

    // Category.
    if (!categoriesDisponibles()) {
        colonne->addWidget(new EditeurEncadre(EditeurTon::avertissement, KitIcon::warningTriangle, QString(),
                                              u"La liste des catégories de service n’a pas pu être chargée "
                                              u"depuis le serveur. Elle n’est pas recopiée "
                                              "dans l’application : la grille de qualification est du droit, "
                                              "pas de l’interface. Réessayez plus tard "
                                              "ou confirmez le traitement retenu tel quel."_s,
                                              corps));
    } else {
        colonne->addWidget(texteEditeur(u"Catégorie de service"_s, EditeurStyleTexte::petit, corps, true));
        categorie_ = new KitDropDown(corps);
        categorie_->setObjectName(u"editeurQualifCategorie"_s);
        categorie_->setAccessibleName(u"Catégorie de service"_s);
        categorie_->addItem(u"Non renseignée"_s, QVariant());
        for (const EditeurCategorieServiceOption& o : referentiel_->categoriesService) {
            categorie_->addItem(o.libelleAffiche(), o.valeur);
        }
        selectValue(categorie_, categorieChoisie_);
        colonne->addWidget(categorie_);
        colonne->addWidget(texteEditeur(
            u"La NATURE de la prestation, jamais le nom du vendeur : c’est elle qui décide de l’imposition."_s,
            EditeurStyleTexte::petit, corps, true));
        categorieDetail_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, true);
        colonne->addWidget(categorieDetail_);
        connect(categorie_, &KitDropDown::activated, this, [this](int) {
            const QVariant v = categorie_->currentData();
            categorieChoisie_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
            erreur_->hide();
            majVue();
        });
    }

    // Exemption.
    exonere_ = new QCheckBox(u"Opération déclarée exonérée"_s, corps);
    exonere_->setObjectName(u"editeurQualifExonere"_s);
    exonere_->setChecked(exonereChoisi_);
    exonere_->setEnabled(motifsDisponibles() || exonereChoisi_);
    colonne->addWidget(exonere_);
    colonne->addWidget(
        texteEditeur(u"Ni base au cadre A, ni taxe due, ni déduction. Une facture sans TVA est "
                     "identique en autoliquidation et en exonération : c’est la nature de "
                     "l’opération qui tranche, pas l’absence de taxe."_s,
                     EditeurStyleTexte::petit, corps, true));
    if (!motifsDisponibles()) {
        colonne->addWidget(new EditeurEncadre(EditeurTon::avertissement, KitIcon::warningTriangle, QString(),
                                              u"La liste des motifs d’exonération n’est pas servie par le "
                                              u"serveur : aucune exonération nouvelle ne "
                                              "peut être déclarée ici. Elle n’est pas recopiée dans "
                                              "l’application — un motif inventé par l’interface "
                                              "serait une décision fiscale sans source."_s,
                                              corps));
    } else {
        motifBoite_ = new QWidget(corps);
        auto* m = new QVBoxLayout(motifBoite_);
        m->setContentsMargins(0, 0, 0, 0);
        m->addWidget(texteEditeur(u"Motif d’exonération"_s, EditeurStyleTexte::petit, motifBoite_, true));
        motif_ = new KitDropDown(motifBoite_);
        motif_->setObjectName(u"editeurQualifMotif"_s);
        motif_->setAccessibleName(u"Motif d’exonération"_s);
        motif_->addItem(u"Choisir un motif"_s, QVariant());
        for (const EditeurMotifExonerationOption& o : referentiel_->motifsExoneration) {
            motif_->addItem(o.libelleAffiche(), o.valeur);
        }
        selectValue(motif_, motifChoisi_);
        m->addWidget(motif_);
        motifDetail_ = texteEditeur(QString(), EditeurStyleTexte::petit, motifBoite_, true);
        m->addWidget(motifDetail_);
        justificationBoite_ = new QWidget(motifBoite_);
        auto* j = new QVBoxLayout(justificationBoite_);
        j->setContentsMargins(0, 0, 0, 0);
        j->addWidget(
            texteEditeur(u"Justification écrite"_s, EditeurStyleTexte::petit, justificationBoite_, true));
        auto* justificationField = new KitTextField({.objectName = u"editeurQualifJustification"_s,
                                                     .maxLines = 2,
                                                     .look = KitTextField::Look::standard,
                                                     .bareEdit = true},
                                                    justificationBoite_);
        justification_ = justificationField->textEdit();
        justification_->setPlainText(ligne_.motifExonerationTexte.value_or(QString()));
        justification_->setAccessibleName(u"Justification écrite"_s);
        justification_->setFixedHeight(72);
        j->addWidget(justificationField);
        j->addWidget(
            texteEditeur(u"Obligatoire : c’est la contrepartie d’une liste de motifs qui doit pouvoir "
                         "évoluer avec le droit."_s,
                         EditeurStyleTexte::petit, justificationBoite_, true));
        m->addWidget(justificationBoite_);
        colonne->addWidget(motifBoite_);
        connect(motif_, &KitDropDown::activated, this, [this](int) {
            const QVariant v = motif_->currentData();
            motifChoisi_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
            erreur_->hide();
            majVue();
        });
        connect(justification_, &QPlainTextEdit::textChanged, this, [this] {
            if (justification_->toPlainText().size() > 1000) {
                justification_->setPlainText(justification_->toPlainText().left(1000));
            }
            erreur_->hide();
            majVue();
        });
    }
    connect(exonere_, &QCheckBox::toggled, this, [this](bool on) {
        exonereChoisi_ = on;
        if (!on) {
            motifChoisi_.reset();
            if (motif_) {
                motif_->setCurrentIndex(0);
            }
            if (justification_) {
                const QSignalBlocker bloque(justification_);
                justification_->clear();
            }
        }
        erreur_->hide();
        majVue();
    });

    // Mechanism.
    colonne->addWidget(
        texteEditeur(u"Mécanisme de TVA de cette ligne"_s, EditeurStyleTexte::petit, corps, true));
    mecanisme_ = new KitDropDown(corps);
    mecanisme_->setObjectName(u"editeurQualifMecanisme"_s);
    mecanisme_->setAccessibleName(u"Mécanisme de TVA de cette ligne"_s);
    mecanisme_->addItem(u"Laisser les règles décider"_s, QVariant());
    for (EditeurMecanismeTva m : editeurMembres<EditeurMecanismeTva>()) {
        if (m != EditeurMecanismeTva::inconnu) {
            mecanisme_->addItem(editeurLibelle(m), static_cast<int>(m));
        }
    }
    if (mecanismeChoisi_) {
        int i = mecanisme_->findData(static_cast<int>(*mecanismeChoisi_));
        if (i < 0) {
            mecanisme_->addItem(editeurLibelle(*mecanismeChoisi_), static_cast<int>(*mecanismeChoisi_));
            i = mecanisme_->count() - 1;
        }
        mecanisme_->setCurrentIndex(i);
    }
    colonne->addWidget(mecanisme_);
    colonne->addWidget(
        texteEditeur(u"Le mécanisme de la LIGNE prime sur celui de la pièce. Un mécanisme forcé qui "
                     "contredit les règles est retenu, mais la ligne repasse en « vérification "
                     "nécessaire »."_s,
                     EditeurStyleTexte::petit, corps, true));
    mecanismeDetail_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, true);
    colonne->addWidget(mecanismeDetail_);
    if (enCorrection()) {
        buildCorrectionSection(corps, colonne);
    }
    connect(mecanisme_, &KitDropDown::activated, this, [this](int) {
        const QVariant v = mecanisme_->currentData();
        if (v.isValid()) {
            mecanismeChoisi_ = static_cast<EditeurMecanismeTva>(v.toInt());
            retraitMecanisme_ = false;
        } else {
            mecanismeChoisi_.reset();
            retraitMecanisme_ = true;
        }
        erreur_->hide();
        majVue();
    });

    sansEffet_ = texteEditeur(
        u"Cette ligne n’a AUCUN mécanisme : les règles n’ont pas pu déterminer qui est redevable de la taxe. "
        "Confirmer ne le fera pas apparaître — sans mécanisme, la ligne serait déclarée sous celui de "
        "l’en-tête de "
        "la pièce, qui n’a aucune raison d’être le sien. Précisez la catégorie de service ou la nature de la "
        "ligne "
        "pour que le moteur tranche, ou choisissez le mécanisme ci-dessus."_s,
        EditeurStyleTexte::petit, corps, false, EditeurTon::avertissement);
    sansEffet_->setObjectName(u"editeurQualifSansEffet"_s);
    colonne->addWidget(sansEffet_);
    if (bloque) {
        colonne->addWidget(new EditeurEncadre(
            EditeurTon::info, KitIcon::infoCircle,
            u"Aide à la décision — ce n’est pas une règle du logiciel"_s,
            u"Les deux erreurs possibles n’ont pas le même coût. Autoliquider une opération qui ne devait "
            u"pas l’être "
            "se neutralise financièrement — la taxe due et la taxe déductible s’annulent — mais reste une "
            "déclaration inexacte. Ne pas autoliquider une opération taxable expose à un rappel de taxe et à "
            "une "
            "amende.\n\nCette information vous est donnée parce que c’est VOUS qui tranchez. Le logiciel, "
            "lui, ne "
            "s’en sert pas : il ne choisit jamais un traitement au motif que le résultat net serait nul."_s,
            corps));
    }
    erreur_ = texteEditeur(QString(), EditeurStyleTexte::corps, corps, false, EditeurTon::erreur);
    erreur_->setObjectName(u"editeurQualifErreur"_s);
    erreur_->hide();
    colonne->addWidget(erreur_);
    sansConfirmer_ = boutonEditeur(
        corps, enCorrection() ? u"Corriger sans confirmer"_s : u"Enregistrer sans confirmer"_s,
        ButtonKind::outlined, std::nullopt, u"editeurQualifSansConfirmer"_s, [this] { send(false); });
    colonne->addWidget(sansConfirmer_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = enCorrection() ? u"Corriger et confirmer"_s : u"Je confirme ce traitement"_s;
    pied.primaryIcon = KitIcon::gavel;
    pied.onPrimary = [this] { send(true); };
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this, 20);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    piedFixe->addWidget(texteEditeur(
        enCorrection()
            ? u"Corriger et confirmer, c’est trancher : le traitement est tracé « confirmé par vous » et "
              "horodaté. Corriger sans confirmer laisse le moteur requalifier la ligne avec les éléments "
              "corrigés. Dans les deux cas, l’entrée du journal porte l’avant, l’après, le motif, l’auteur "
              "et la date — et la version précédente reste lisible."_s
            : u"Confirmer, c’est décider : votre choix est tracé « confirmé par vous » et "
              "horodaté. Enregistrer sans confirmer laisse le moteur requalifier la ligne avec "
              "ce que vous venez de préciser — il tranchera lui-même si les règles y "
              "suffisent."_s,
        EditeurStyleTexte::petit, piedFixe->parentWidget(), true));
    // Long labels of the referential must not widen the sheet.
    for (KitDropDown* liste : findChildren<KitDropDown*>()) {
        liste->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(12);
    }
    majVue();
}

bool EditeurQualificationSheet::motifsDisponibles() const {
    return referentiel_ && !referentiel_->motifsExoneration.isEmpty();
}

bool EditeurQualificationSheet::categoriesDisponibles() const {
    return referentiel_ && !referentiel_->categoriesService.isEmpty();
}

void EditeurQualificationSheet::majVue() {
    const std::optional<EditeurCategorieServiceOption> categorie =
        referentiel_ ? referentiel_->categoriePourValeur(categorieChoisie_) : std::nullopt;
    if (categorieDetail_) {
        QStringList lignes;
        if (categorie) {
            if (!texteSansBlancs(categorie->explication).isEmpty()) {
                lignes << categorie->explication->trimmed();
            }
            if (!categorie->natureTaxable) {
                lignes << u"Le droit français n’a pas tranché cette catégorie : la ligne restera en « "
                          u"vérification "
                          "nécessaire » et une confirmation explicite vous sera demandée."_s;
            } else {
                lignes
                    << (*categorie->natureTaxable
                            ? u"Cette catégorie est TAXABLE d’après la grille du serveur : le moteur pourra "
                              "qualifier la ligne seul."_s
                            : u"Cette catégorie est EXONÉRÉE d’après la grille du serveur."_s);
            }
            if (!categorie->basesJuridiques.isEmpty()) {
                QStringList sources;
                for (const QString& b : categorie->basesJuridiques) {
                    sources << referentiel_->libelleBaseJuridique(b).value_or(b);
                }
                lignes << u"Sources : "_s + sources.join(u" · "_s);
            }
        }
        categorieDetail_->setText(lignes.join(u'\n'));
        categorieDetail_->setVisible(!lignes.isEmpty());
    }
    const std::optional<EditeurMotifExonerationOption> motif =
        referentiel_ ? referentiel_->motifPourValeur(motifChoisi_) : std::nullopt;
    if (motifBoite_) {
        motifBoite_->setVisible(exonereChoisi_);
        QStringList lignes;
        if (motif) {
            if (!texteSansBlancs(motif->explication).isEmpty()) {
                lignes << motif->explication->trimmed();
            }
            const std::optional<QString> source =
                motif->baseJuridique ? referentiel_->libelleBaseJuridique(motif->baseJuridique)
                                     : std::nullopt;
            lignes << (source
                           ? u"Source : "_s + *source
                           : u"Aucune source au référentiel pour ce motif : c’est votre justification écrite "
                             "qui la remplace."_s);
            const bool aVerifier = motif->exigeUnTexteLibre() || (categorie && !categorie->natureTaxable);
            if (aVerifier) {
                lignes << u"Déclarer cette exonération ne suffira pas à qualifier la ligne : elle est "
                          u"retenue, mais "
                          "reste « vérification nécessaire » tant que la catégorie n’est pas tranchée par le "
                          "droit. "
                          "Une confirmation explicite vous sera demandée."_s;
            }
        }
        motifDetail_->setText(lignes.join(u'\n'));
        motifDetail_->setVisible(!lignes.isEmpty());
        justificationBoite_->setVisible(motif && motif->exigeUnTexteLibre());
    }
    const bool mecanismeDecrit = !retraitMecanisme_ && mecanismeChoisi_;
    mecanismeDetail_->setVisible(mecanismeDecrit);
    if (mecanismeDecrit) {
        mecanismeDetail_->setText(editeurDescription(*mecanismeChoisi_));
    }
    sansEffet_->setVisible(!ligne_.mecanismeTva && !mecanismeChoisi_);
    if (enCorrection()) {
        const std::optional<EditeurMecanismeTva> retenu = mecanismeRetenu();
        blocAutoliquide_->setVisible(retenu && estMecanismeAutoliquide(*retenu));
        sansConfirmer_->setEnabled(!enCours_ && !correction(false).estVide());
        return;
    }
    const EditeurLigneQualificationInput d = delta(false);
    sansConfirmer_->setEnabled(!d.estVide());
}

EditeurLigneQualificationInput EditeurQualificationSheet::delta(bool confirme) const {
    const QString justification = justification_ ? justification_->toPlainText().trimmed() : QString();
    const bool categorieChangee = categorieChoisie_ != ligne_.categorieServiceValeur;
    const bool exonerationChangee = exonereChoisi_ != ligne_.exonere;
    const bool motifChange = motifChoisi_ != ligne_.motifExonerationValeur;
    const bool justificationChangee = justification != texteSansBlancs(ligne_.motifExonerationTexte);
    const bool mecanismeChange = !retraitMecanisme_ && mecanismeChoisi_ != ligne_.mecanismeTva;
    EditeurLigneQualificationInput d;
    if (mecanismeChange) {
        d.mecanisme = mecanismeChoisi_;
    }
    d.retirerMecanisme = retraitMecanisme_ && ligne_.mecanismeTva.has_value();
    if (categorieChangee && categorieChoisie_) {
        d.categorieService = categorieChoisie_;
    }
    d.retirerCategorie = categorieChangee && !categorieChoisie_;
    if (exonerationChangee) {
        d.exonere = exonereChoisi_;
    }
    if (exonereChoisi_ && (motifChange || exonerationChangee)) {
        d.motifExoneration = motifChoisi_;
    }
    if (exonereChoisi_ && (justificationChangee || motifChange || exonerationChangee)) {
        // Given even when empty: the body then sends null, which clears the old text on the server.
        d.motifExonerationTexte = justification;
    }
    d.confirmeeParUtilisateur = confirme;
    return d;
}

void EditeurQualificationSheet::send(bool confirme) {
    if (enCorrection()) {
        submitCorrection(confirme);
        return;
    }
    const EditeurLigneQualificationInput d = delta(confirme);
    if (const std::optional<QString> message = d.valider()) {
        erreur_->setText(*message);
        erreur_->show();
        return;
    }
    closeTavikModal(this, d);
}

std::optional<EditeurMecanismeTva> EditeurQualificationSheet::mecanismeRetenu() const {
    return retraitMecanisme_ ? std::nullopt : mecanismeChoisi_;
}

void EditeurQualificationSheet::buildCorrectionSection(QWidget* corps, QVBoxLayout* colonne) {
    const auto apresChangement = [this] {
        erreur_->hide();
        majVue();
    };
    blocAutoliquide_ = new QWidget(corps);
    blocAutoliquide_->setObjectName(u"editeurQualifAutoliquide"_s);
    auto* autoliquide = new QVBoxLayout(blocAutoliquide_);
    autoliquide->setContentsMargins(0, 0, 0, 0);
    autoliquide->setSpacing(space::s10);
    autoliquide->addWidget(new EditeurEncadre(
        EditeurTon::info, KitIcon::infoCircle, u"Traitement autoliquidé"_s,
        u"La facture ne porte pas de TVA française : c’est Tavik qui s’auto-liquide. Le taux et la TVA sont "
        "donc un TRAITEMENT, pas une donnée du document — c’est le cas d’une facture étrangère saisie à 0 € "
        "qui devait porter 20 % auto-liquidés."_s,
        blocAutoliquide_));
    regime_ = new EditeurSelecteur(u"Régime de la ligne"_s,
                                   u"Cohérent avec le mécanisme : autoliquidé ⇒ « Autoliquidée »."_s,
                                   blocAutoliquide_);
    regime_->liste()->setObjectName(u"editeurQualifRegime"_s);
    QList<std::pair<QString, QVariant>> regimes;
    for (EditeurRegimeLigneTva r : editeurMembres<EditeurRegimeLigneTva>()) {
        regimes.append({editeurLibelle(r), editeurWire(r)});
    }
    regime_->setEntrees(regimes, editeurWire(ligne_.regime));
    connect(regime_, &EditeurSelecteur::choisie, this, [this, apresChangement](const QVariant& v) {
        if (const auto r = editeurDepuisWire<EditeurRegimeLigneTva>(v.toString())) {
            regimeChoisi_ = r;
        }
        apresChangement();
    });
    autoliquide->addWidget(regime_);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(space::s12);
    taux_ = new KitTextField(editeurFieldConfig({.label = u"Taux auto-liquidé (%)"_s}), blocAutoliquide_);
    taux_->setObjectName(u"editeurQualifTaux"_s);
    taux_->setText(texteDecimalVirgule(ligne_.taux));
    tva_ = new KitTextField(editeurFieldConfig({.label = u"TVA auto-liquidée (€)"_s}), blocAutoliquide_);
    tva_->setObjectName(u"editeurQualifTva"_s);
    tva_->setText(texteDecimalVirgule(ligne_.montantTva));
    for (KitTextField* champ : {taux_, tva_}) {
        champ->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        champ->onChanged([apresChangement](const QString&) { apresChangement(); });
        rangee->addWidget(champ, 1, Qt::AlignTop);
    }
    autoliquide->addLayout(rangee);
    autoliquide->addWidget(
        texteEditeur(u"La base HT n’est pas ici : c’est une donnée du document, elle se corrige "
                     "par « Corriger la transcription »."_s,
                     EditeurStyleTexte::petit, blocAutoliquide_, true));
    colonne->addWidget(blocAutoliquide_);

    auto* france = new SettingsSwitchRow(
        u"Prestation taxable en France (drapeau de la pièce)"_s,
        u"Le moteur lit ce drapeau AVANT les lignes : une pièce migrée « exonérée » ignore ses lignes tant "
        "qu’il est faux. Le remettre à vrai est tracé dans la même correction."_s,
        corps);
    serviceFrance_ = france->toggle();
    serviceFrance_->setObjectName(u"editeurQualifServiceFrance"_s);
    serviceFrance_->setChecked(contexte_->serviceTaxableEnFrance.value_or(true));
    connect(serviceFrance_, &QAbstractButton::toggled, this, apresChangement);
    colonne->addWidget(france);
    if (contexte_->immobilisationEstUnService) {
        auto* immobilisation = new SettingsSwitchRow(
            u"Immobilisation INCORPORELLE (assimilée à un service)"_s,
            u"Corporelle (un bien) ou incorporelle (un service) : c’est ce choix qui décide de la règle "
            "d’exigibilité — livraison pour un bien, paiement pour un service. C’est un traitement, pas une "
            "donnée du document."_s,
            corps);
        immobilisation_ = immobilisation->toggle();
        immobilisation_->setObjectName(u"editeurQualifImmobilisation"_s);
        immobilisation_->setChecked(*contexte_->immobilisationEstUnService);
        connect(immobilisation_, &QAbstractButton::toggled, this, apresChangement);
        colonne->addWidget(immobilisation);
    }

    colonne->addWidget(texteEditeur(u"Motif et base juridique"_s, EditeurStyleTexte::grasCorps, corps));
    motifCorrection_ = new KitTextField(
        editeurReasonFieldConfig(
            u"Motif de la correction (obligatoire)"_s,
            u"Pourquoi vous corrigez — c’est ce qu’un contrôle lira six ans plus tard. Ex. « mauvaise "
            "qualification initiale : prestation étrangère saisie en achat France »."_s),
        corps);
    motifCorrection_->setObjectName(u"editeurQualifMotifCorrection"_s);
    motifCorrection_->onChanged([this, apresChangement](const QString&) {
        motifCorrection_->setError(std::nullopt);
        apresChangement();
    });
    colonne->addWidget(motifCorrection_);
    baseJuridique_ = new EditeurSelecteurBaseJuridique(
        referentiel_,
        {.aide = u"Choisie parmi les références servies par le serveur — une clé, résolue en libellé daté."_s,
         .indisponible =
             u"La table des références légales n’est pas servie par le serveur : la base juridique de cette "
             "correction restera vide. Elle n’est pas recopiée dans l’application — un article écrit dans "
             "l’écran serait périmé à la prochaine recodification."_s,
         .icone = KitIcon::warningTriangle},
        corps);
    connect(baseJuridique_, &EditeurSelecteurBaseJuridique::choisie, this, apresChangement);
    colonne->addWidget(baseJuridique_);
}

EditeurCorrectionQualificationInput EditeurQualificationSheet::correction(bool confirme) const {
    const EditeurLigneQualificationInput d = delta(confirme);
    EditeurCorrectionQualificationInput c;
    c.motif = motifCorrection_ ? motifCorrection_->text() : QString();
    c.baseJuridique = baseJuridique_ ? baseJuridique_->cle() : std::nullopt;
    c.ligneId = ligne_.id;
    c.mecanismeTva = d.mecanisme;
    c.retirerMecanismeTva = d.retirerMecanisme;
    c.categorieService = d.categorieService;
    c.retirerCategorieService = d.retirerCategorie;
    c.exonere = d.exonere;
    c.motifExoneration = d.motifExoneration;
    c.motifExonerationTexte = d.motifExonerationTexte;
    c.confirmeeParUtilisateur = d.confirmeeParUtilisateur;
    if (!contexte_) {
        return c;
    }
    // Regime, rate and VAT are a treatment only under reverse charge; elsewhere they are facts of the
    // document and never sent from here.
    const std::optional<EditeurMecanismeTva> retenu = mecanismeRetenu();
    if (retenu && estMecanismeAutoliquide(*retenu)) {
        c.taux = decimalSiDifferent(taux_->text(), ligne_.taux);
        c.montantTva = decimalSiDifferent(tva_->text(), ligne_.montantTva);
        if (regimeChoisi_ && regimeChoisi_ != ligne_.regime) {
            c.regime = regimeChoisi_;
        }
    }
    if (serviceFrance_->isChecked() != contexte_->serviceTaxableEnFrance.value_or(true)) {
        c.serviceTaxableEnFrance = serviceFrance_->isChecked();
    }
    if (immobilisation_ && immobilisation_->isChecked() != *contexte_->immobilisationEstUnService) {
        c.immobilisationEstUnService = immobilisation_->isChecked();
    }
    return c;
}

void EditeurQualificationSheet::setEnCours(bool enCours) {
    enCours_ = enCours;
    footer_->setSubmitting(enCours);
    for (QWidget* w : findChildren<KitDropDown*>()) {
        w->setEnabled(!enCours);
    }
    for (QWidget* w : {static_cast<QWidget*>(exonere_), static_cast<QWidget*>(serviceFrance_),
                       static_cast<QWidget*>(immobilisation_), static_cast<QWidget*>(justification_),
                       taux_->edit(), tva_->edit(), motifCorrection_->edit()}) {
        if (w) {
            w->setEnabled(!enCours);
        }
    }
    if (!enCours) {
        // The exemption switch follows its own rule: never newly declared without a served motive.
        exonere_->setEnabled(motifsDisponibles() || ligne_.exonere);
    }
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!enCours);
    }
    majVue();
}

void EditeurQualificationSheet::submitCorrection(bool confirme) {
    if (enCours_) {
        return;
    }
    const EditeurCorrectionQualificationInput c = correction(confirme);
    const bool motifManquant = c.motif.trimmed().isEmpty();
    const std::optional<QString> refus = c.valider(mecanismeRetenu());
    motifCorrection_->setError(
        motifManquant ? std::optional<QString>(u"Le motif est obligatoire : dites pourquoi vous corrigez."_s)
                      : std::nullopt);
    if (!motifManquant && refus) {
        erreur_->setText(*refus);
        erreur_->show();
    } else {
        erreur_->hide();
    }
    // The first error in view, where the column scrolls: the button pressed is far below it.
    if (motifManquant) {
        motifCorrection_->edit()->setFocus(Qt::OtherFocusReason);
        bringIntoView(motifCorrection_);
    } else if (refus) {
        bringIntoView(erreur_);
    }
    if (motifManquant || refus) {
        return;
    }
    setEnCours(true);
    launch(this, [this, c]() -> QCoro::Task<> {
        const QPointer<EditeurQualificationSheet> vivant(this);
        try {
            auto envoi = contexte_->corriger(c);
            EditeurCorrectionResultat resultat = co_await envoi;
            if (vivant) {
                closeTavikModal(this, std::move(resultat));
            }
        } catch (const std::exception& erreur) {
            // the refused motive under its field, the sentence in the sheet's note
            qCWarning(lcTavik).noquote() << "Échec d’une correction de qualification :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnCours(false);
            const QMap<QString, QString> champs = champsInvalidesEditeur(erreur);
            showFieldErrors({{u"motif"_s, motifCorrection_}}, champs);
            erreur_->setText(messageErreurEditeur(erreur, u"La correction n’a pas pu être enregistrée."_s));
            erreur_->show();
        }
    });
}

QSize EditeurQualificationSheet::sizeHint() const {
    return {QWidget::sizeHint().width(), hauteurDansFenetre(this, QWidget::sizeHint().height())};
}

int EditeurQualificationSheet::heightForWidth(int largeur) const {
    return hauteurDansFenetre(this, QWidget::heightForWidth(largeur));
}

void EditeurQualificationSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
