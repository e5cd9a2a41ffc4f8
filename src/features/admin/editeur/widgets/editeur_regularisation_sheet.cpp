#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/utils/editeur_periodes_regles.h"
#include "features/admin/editeur/utils/editeur_regularisation_champs.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/forms/kit_form.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include "shared/widgets/kit_drop_down.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kCompteurTexteRegularisation = 4800;

using ClesRegul = EditeurRegularisationDemande::Cles;

QString cleRegul(std::string_view c) {
    return editeurCle(c);
}

const QString kServeurExigeCeChamp = u"Le serveur exige ce champ pour ce type de rattrapage."_s;
const QString kChampRefuseParLeServeur = u"Champ refusé par le serveur."_s;

QString explicationTypeRegularisation(const std::optional<EditeurTypeRegularisation>& type) {
    if (!type) {
        return u"Aucune voie n’est retenue par défaut : Tavik présente les voies possibles et leur source, "
               "vous tranchez."_s;
    }
    if (*type == EditeurTypeRegularisation::autoliquidationOmise) {
        return u"L’opération est REJOUÉE telle qu’elle aurait dû figurer : base au cadre A, TVA brute au "
               "taux, déduction en 19/20 — trois lignes, pas une. L’exigibilité d’origine ne bouge pas."_s;
    }
    return editeurDescription(*type);
}

std::optional<QString> nonVide(const QString& texte) {
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

}  // namespace

EditeurRegularisationSheet::EditeurRegularisationSheet(Scope scope, EditeurRegularisationOuverture ouverture,
                                                       QWidget* parent)
    : QWidget(parent), scope_(std::move(scope)), ouverture_(std::move(ouverture)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurRegularisationSheet"_s);
    setMaximumWidth(kLargeurMax);

    // Opening: the type, the amounts offered, then the catch-up period.
    if (!modeCorrection()) {
        type_ = ouverture_.typeInitial.value_or(EditeurTypeRegularisation::omissionTvaDeductible);
    }
    const QList<EditeurPeriodeTva> offertes = candidates();
    for (const EditeurPeriodeTva& p : offertes) {
        if (ouverture_.periodeRattrapageId && p.id == *ouverture_.periodeRattrapageId) {
            periodeRattrapage_ = p.id;
            break;
        }
    }
    if (!periodeRattrapage_ && !offertes.isEmpty()) {
        periodeRattrapage_ = offertes.first().id;
    }
    form_ = new KitForm(champsRegularisation([this] { return type_; }), this);
    form_->setText(cleRegul(ClesRegul::type), type_ ? editeurWire(*type_) : QString());
    form_->setText(cleRegul(ClesRegul::periodeRattrapageId), periodeRattrapage_.value_or(QString()));
    form_->setText(cleRegul(ClesRegul::coefficientDeductionOrigine), u"1"_s);
    if (ouverture_.montantInitial) {
        form_->setText(cleRegul(ClesRegul::montant), formaterMontantEur(ouverture_.montantInitial, false));
    }
    if (ouverture_.baseHtInitiale) {
        form_->setText(cleRegul(ClesRegul::baseHtOrigine),
                       formaterMontantEur(ouverture_.baseHtInitiale, false));
    }

    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps_);
    QWidget* corps = corps_;

    colonne->addWidget(texteEditeur(u"Ouvrir une régularisation"_s, EditeurStyleTexte::titre, corps));
    colonne->addWidget(
        texteEditeur(u"Le rattrapage est porté par une période ultérieure, en inscription "
                     "distincte. La période d’origine n’est ni recalculée ni modifiée."_s,
                     EditeurStyleTexte::corps, corps, true));
    if (ouverture_.periodeOrigine) {
        colonne->addWidget(blocOrigine(corps));
    }
    if (modeCorrection()) {
        colonne->addWidget(voiesPresentees(corps));
    }

    // Type.
    typeListe_ = new EditeurSelecteur(u"Nature du rattrapage"_s, std::nullopt, corps);
    typeListe_->setObjectName(u"editeurRegulType"_s);
    {
        const QList<EditeurTypeRegularisation> admis =
            modeCorrection() ? ouverture_.correction->typesAdmis() : QList<EditeurTypeRegularisation>();
        QList<std::pair<QString, QVariant>> entrees;
        for (EditeurTypeRegularisation t : editeurMembres<EditeurTypeRegularisation>()) {
            entrees.append({editeurLibelle(t) + (admis.contains(t) ? u" · voie présentée"_s : QString()),
                            static_cast<int>(t)});
        }
        typeListe_->setEntrees(entrees, type_ ? QVariant(static_cast<int>(*type_)) : QVariant());
        if (!type_) {
            typeListe_->liste()->setPlaceholderText(u"À choisir"_s);
            typeListe_->liste()->setCurrentIndex(-1);
        }
    }
    connect(typeListe_, &EditeurSelecteur::choisie, this, &EditeurRegularisationSheet::chooseType);
    form_->attach(cleRegul(ClesRegul::type),
                  {.anchor = typeListe_,
                   .showError = [this](const std::optional<QString>& m) { typeListe_->setError(m); }});
    colonne->addWidget(typeListe_);
    indicationType_ = texteEditeur(u"À choisir — aucune voie n’est retenue par défaut"_s,
                                   EditeurStyleTexte::petit, corps, false, EditeurTon::avertissement);
    indicationType_->setObjectName(u"editeurRegulIndicationType"_s);
    colonne->addWidget(indicationType_);
    explicationType_ = texteEditeur(QString(), EditeurStyleTexte::petit, corps, true);
    explicationType_->setObjectName(u"editeurRegulExplication"_s);
    colonne->addWidget(explicationType_);
    cadreObligatoire_ = texteEditeur(
        u"Cette ligne impose de remplir le cadre réservé à la correspondance de "
        "la CA3 : Tavik en génère le texte à partir de la nature de l’erreur."_s,
        EditeurStyleTexte::petit, corps, true);
    colonne->addWidget(cadreObligatoire_);

    // Catch-up period.
    if (offertes.isEmpty()) {
        auto* aucune = texteEditeur(
            u"Aucune période ouverte et postérieure n’existe encore : créez la période "
            "suivante avant d’ouvrir le rattrapage."_s,
            EditeurStyleTexte::corps, corps, false, EditeurTon::avertissement);
        aucune->setObjectName(u"editeurRegulAucunePeriode"_s);
        colonne->addWidget(aucune);
    } else {
        periode_ = new EditeurSelecteur(u"Période de rattrapage"_s, std::nullopt, corps);
        periode_->setObjectName(u"editeurRegulPeriode"_s);
        QList<std::pair<QString, QVariant>> entrees;
        for (const EditeurPeriodeTva& p : offertes) {
            entrees.append({p.libelle + u" — "_s + editeurLibelle(p.statut), p.id});
        }
        periode_->setEntrees(entrees, periodeRattrapage_.value_or(QString()));
        connect(periode_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
            periodeRattrapage_ = valeur.toString();
            form_->choose(cleRegul(ClesRegul::periodeRattrapageId), *periodeRattrapage_);
        });
        form_->attach(cleRegul(ClesRegul::periodeRattrapageId),
                      {.anchor = periode_,
                       .showError = [this](const std::optional<QString>& m) { periode_->setError(m); }});
        colonne->addWidget(periode_);
    }

    operation_ = blocOperationRejouee(corps);
    colonne->addWidget(operation_);

    // Amount.
    KitTextField* montant = form_->make(cleRegul(ClesRegul::montant), corps, editeurFieldConfig({}));
    montant->setObjectName(u"editeurRegulMontant"_s);
    colonne->addWidget(montant);
    proposer_ = boutonEditeur(corps, u"Proposer la TVA depuis la base et le taux"_s, ButtonKind::text,
                              KitIcon::calculator, u"editeurRegulProposer"_s, [this] { proposerTva(); });
    colonne->addWidget(proposer_, 0, Qt::AlignLeft);

    // Texts.
    for (const auto& [c, nom] : {std::pair{ClesRegul::natureErreur, u"editeurRegulNatureErreur"_s},
                                 std::pair{ClesRegul::notes, u"editeurRegulNotes"_s}}) {
        KitTextField* champ = form_->make(cleRegul(c), corps,
                                          editeurFieldConfig({.counterFrom = kCompteurTexteRegularisation}));
        champ->setObjectName(nom);
        colonne->addWidget(champ);
    }

    auto* bandeau = new EditeurBandeauErreur(corps);
    bandeau->setObjectName(u"editeurRegulErreur"_s);
    erreurBoite_ = bandeau;
    erreur_ = bandeau->message();
    erreurBoite_->hide();
    colonne->addWidget(erreurBoite_);

    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Ouvrir la régularisation"_s;
    if (!offertes.isEmpty()) {
        pied.onPrimary = [this] { enregistrer(); };
    }
    pied.onCancel = [this] { closeTavikModal(this); };
    QVBoxLayout* piedFixe = piedFixeSheet(this, 20);
    footer_ = new TavikSheetFooter(pied, piedFixe->parentWidget());
    piedFixe->addWidget(footer_);
    majType();
}

KitTextField* EditeurRegularisationSheet::champMontant() const {
    return form_->field(cleRegul(ClesRegul::montant));
}

KitTextField* EditeurRegularisationSheet::champNatureErreur() const {
    return form_->field(cleRegul(ClesRegul::natureErreur));
}

KitTextField* EditeurRegularisationSheet::champNotes() const {
    return form_->field(cleRegul(ClesRegul::notes));
}

KitTextField* EditeurRegularisationSheet::champBase() const {
    return form_->field(cleRegul(ClesRegul::baseHtOrigine));
}

KitTextField* EditeurRegularisationSheet::champTaux() const {
    return form_->field(cleRegul(ClesRegul::tauxOrigine));
}

KitTextField* EditeurRegularisationSheet::champCoefficient() const {
    return form_->field(cleRegul(ClesRegul::coefficientDeductionOrigine));
}

QList<EditeurPeriodeTva> EditeurRegularisationSheet::candidates() const {
    return candidatsRattrapage(ouverture_.periodes, ouverture_.periodeOrigine);
}

QWidget* EditeurRegularisationSheet::blocOrigine(QWidget* parent) {
    const EditeurPeriodeTva& origine = *ouverture_.periodeOrigine;
    auto* boite = new EditeurEncadre(
        EditeurTon::neutre, std::nullopt, u"Période d’origine : "_s + origine.libelle,
        formaterBornesPeriode(origine.dateDebut, origine.dateFin) + u" — inchangée."_s, parent);
    boite->setObjectName(u"editeurRegulOrigine"_s);
    if (const std::optional<QDate>& exigibilite = ouverture_.dateExigibiliteOrigine) {
        boite->colonne()->addWidget(
            texteEditeur(u"Exigibilité d’origine : "_s + exigibilite->toString(u"dd/MM/yyyy"_s),
                         EditeurStyleTexte::petit, boite));
        const QDateTime maintenant = scope_.read(clockProvider)->now();
        auto* peremption = texteEditeur(
            libellePeremption(butoirRecuperationDepuis(*exigibilite), maintenant).value_or(QString()),
            EditeurStyleTexte::petit, boite, true);
        peremption->setObjectName(u"editeurRegulPeremption"_s);
        boite->colonne()->addWidget(peremption);
    }
    return boite;
}

QString EditeurRegularisationSheet::texteVoies() const {
    const EditeurRegularisationCorrection& correction = *ouverture_.correction;
    if (correction.classification && !correction.classification->voies.isEmpty()) {
        return u"Tavik présente ces voies et leur source. Il n’en retient aucune : le choix du rattrapage "
               u"vous "
               "appartient."_s;
    }
    if (correction.voiesNonRejouees()) {
        return u"Le serveur AVAIT présenté des voies pour ce delta au moment de la correction ; elles ne "
               u"sont "
               "pas rejouées sur cette reprise. Le type que vous retenez sera confronté à ces voies à "
               "l’envoi "
               "— Tavik n’en retient toujours aucune à votre place."_s;
    }
    const QString statut = correction.classification ? correction.classification->statut
                                                     : correction.classificationStatut.value_or(QString());
    if (statut == u"REGULARISATION_A_DETERMINER") {
        return u"Le serveur ne présente aucune voie pour ce delta : la régularisation reste à déterminer. "
               "Tavik affiche les éléments, il ne tranche pas à votre place."_s;
    }
    if (statut == u"AUCUN_ECART_CALCULE") {
        return u"Aucun écart n’a été calculé sur les lignes de la déclaration d’origine : aucune voie n’est "
               "présentée. Tavik affiche les éléments, il ne tranche pas à votre place."_s;
    }
    return u"Les voies présentées pour cette correction ne sont pas connues sur ce chemin : Tavik ne les "
           "invente pas. Le type que vous retenez sera vérifié par le serveur à l’envoi."_s;
}

QWidget* EditeurRegularisationSheet::voiesPresentees(QWidget* parent) {
    const EditeurRegularisationCorrection& correction = *ouverture_.correction;
    const AppColors& c = colors(parent);
    const QList<EditeurVoieDoctrinale> voies =
        correction.classification ? correction.classification->voies : QList<EditeurVoieDoctrinale>();
    const QString titre = !voies.isEmpty()
                              ? u"Voies présentées — "_s + correction.classification->libelle
                              : u"Ce que la correction a classé — "_s + correction.libelleTypeErreur();
    auto* boite = new EditeurEncadre(EditeurTon::neutre, std::nullopt, titre, texteVoies(), parent);
    boite->setObjectName(u"editeurRegulVoies"_s);
    if (voies.isEmpty()) {
        const QString statut = correction.classification
                                   ? correction.classification->statut
                                   : correction.classificationStatut.value_or(QString());
        auto* puces = new QWidget(boite);
        auto* flux = new FlowLayout(puces, 6, 6);
        flux->setContentsMargins(0, 0, 0, 0);
        if (correction.typeErreur || correction.classification) {
            flux->addWidget(new admin::AdminStatusChip(correction.libelleTypeErreur(), c.warning, puces));
        }
        if (!statut.isEmpty()) {
            flux->addWidget(new admin::AdminStatusChip(
                libelleStatutClassification(statut),
                correction.voiesNonRejouees() ? std::optional<QColor>(c.textTertiary) : std::nullopt, puces));
        }
        if (correction.periodeOrigineLibelle) {
            flux->addWidget(new admin::AdminStatusChip(
                u"Déclaration d’origine "_s + *correction.periodeOrigineLibelle, std::nullopt, puces));
        }
        boite->colonne()->addWidget(puces);
    }
    if (!correction.correctionId) {
        auto* nonLiee = texteEditeur(
            u"Cette régularisation ne sera pas liée à l’entrée du journal : une "
            "correction ne lie qu’une régularisation, et celle-ci en porte déjà une. "
            "Elle nomme sa propre déclaration d’origine et vaut pour elle seule."_s,
            EditeurStyleTexte::petit, boite, false, EditeurTon::avertissement);
        nonLiee->setObjectName(u"editeurRegulNonLiee"_s);
        boite->colonne()->addWidget(nonLiee);
    }
    for (const EditeurVoieDoctrinale& voie : voies) {
        auto* ligne = new QWidget(boite);
        auto* rangee = new QHBoxLayout(ligne);
        rangee->setContentsMargins(0, space::s4, 0, 0);
        rangee->setSpacing(space::s8);
        auto* icone = new QLabel(ligne);
        icone->setPixmap(kitIconPixmap(KitIcon::menuBook, 18, c.textSecondary));
        rangee->addWidget(icone, 0, Qt::AlignTop);
        auto* textes = new QVBoxLayout;
        textes->setSpacing(space::s2);
        textes->addWidget(texteEditeur(voie.libelle, EditeurStyleTexte::grasCorps, ligne));
        if (voie.referenceLegale && !voie.referenceLegale->trimmed().isEmpty()) {
            textes->addWidget(texteEditeur(*voie.referenceLegale, EditeurStyleTexte::petit, ligne, true));
        }
        if (voie.conditions && !voie.conditions->trimmed().isEmpty()) {
            textes->addWidget(texteEditeur(*voie.conditions, EditeurStyleTexte::petit, ligne, true));
        }
        if (voie.codeLigneCa3) {
            textes->addWidget(texteEditeur(u"Ligne servie : "_s + *voie.codeLigneCa3,
                                           EditeurStyleTexte::petit, ligne, true));
        }
        if (voie.horsLogiciel) {
            textes->addWidget(texteEditeur(u"Se dépose hors de Tavik (espace professionnel)."_s,
                                           EditeurStyleTexte::petit, ligne, false,
                                           EditeurTon::avertissement));
        }
        rangee->addLayout(textes, 1);
        boite->colonne()->addWidget(ligne);
    }
    if (correction.classification) {
        if (const std::optional<EditeurInformationSeuil> seuil =
                correction.classification->seuilAffichable()) {
            boite->colonne()->addWidget(texteEditeur(seuil->texte, EditeurStyleTexte::petit, boite));
            if (!seuil->referenceLegale.trimmed().isEmpty()) {
                boite->colonne()->addWidget(
                    texteEditeur(seuil->referenceLegale, EditeurStyleTexte::petit, boite, true));
            }
        }
    }
    return boite;
}

QWidget* EditeurRegularisationSheet::blocOperationRejouee(QWidget* parent) {
    auto* boite = new EditeurEncadre(
        EditeurTon::neutre, std::nullopt, u"L’opération oubliée, rejouée"_s,
        u"La déclaration doit indiquer DISTINCTEMENT les éléments de l’opération auto-liquidée : c’est cette "
        "mention qui vaut justificatif de la déduction, et c’est le caractère spontané du rattrapage qui "
        "écarte l’amende. L’exigibilité d’origine, elle, ne bouge pas."_s,
        parent);
    boite->setObjectName(u"editeurRegulOperation"_s);

    mecanisme_ = new EditeurSelecteur(u"Mécanisme de l’opération oubliée"_s, std::nullopt, boite);
    mecanisme_->setObjectName(u"editeurRegulMecanisme"_s);
    QList<std::pair<QString, QVariant>> mecanismes;
    for (EditeurMecanismeTva m : editeurMecanismesAutoliquides()) {
        mecanismes.append({editeurLibelle(m), static_cast<int>(m)});
    }
    mecanisme_->setEntrees(mecanismes, QVariant());
    mecanisme_->liste()->setPlaceholderText(u"Choisir le mécanisme"_s);
    mecanisme_->liste()->setCurrentIndex(-1);
    form_->attach(cleRegul(ClesRegul::mecanismeOrigine),
                  {.anchor = mecanisme_,
                   .showError = [this](const std::optional<QString>& m) { mecanisme_->setError(m); }});
    boite->colonne()->addWidget(mecanisme_);
    explicationMecanisme_ = texteEditeur(QString(), EditeurStyleTexte::petit, boite, true);
    explicationMecanisme_->hide();
    boite->colonne()->addWidget(explicationMecanisme_);
    connect(mecanisme_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        mecanismeOrigine_ = static_cast<EditeurMecanismeTva>(valeur.toInt());
        form_->choose(cleRegul(ClesRegul::mecanismeOrigine), editeurWire(*mecanismeOrigine_));
        explicationMecanisme_->setText(editeurDescription(*mecanismeOrigine_));
        explicationMecanisme_->show();
    });

    auto* rangeeBase = new QHBoxLayout;
    rangeeBase->setSpacing(space::s10);
    KitTextField* base = form_->make(cleRegul(ClesRegul::baseHtOrigine), boite, editeurFieldConfig({}));
    base->setObjectName(u"editeurRegulBase"_s);
    KitTextField* taux = form_->make(cleRegul(ClesRegul::tauxOrigine), boite, editeurFieldConfig({}));
    taux->setObjectName(u"editeurRegulTaux"_s);
    rangeeBase->addWidget(base, 2, Qt::AlignTop);
    rangeeBase->addWidget(taux, 1, Qt::AlignTop);
    boite->colonne()->addLayout(rangeeBase);

    auto* rangeeNature = new QHBoxLayout;
    rangeeNature->setSpacing(space::s10);
    nature_ = new EditeurSelecteur(u"Nature"_s, u"Décide de la ligne 19 ou 20."_s, boite);
    nature_->setObjectName(u"editeurRegulNature"_s);
    QList<std::pair<QString, QVariant>> natures;
    for (EditeurNatureAchat n : editeurMembres<EditeurNatureAchat>()) {
        natures.append({editeurLibelle(n), static_cast<int>(n)});
    }
    nature_->setEntrees(natures, static_cast<int>(natureOrigine_));
    connect(nature_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        natureOrigine_ = static_cast<EditeurNatureAchat>(valeur.toInt());
    });
    KitTextField* coefficient =
        form_->make(cleRegul(ClesRegul::coefficientDeductionOrigine), boite, editeurFieldConfig({}));
    coefficient->setObjectName(u"editeurRegulCoefficient"_s);
    rangeeNature->addWidget(nature_, 1, Qt::AlignTop);
    rangeeNature->addWidget(coefficient, 1, Qt::AlignTop);
    boite->colonne()->addLayout(rangeeNature);
    return boite;
}

void EditeurRegularisationSheet::chooseType(const QVariant& valeur) {
    type_ = static_cast<EditeurTypeRegularisation>(valeur.toInt());
    form_->choose(cleRegul(ClesRegul::type), editeurWire(*type_));
    // The type decides what the amount and the replayed operation are: their messages were about
    // the type left, and go with it. Those of the nature of the error and of the period stay.
    FormFieldErrors restantes = form_->errors();
    for (const QString& c : QStringList{cleRegul(ClesRegul::montant)} + clesOperationRejouee()) {
        restantes.remove(c);
    }
    form_->showErrors(restantes, KitForm::Reveal::nothing);
    erreurBoite_->hide();
    majType();
}

void EditeurRegularisationSheet::majType() {
    const bool rejoue = rejoueLOperation();
    explicationType_->setText(explicationTypeRegularisation(type_));
    indicationType_->setVisible(modeCorrection() && !type_);
    cadreObligatoire_->setVisible(type_ && *type_ != EditeurTypeRegularisation::omissionTvaDeductible);
    operation_->setVisible(rejoue);
    proposer_->setVisible(rejoue);
    for (const QString& c : clesOperationRejouee()) {
        form_->setLeftOut(c, !rejoue);
    }
    KitTextField* montant = champMontant();
    if (rejoue) {
        montant->setCaption(u"TVA brute de l’opération oubliée (€)"_s);
        montant->setHelp(
            u"Portée au taux ET déduite en 19/20 : sur une opération intégralement déductible, le "
            "rattrapage est neutre — c’est la MENTION qui est due."_s);
    } else {
        montant->setCaption(u"Montant de TVA à régulariser (€)"_s);
        montant->setHelp(QString());
    }
    const bool facultative = !type_ || *type_ == EditeurTypeRegularisation::omissionTvaDeductible;
    champNatureErreur()->setCaption(facultative ? u"Nature de l’erreur (facultatif)"_s
                                                : u"Nature de l’erreur (obligatoire)"_s);
}

void EditeurRegularisationSheet::proposerTva() {
    const std::optional<QString> base =
        normaliserSaisieMontant(form_->text(cleRegul(ClesRegul::baseHtOrigine)));
    const std::optional<QString> taux =
        normaliserSaisieMontant(form_->text(cleRegul(ClesRegul::tauxOrigine)));
    if (!base || !taux) {
        return;
    }
    if (const std::optional<QString> tva = tvaProposee(*base, *taux)) {
        // Asked for: the amount goes in as if typed.
        form_->choose(cleRegul(ClesRegul::montant), *tva);
    }
}

void EditeurRegularisationSheet::setOccupe(bool occupe) {
    occupe_ = occupe;
    typeListe_->setEnabled(!occupe);
    mecanisme_->setEnabled(!occupe);
    nature_->setEnabled(!occupe);
    for (KitTextField* champ : {champMontant(), champBase(), champTaux(), champCoefficient()}) {
        champ->setEnabled(!occupe);
    }
    proposer_->setEnabled(!occupe);
    footer_->setSubmitting(occupe);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!occupe);
    }
}

void EditeurRegularisationSheet::enregistrer() {
    if (occupe_) {
        return;
    }
    const OrderedFormFieldErrors erreurs = form_->check();
    form_->showErrors(erreurs);
    erreurBoite_->hide();
    if (!erreurs.isEmpty()) {
        return;
    }
    const auto nombre = [this](std::string_view c) {
        return normaliserSaisieMontant(form_->text(cleRegul(c)));
    };
    const std::optional<QString> montant = nombre(ClesRegul::montant);
    const std::optional<QString> base = nombre(ClesRegul::baseHtOrigine);
    const std::optional<QString> taux = nombre(ClesRegul::tauxOrigine);
    const std::optional<QString> coefficient = nombre(ClesRegul::coefficientDeductionOrigine);
    const QString natureErreur = form_->text(cleRegul(ClesRegul::natureErreur)).trimmed();
    const QString notes = form_->text(cleRegul(ClesRegul::notes)).trimmed();
    const bool rejoue = rejoueLOperation();

    EditeurRegularisationDemande demande;
    demande.type = *type_;
    demande.montant = montant.value_or(QString());
    demande.periodeRattrapageId = *periodeRattrapage_;
    if (ouverture_.periodeOrigine) {
        demande.periodeOrigineId = ouverture_.periodeOrigine->id;
    }
    demande.achatId = ouverture_.achatId;
    demande.dateExigibiliteOrigine = ouverture_.dateExigibiliteOrigine;
    demande.natureErreur = nonVide(natureErreur);
    demande.notes = nonVide(notes);
    if (modeCorrection()) {
        demande.correctionId = ouverture_.correction->correctionId;
    }
    if (rejoue) {
        demande.baseHtOrigine = base;
        demande.tauxOrigine = taux;
        demande.coefficientDeductionOrigine = coefficient;
        demande.mecanismeOrigine = mecanismeOrigine_;
        demande.natureOrigine = natureOrigine_;
    }
    setOccupe(true);
    launch(this, [this, demande]() -> QCoro::Task<> {
        const QPointer<EditeurRegularisationSheet> vivant(this);
        try {
            const std::shared_ptr<EditeurRegularisationsApi> api =
                scope_.read(editeurRegularisationsApiProvider);
            auto creation = api->creer(demande);
            EditeurRegularisation creee = co_await creation;
            if (vivant) {
                closeTavikModal(this, std::move(creee));
            }
        } catch (const std::exception& erreur) {
            // the refused fields under the form, those the operation lacks too, the sentence in the banner
            qCWarning(lcTavik).noquote()
                << "Échec de création d’une régularisation éditeur :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            FormFieldErrors champs = champsInvalidesEditeur(erreur);
            setOccupe(false);
            if (!champs.contains(cleRegul(ClesRegul::type)) && estTypeHorsVoies(erreur)) {
                champs.insert(
                    cleRegul(ClesRegul::type),
                    messageErreurEditeur(
                        erreur, u"Ce type ne figure pas dans les voies présentées pour cette correction."_s));
            }
            // The replayed operation's fields the server asked for or refused without a message of
            // their own.
            const QStringList operation = champsOperationRattrapee(erreur);
            for (const auto& [c, texte] :
                 {std::pair{ClesRegul::mecanismeOrigine, kServeurExigeCeChamp},
                  std::pair{ClesRegul::baseHtOrigine, kServeurExigeCeChamp},
                  std::pair{ClesRegul::tauxOrigine, kChampRefuseParLeServeur},
                  std::pair{ClesRegul::coefficientDeductionOrigine, kChampRefuseParLeServeur}}) {
                if (!champs.contains(cleRegul(c)) && operation.contains(cleRegul(c))) {
                    champs.insert(cleRegul(c), texte);
                }
            }
            form_->showErrors(champs);
            static_cast<EditeurBandeauErreur*>(erreurBoite_)
                ->setMessage(messageErreurEditeur(erreur, u"Impossible d’ouvrir cette régularisation."_s));
            erreurBoite_->show();
        }
    });
}

QSize EditeurRegularisationSheet::sizeHint() const {
    return {kLargeurMax, hauteurDansFenetre(this, QWidget::sizeHint().height())};
}

int EditeurRegularisationSheet::heightForWidth(int largeur) const {
    const int hauteur = QWidget::heightForWidth(largeur);
    return hauteur < 0 ? hauteur : hauteurDansFenetre(this, hauteur);
}

void EditeurRegularisationSheet::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
