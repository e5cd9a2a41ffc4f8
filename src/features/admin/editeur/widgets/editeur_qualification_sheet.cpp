#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"

#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_qualification_affichage.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

QString texteSansBlancs(const std::optional<QString>& texte) {
    return texte ? texte->trimmed() : QString();
}

// Selects the entry of `valeur`; a stored value the list does not offer is added, shown raw.
void selectionnerValeur(QComboBox* liste, const std::optional<QString>& valeur) {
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

}  // namespace

EditeurQualificationSheet::EditeurQualificationSheet(
    int numero, EditeurAchatLigneTva ligne, std::optional<EditeurMecanismeTva> mecanismePiece,
    std::optional<EditeurReferentielQualification> referentiel, QWidget* parent)
    : QWidget(parent),
      numero_(numero),
      ligne_(std::move(ligne)),
      referentiel_(std::move(referentiel)),
      categorieChoisie_(ligne_.categorieServiceValeur),
      exonereChoisi_(ligne_.exonere),
      motifChoisi_(ligne_.motifExonerationValeur),
      mecanismeChoisi_(ligne_.mecanismeTva) {
    setObjectName(u"editeurQualificationSheet"_s);
    setMaximumWidth(kLargeurMax);
    const bool bloque = ligne_.bloqueLaDeclaration();
    auto* externe = new QVBoxLayout(this);
    externe->setContentsMargins(0, 0, 0, 0);
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    externe->addWidget(defilement);
    auto* corps = new QWidget(defilement);
    defilement->setWidget(corps);
    auto* colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(20, 20, 20, 16);
    colonne->setSpacing(10);
    const QString n = QString::number(numero_);
    colonne->addWidget(
        texteEditeur(bloque ? u"Trancher la ligne "_s + n : u"Qualification de la ligne "_s + n,
                     EditeurStyleTexte::titre, corps));
    colonne->addWidget(texteEditeur(
        bloque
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
        categorie_ = new QComboBox(corps);
        categorie_->setObjectName(u"editeurQualifCategorie"_s);
        categorie_->setAccessibleName(u"Catégorie de service"_s);
        categorie_->addItem(u"Non renseignée"_s, QVariant());
        for (const EditeurCategorieServiceOption& o : referentiel_->categoriesService) {
            categorie_->addItem(o.libelleAffiche(), o.valeur);
        }
        selectionnerValeur(categorie_, categorieChoisie_);
        colonne->addWidget(categorie_);
        colonne->addWidget(texteEditeur(
            u"La NATURE de la prestation, jamais le nom du vendeur : c’est elle qui décide de l’imposition."_s,
            EditeurStyleTexte::petit, corps, true));
        categorieDetail_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, true);
        colonne->addWidget(categorieDetail_);
        connect(categorie_, &QComboBox::activated, this, [this](int) {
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
        motif_ = new QComboBox(motifBoite_);
        motif_->setObjectName(u"editeurQualifMotif"_s);
        motif_->setAccessibleName(u"Motif d’exonération"_s);
        motif_->addItem(u"Choisir un motif"_s, QVariant());
        for (const EditeurMotifExonerationOption& o : referentiel_->motifsExoneration) {
            motif_->addItem(o.libelleAffiche(), o.valeur);
        }
        selectionnerValeur(motif_, motifChoisi_);
        m->addWidget(motif_);
        motifDetail_ = texteEditeur(QString(), EditeurStyleTexte::petit, motifBoite_, true);
        m->addWidget(motifDetail_);
        justificationBoite_ = new QWidget(motifBoite_);
        auto* j = new QVBoxLayout(justificationBoite_);
        j->setContentsMargins(0, 0, 0, 0);
        j->addWidget(
            texteEditeur(u"Justification écrite"_s, EditeurStyleTexte::petit, justificationBoite_, true));
        justification_ =
            new QPlainTextEdit(ligne_.motifExonerationTexte.value_or(QString()), justificationBoite_);
        justification_->setObjectName(u"editeurQualifJustification"_s);
        justification_->setAccessibleName(u"Justification écrite"_s);
        justification_->setFixedHeight(72);
        j->addWidget(justification_);
        j->addWidget(
            texteEditeur(u"Obligatoire : c’est la contrepartie d’une liste de motifs qui doit pouvoir "
                         "évoluer avec le droit."_s,
                         EditeurStyleTexte::petit, justificationBoite_, true));
        m->addWidget(justificationBoite_);
        colonne->addWidget(motifBoite_);
        connect(motif_, &QComboBox::activated, this, [this](int) {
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
    mecanisme_ = new QComboBox(corps);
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
    connect(mecanisme_, &QComboBox::activated, this, [this](int) {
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
    sansConfirmer_ = boutonEditeur(corps, u"Enregistrer sans confirmer"_s, ButtonKind::outlined, std::nullopt,
                                   u"editeurQualifSansConfirmer"_s, [this] { envoyer(false); });
    colonne->addWidget(sansConfirmer_);
    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Je confirme ce traitement"_s;
    pied.primaryIcon = KitIcon::gavel;
    pied.onPrimary = [this] { envoyer(true); };
    pied.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(pied, corps);
    colonne->addWidget(footer_);
    colonne->addWidget(
        texteEditeur(u"Confirmer, c’est décider : votre choix est tracé « confirmé par vous » et "
                     "horodaté. Enregistrer sans confirmer laisse le moteur requalifier la ligne avec "
                     "ce que vous venez de préciser — il tranchera lui-même si les règles y "
                     "suffisent."_s,
                     EditeurStyleTexte::petit, corps, true));
    // Long labels of the referential must not widen the sheet.
    for (QComboBox* liste : findChildren<QComboBox*>()) {
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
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
    const bool mecanismeRetenu = !retraitMecanisme_ && mecanismeChoisi_;
    mecanismeDetail_->setVisible(mecanismeRetenu);
    if (mecanismeRetenu) {
        mecanismeDetail_->setText(editeurDescription(*mecanismeChoisi_));
    }
    sansEffet_->setVisible(!ligne_.mecanismeTva && !mecanismeChoisi_);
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
        d.motifExonerationTexte =
            justification.isEmpty() ? std::nullopt : std::optional<QString>(justification);
    }
    d.confirmeeParUtilisateur = confirme;
    return d;
}

void EditeurQualificationSheet::envoyer(bool confirme) {
    const EditeurLigneQualificationInput d = delta(confirme);
    if (const std::optional<QString> message = d.valider()) {
        erreur_->setText(*message);
        erreur_->show();
        return;
    }
    closeTavikModal(this, d);
}

void EditeurQualificationSheet::paintEvent(QPaintEvent*) {
    peindreSurfaceFeuille(this);
}

}  // namespace tavik::editeur
