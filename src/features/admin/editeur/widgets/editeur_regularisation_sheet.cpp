#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_ca3_format.h"
#include "features/admin/editeur/utils/editeur_montants.h"
#include "features/admin/editeur/utils/editeur_periodes_regles.h"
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

constexpr int kLimiteTexteRegularisation = 5000;
constexpr int kCompteurTexteRegularisation = 4800;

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

std::optional<QString> entreeDe(const QMap<QString, QString>& champs, const QString& cle) {
    const auto it = champs.constFind(cle);
    return it == champs.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> nonVide(const QString& texte) {
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

// An absent value passes; a negative one or one above the maximum is refused; an unreadable one is
// left to the server.
std::optional<QString> validateRegularisationBorne(const std::optional<QString>& valeur,
                                                   const QString& maximum, const QString& unite) {
    if (!valeur) {
        return std::nullopt;
    }
    if (montantEstNegatif(valeur)) {
        return u"Cette valeur se saisit en positif."_s;
    }
    if (montantSuperieurA(*valeur, maximum)) {
        return u"La valeur maximale est "_s + maximum + unite + u"."_s;
    }
    return std::nullopt;
}

std::optional<QString> validateRegularisationBaseHt(const std::optional<QString>& base) {
    if (!base || montantEstNul(base)) {
        return u"Indiquez la base HT de l’opération oubliée : c’est elle qui repart au cadre A, et sans elle "
               "la déclaration ne mentionne pas l’opération auto-liquidée."_s;
    }
    if (montantEstNegatif(base)) {
        return u"La base HT se saisit en positif."_s;
    }
    return std::nullopt;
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
        connect(periode_, &EditeurSelecteur::choisie, this,
                [this](const QVariant& valeur) { periodeRattrapage_ = valeur.toString(); });
        colonne->addWidget(periode_);
    }

    operation_ = blocOperationRejouee(corps);
    colonne->addWidget(operation_);

    // Amount.
    montant_ = new KitTextField(editeurFieldConfig({.label = u"Montant de TVA à régulariser (€)"_s}), corps);
    montant_->setObjectName(u"editeurRegulMontant"_s);
    montant_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (ouverture_.montantInitial) {
        montant_->setText(formaterMontantEur(ouverture_.montantInitial, false));
    }
    colonne->addWidget(montant_);
    proposer_ = boutonEditeur(corps, u"Proposer la TVA depuis la base et le taux"_s, ButtonKind::text,
                              KitIcon::calculator, u"editeurRegulProposer"_s, [this] { proposerTva(); });
    colonne->addWidget(proposer_, 0, Qt::AlignLeft);

    // Texts.
    natureErreur_ = new KitTextField(editeurFieldConfig({.label = u"Nature de l’erreur (facultatif)"_s,
                                                         .maxLines = 2,
                                                         .maxLength = kLimiteTexteRegularisation,
                                                         .counterFrom = kCompteurTexteRegularisation}),
                                     corps);
    natureErreur_->setObjectName(u"editeurRegulNatureErreur"_s);
    colonne->addWidget(natureErreur_);
    notes_ = new KitTextField(editeurFieldConfig({.label = u"Notes internes (facultatif)"_s,
                                                  .maxLines = 2,
                                                  .maxLength = kLimiteTexteRegularisation,
                                                  .counterFrom = kCompteurTexteRegularisation}),
                              corps);
    notes_->setObjectName(u"editeurRegulNotes"_s);
    colonne->addWidget(notes_);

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
    boite->colonne()->addWidget(mecanisme_);
    explicationMecanisme_ = texteEditeur(QString(), EditeurStyleTexte::petit, boite, true);
    explicationMecanisme_->hide();
    boite->colonne()->addWidget(explicationMecanisme_);
    connect(mecanisme_, &EditeurSelecteur::choisie, this, [this](const QVariant& valeur) {
        mecanismeOrigine_ = static_cast<EditeurMecanismeTva>(valeur.toInt());
        mecanisme_->setError(std::nullopt);
        explicationMecanisme_->setText(editeurDescription(*mecanismeOrigine_));
        explicationMecanisme_->show();
    });

    auto* rangeeBase = new QHBoxLayout;
    rangeeBase->setSpacing(space::s10);
    base_ = new KitTextField(editeurFieldConfig({.label = u"Base HT (€)"_s, .help = u"Repart au cadre A."_s}),
                             boite);
    base_->setObjectName(u"editeurRegulBase"_s);
    base_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (ouverture_.baseHtInitiale) {
        base_->setText(formaterMontantEur(ouverture_.baseHtInitiale, false));
    }
    taux_ = new KitTextField(editeurFieldConfig({.label = u"Taux (%)"_s}), boite);
    taux_->setObjectName(u"editeurRegulTaux"_s);
    taux_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    rangeeBase->addWidget(base_, 2, Qt::AlignTop);
    rangeeBase->addWidget(taux_, 1, Qt::AlignTop);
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
    coefficient_ = new KitTextField(
        editeurFieldConfig({.label = u"Coef. déduction"_s, .help = u"1 = déductible en totalité."_s}), boite);
    coefficient_->setObjectName(u"editeurRegulCoefficient"_s);
    coefficient_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    coefficient_->setText(u"1"_s);
    rangeeNature->addWidget(nature_, 1, Qt::AlignTop);
    rangeeNature->addWidget(coefficient_, 1, Qt::AlignTop);
    boite->colonne()->addLayout(rangeeNature);
    return boite;
}

void EditeurRegularisationSheet::chooseType(const QVariant& valeur) {
    type_ = static_cast<EditeurTypeRegularisation>(valeur.toInt());
    typeListe_->setError(std::nullopt);
    montant_->setError(std::nullopt);
    mecanisme_->setError(std::nullopt);
    base_->setError(std::nullopt);
    taux_->setError(std::nullopt);
    coefficient_->setError(std::nullopt);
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
    if (rejoue) {
        montant_->setCaption(u"TVA brute de l’opération oubliée (€)"_s);
        montant_->setHelp(
            u"Portée au taux ET déduite en 19/20 : sur une opération intégralement déductible, le "
            "rattrapage est neutre — c’est la MENTION qui est due."_s);
    } else {
        montant_->setCaption(u"Montant de TVA à régulariser (€)"_s);
        montant_->setHelp(QString());
    }
    const bool facultative = !type_ || *type_ == EditeurTypeRegularisation::omissionTvaDeductible;
    natureErreur_->setCaption(facultative ? u"Nature de l’erreur (facultatif)"_s
                                          : u"Nature de l’erreur (obligatoire)"_s);
}

void EditeurRegularisationSheet::proposerTva() {
    const std::optional<QString> base = normaliserSaisieMontant(base_->text());
    const std::optional<QString> taux = normaliserSaisieMontant(taux_->text());
    if (!base || !taux) {
        return;
    }
    if (const std::optional<QString> tva = tvaProposee(*base, *taux)) {
        montant_->setText(*tva);
        montant_->setError(std::nullopt);
    }
}

void EditeurRegularisationSheet::setOccupe(bool occupe) {
    occupe_ = occupe;
    typeListe_->setEnabled(!occupe);
    montant_->setEnabled(!occupe);
    mecanisme_->setEnabled(!occupe);
    base_->setEnabled(!occupe);
    taux_->setEnabled(!occupe);
    nature_->setEnabled(!occupe);
    coefficient_->setEnabled(!occupe);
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
    const std::optional<QString> montant = normaliserSaisieMontant(montant_->text());
    const std::optional<QString> base = normaliserSaisieMontant(base_->text());
    const std::optional<QString> taux = normaliserSaisieMontant(taux_->text());
    const std::optional<QString> coefficient = normaliserSaisieMontant(coefficient_->text());
    const QString natureErreur = natureErreur_->text().trimmed();
    const QString notes = notes_->text().trimmed();
    const bool rejoue = rejoueLOperation();

    const std::optional<QString> erreurType =
        type_ ? std::nullopt
              : std::optional<QString>(
                    u"Choisissez la voie de régularisation : Tavik présente les voies "
                    "possibles et leur source, il n’en retient aucune à votre place."_s);
    std::optional<QString> erreurMontant;
    if (!montant || montantEstNul(montant)) {
        erreurMontant = rejoue
                            ? u"Indiquez la TVA brute de l’opération oubliée : c’est elle qui est portée au "
                              "taux, puis déduite en 19/20."_s
                            : u"Indiquez le montant de TVA à régulariser."_s;
    }
    const std::optional<QString> erreurNature =
        type_ && *type_ != EditeurTypeRegularisation::omissionTvaDeductible && natureErreur.isEmpty()
            ? std::optional<QString>(
                  u"La nature de l’erreur est reprise dans le cadre réservé à la "
                  "correspondance : elle est obligatoire pour cette ligne."_s)
            : std::nullopt;
    const std::optional<QString> erreurPeriode =
        periodeRattrapage_
            ? std::nullopt
            : std::optional<QString>(u"Choisissez la période sur laquelle porter le rattrapage."_s);
    std::optional<QString> erreurMecanisme;
    std::optional<QString> erreurBase;
    std::optional<QString> erreurTaux;
    std::optional<QString> erreurCoefficient;
    if (rejoue) {
        if (!mecanismeOrigine_) {
            erreurMecanisme =
                u"Choisissez le mécanisme de l’opération oubliée : c’est lui qui désigne la ligne "
                "du cadre A (A3, B4, B2 ou A4)."_s;
        }
        erreurBase = validateRegularisationBaseHt(base);
        erreurTaux = validateRegularisationBorne(taux, u"100"_s, u" %"_s);
        erreurCoefficient = validateRegularisationBorne(coefficient, u"1"_s, QString());
    }
    typeListe_->setError(erreurType);
    montant_->setError(erreurMontant);
    natureErreur_->setError(erreurNature);
    if (periode_) {
        periode_->setError(erreurPeriode);
    }
    mecanisme_->setError(erreurMecanisme);
    base_->setError(erreurBase);
    taux_->setError(erreurTaux);
    coefficient_->setError(erreurCoefficient);
    erreurBoite_->hide();
    if (erreurType || erreurMontant || erreurNature || erreurPeriode || erreurMecanisme || erreurBase ||
        erreurTaux || erreurCoefficient) {
        return;
    }

    EditeurRegularisationDemande demande;
    demande.type = *type_;
    demande.montant = *montant;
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
            qCWarning(lcTavik).noquote()
                << "Échec de création d’une régularisation éditeur :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            const QMap<QString, QString> champs = champsInvalidesEditeur(erreur);
            const QStringList operation = champsOperationRattrapee(erreur);
            setOccupe(false);
            std::optional<QString> erreurType = entreeDe(champs, u"type"_s);
            if (!erreurType && estTypeHorsVoies(erreur)) {
                erreurType = messageErreurEditeur(
                    erreur, u"Ce type ne figure pas dans les voies présentées pour cette correction."_s);
            }
            const auto ouManquant = [&](const QString& cle, const QString& texte) {
                std::optional<QString> e = entreeDe(champs, cle);
                if (!e && operation.contains(cle)) {
                    e = texte;
                }
                return e;
            };
            typeListe_->setError(erreurType);
            natureErreur_->setError(entreeDe(champs, u"nature_erreur"_s));
            montant_->setError(entreeDe(champs, u"montant"_s));
            if (periode_) {
                periode_->setError(entreeDe(champs, u"periode_rattrapage_id"_s));
            }
            mecanisme_->setError(ouManquant(u"mecanisme_origine"_s, kServeurExigeCeChamp));
            base_->setError(ouManquant(u"base_ht_origine"_s, kServeurExigeCeChamp));
            taux_->setError(ouManquant(u"taux_origine"_s, kChampRefuseParLeServeur));
            coefficient_->setError(ouManquant(u"coefficient_deduction_origine"_s, kChampRefuseParLeServeur));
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
