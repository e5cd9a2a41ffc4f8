#include "features/admin/editeur/pages/editeur_parametres_fiscaux_page.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_parametres_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_parametres_providers.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_periodicite_sheet.h"
#include "features/admin/editeur/widgets/editeur_text_field.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/layouts/ends_wrap_layout.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// Empties a column rebuilt with every load; its widgets go once the current event has returned.
void clearParametresColumn(QVBoxLayout* colonne) {
    while (QLayoutItem* item = colonne->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QString libelleFrequence(EditeurFrequenceTva frequence) {
    return frequence == EditeurFrequenceTva::mensuelle ? u"Mensuelle"_s : u"Trimestrielle"_s;
}

std::optional<QString> nonVideParametres(const QString& texte) {
    return texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
}

// Replaces what a holder shows: the old content goes, the new one takes its place.
void remplacerDans(QVBoxLayout* colonne, QPointer<QWidget>& actuel, QWidget* nouveau) {
    if (actuel) {
        actuel->hide();
        actuel->deleteLater();
    }
    colonne->addWidget(nouveau);
    nouveau->show();
    actuel = nouveau;
}

}  // namespace

EditeurParametresFiscauxPage::EditeurParametresFiscauxPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurParametresFiscauxPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new EditeurPageHeader(u"Paramètres fiscaux"_s, {}, this));
    colonne_ = new QVBoxLayout;
    colonne_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(colonne_, 1);
    DirtyBar::Config config;
    config.onDiscard = [this] {
        if (parametres_) {
            hydrater(*parametres_);
        }
    };
    config.onSave = [this] { enregistrer(); };
    barre_ = new DirtyBar(config, this);
    barre_->setObjectName(u"editeurParametresBarre"_s);
    barre_->hide();
    layout->addWidget(barre_);

    abonnementParametres_ = scope_.listen(
        editeurParametresFiscauxProvider,
        [this](const AsyncValue<EditeurParametresFiscaux>& v) { showParametres(v); }, FireImmediately);
}

void EditeurParametresFiscauxPage::showParametres(const AsyncValue<EditeurParametresFiscaux>& valeur) {
    if (valeur.isRefreshing()) {
        return;  // what shows stays until the reload ends
    }
    if (valeur.isLoading()) {
        auto* attente = new admin::AdminLoadingBlock;
        attente->setParent(this);
        remplacerDans(colonne_, contenu_, attente);
        formulaire_.clear();
        return;
    }
    if (valeur.hasError()) {
        auto* marge = new QWidget(this);
        auto* disposition = new QVBoxLayout(marge);
        disposition->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        auto* erreur =
            new admin::AdminErrorBlock([this] { refresh(); }, admin::AdminErrorBlock::kDefaultMessage, marge);
        erreur->setObjectName(u"editeurParametresErreur"_s);
        disposition->addWidget(erreur);
        disposition->addStretch(1);
        remplacerDans(colonne_, contenu_, marge);
        formulaire_.clear();
        return;
    }
    parametres_ = valeur.value();
    if (!formulaire_) {
        buildForm();
    }
    majSections();
    if (!hydrate_) {
        hydrater(*parametres_);
    }
}

void EditeurParametresFiscauxPage::buildForm() {
    champs_.clear();
    auto* defilement = verticalScrollArea(this);
    defilement->setObjectName(u"editeurParametresFormulaire"_s);
    auto* corps = new QWidget;
    defilement->setWidget(corps);
    colonneFormulaire_ = new QVBoxLayout(corps);
    colonneFormulaire_->setContentsMargins(space::s24, space::s20, space::s24, space::s24);
    colonneFormulaire_->setSpacing(space::s16);
    remplacerDans(colonne_, contenu_, defilement);
    formulaire_ = defilement;

    const auto addField = [this](QVBoxLayout* dans, QWidget* parent, const QString& cle,
                                 KitTextField::Config config) {
        auto* champ = new KitTextField(editeurFieldConfig(std::move(config)), parent);
        champ->setObjectName(u"editeurParametresChamp_"_s + cle);
        champ->onChanged([this](const QString&) { markChanged(); });
        champs_.insert(cle, champ);
        dans->addWidget(champ);
        return champ;
    };

    // 1. Identity.
    auto* identite = sectionEditeur(u"Identité fiscale de Tavik"_s, corps);
    identite->setObjectName(u"editeurParametresIdentite"_s);
    auto* ligneRegime = new QWidget(identite);
    ligneRegime->setObjectName(u"editeurParametresRegime"_s);
    auto* dispositionRegime = new QHBoxLayout(ligneRegime);
    dispositionRegime->setContentsMargins(0, 0, 0, 0);
    dispositionRegime->setSpacing(space::s10);
    dispositionRegime->addWidget(
        texteEditeur(
            u"Le régime de TVA n’est pas modifiable depuis cet écran : il conditionne l’ensemble du moteur."_s,
            EditeurStyleTexte::petit, ligneRegime, true),
        1);
    identite->column()->addWidget(ligneRegime);
    addField(identite->column(), identite, u"tva_intra"_s,
             {.label = u"N° de TVA intracommunautaire"_s,
              .maxLength = 20,
              .help = u"Recopié de votre dossier fiscal. Jamais fabriqué par formule : une donnée fiscale se "
                      "restitue, elle ne se déduit pas d’un SIREN."_s,
              .counterFrom = 99});
    auto* siret =
        addField(identite->column(), identite, u"siret"_s,
                 {.label = u"SIRET"_s, .help = u"Quatorze chiffres. Le SIREN en est dérivé côté serveur."_s});
    siret->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    siren_ = texteEditeur(QString(), EditeurStyleTexte::petit, identite, true);
    siren_->setObjectName(u"editeurParametresSiren"_s);
    identite->column()->addWidget(siren_);
    colonneFormulaire_->addWidget(identite);

    // 2. Deadline facts.
    auto* echeance = sectionEditeur(u"Détermination de l’échéance de dépôt"_s, corps);
    echeance->column()->addWidget(texteEditeur(
        u"Ces deux champs alimentent la date limite PROPOSÉE par Tavik. La date qui fait foi reste celle "
        u"affichée "
        "dans votre espace professionnel : chaque période porte sa propre échéance, confirmable et corrigeable."_s,
        EditeurStyleTexte::petit, echeance, true));
    addField(echeance->column(), echeance, u"departement_service_gestion"_s,
             {.label = u"Département du service des impôts des entreprises"_s,
              .maxLength = 3,
              .help = u"Deux ou trois caractères : 75, 33, 2A, 971…"_s,
              .counterFrom = 99});
    // A choice list rather than a drop-down: the longest form does not fit a phone's width.
    QList<std::pair<QString, QVariant>> entrees;
    for (const auto& [code, libelle] : formesJuridiquesDgfip()) {
        entrees.append({libelle, code ? QVariant(*code) : QVariant()});
    }
    forme_ = new EditeurListeChoix(u"Forme juridique retenue par la DGFiP"_s, entrees,
                                   u"Au sens du tableau des dates limites, pas du statut juridique réel."_s,
                                   echeance);
    forme_->setObjectName(u"editeurParametresFormeJuridique"_s);
    connect(forme_, &EditeurListeChoix::choisie, this, [this](const QVariant& v) {
        formeJuridique_ = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        markChanged();
    });
    echeance->column()->addWidget(forme_);
    colonneFormulaire_->addWidget(echeance);

    // 3. Chargeability of output VAT.
    auto* exigibilite = sectionEditeur(u"Exigibilité de la TVA collectée"_s, corps);
    auto* ligneDebits = new QWidget(exigibilite);
    auto* dispositionDebits = new QHBoxLayout(ligneDebits);
    dispositionDebits->setContentsMargins(0, 0, 0, 0);
    dispositionDebits->setSpacing(space::s12);
    auto* textesDebits = new QVBoxLayout;
    textesDebits->setSpacing(space::s2);
    textesDebits->addWidget(
        texteEditeur(u"Option pour les débits sur les ventes"_s, EditeurStyleTexte::grasCorps, ligneDebits));
    sousTitreDebits_ = texteEditeur(QString(), EditeurStyleTexte::petit, ligneDebits, true);
    sousTitreDebits_->setObjectName(u"editeurParametresDebitsSousTitre"_s);
    textesDebits->addWidget(sousTitreDebits_);
    dispositionDebits->addLayout(textesDebits, 1);
    debits_ = new ToggleSwitch(ligneDebits);
    debits_->setObjectName(u"editeurParametresDebits"_s);
    debits_->setAccessibleName(u"Option pour les débits sur les ventes"_s);
    dispositionDebits->addWidget(debits_, 0, Qt::AlignVCenter);
    connect(debits_, &QAbstractButton::toggled, this, [this](bool actif) {
        sousTitreDebits_->setText(
            actif ? u"La TVA de vos prestations devient exigible à la DATE DE FACTURE, avant même "
                    "d’être encaissée."_s
                  : u"Défaut : la TVA de vos prestations est exigible à l’ENCAISSEMENT. C’est le "
                    "régime des prestations de services."_s);
        markChanged();
    });
    exigibilite->column()->addWidget(ligneDebits);
    exigibilite->column()->addWidget(
        texteEditeur(u"Sans effet sur les achats autoliquidés : pour eux l’option est "
                     "interdite, l’exigibilité suit le fait générateur."_s,
                     EditeurStyleTexte::petit, exigibilite, true));
    colonneFormulaire_->addWidget(exigibilite);

    // 4. Periodicity, rebuilt with every load.
    auto* periodicite = sectionEditeur(u"Périodicité déclarative"_s, corps);
    periodicite->setObjectName(u"editeurParametresPeriodicite"_s);
    auto* frequence = new QWidget(periodicite);
    frequence->setObjectName(u"editeurParametresFrequence"_s);
    auto* colonneFrequence = new QVBoxLayout(frequence);
    colonneFrequence->setContentsMargins(0, 0, 0, 0);
    periodicite->column()->addWidget(frequence);
    blocFrequence_ = frequence;
    declarer_ = boutonEditeur(periodicite, u"Déclarer un changement"_s, ButtonKind::outlined, KitIcon::plus,
                              u"editeurParametresDeclarer"_s, [this] { declarerPeriodicite(); });
    periodicite->column()->addWidget(declarer_, 0, Qt::AlignLeft);
    periodicite->column()->addWidget(
        texteEditeur(u"La périodicité est un ÉTAT DÉCLARÉ, avec une date d’effet et un motif : Tavik ne "
                     u"bascule jamais tout seul. "
                     "Changer de fréquence ne modifie ni ne casse les périodes historiques déjà déposées."_s,
                     EditeurStyleTexte::petit, periodicite, true));
    auto* historique = new QWidget(periodicite);
    historique->setObjectName(u"editeurParametresHistorique"_s);
    auto* colonneHistorique = new QVBoxLayout(historique);
    colonneHistorique->setContentsMargins(0, 0, 0, 0);
    colonneHistorique->setSpacing(space::s8);
    periodicite->column()->addWidget(historique);
    blocPeriodicite_ = historique;
    colonneFormulaire_->addWidget(periodicite);

    // 5. Threshold, on its own read.
    auto* seuil = sectionEditeur(u"Seuil qui décide de la périodicité"_s, corps);
    seuil->setObjectName(u"editeurParametresSeuil"_s);
    colonneSeuil_ = seuil->column();
    colonneFormulaire_->addWidget(seuil);

    // 6. Notes.
    auto* notes = sectionEditeur(u"Notes"_s, corps);
    auto* champNotes = addField(notes->column(), notes, u"notes"_s,
                                {.label = u"Notes"_s, .maxLines = 3, .maxLength = 5000, .counterFrom = 4800});
    champNotes->textEdit()->setPlaceholderText(
        u"Référence du dossier fiscal, particularité, contact du service des impôts…"_s);
    colonneFormulaire_->addWidget(notes);
    colonneFormulaire_->addStretch(1);

    abonnementSeuil_ = scope_.listen(
        editeurSeuilPeriodiciteProvider,
        [this](const AsyncValue<EditeurSeuilPeriodicite>& v) { showSeuil(v); }, FireImmediately);
}

void EditeurParametresFiscauxPage::majSections() {
    if (!parametres_ || !formulaire_) {
        return;
    }
    const AppColors& c = colors(this);
    const EditeurParametresFiscaux& p = *parametres_;
    // The banner, in two cases only.
    if (bandeau_) {
        bandeau_->hide();
        bandeau_->deleteLater();
    }
    QWidget* parentBandeau = colonneFormulaire_->parentWidget();
    if (!p.estConfigure) {
        auto* b = new EditeurEncadre(
            EditeurTon::neutre, KitIcon::gear, u"Ces paramètres n’ont jamais été enregistrés"_s,
            u"Ce n’est pas une panne : c’est un état. Renseignez au minimum le département du service des "
            u"impôts et "
            "la forme juridique retenue par la DGFiP pour que Tavik puisse PROPOSER une date limite de dépôt."_s,
            parentBandeau);
        b->setObjectName(u"editeurParametresBandeau"_s);
        colonneFormulaire_->insertWidget(0, b);
        b->show();
        bandeau_ = b;
    } else if (!p.peutProposerEcheance()) {
        auto* b = new EditeurEncadre(
            EditeurTon::avertissement, KitIcon::calendar, u"Aucune échéance ne peut être proposée"_s,
            u"Le département du service de gestion et la forme juridique DGFiP déterminent ensemble le jour "
            "d’échéance. Tant que l’un des deux manque, chaque période doit porter une date saisie à la main."_s,
            parentBandeau);
        b->setObjectName(u"editeurParametresBandeau"_s);
        colonneFormulaire_->insertWidget(0, b);
        b->show();
        bandeau_ = b;
    }
    // The regime chip.
    if (QWidget* ligne = formulaire_->findChild<QWidget*>(u"editeurParametresRegime"_s)) {
        if (chipRegime_) {
            chipRegime_->hide();
            chipRegime_->deleteLater();
        }
        const bool reel = p.regime == EditeurRegimeTva::reelNormal;
        auto* chip = new admin::AdminStatusChip(reel ? u"Réel normal (mini-réel)"_s : u"Régime non reconnu"_s,
                                                reel ? c.success : c.warning, ligne);
        chip->setObjectName(u"editeurParametresChipRegime"_s);
        static_cast<QHBoxLayout*>(ligne->layout())->insertWidget(0, chip, 0, Qt::AlignVCenter);
        chip->show();
        chipRegime_ = chip;
    }
    if (siren_) {
        siren_->setVisible(p.siren && !p.siren->isEmpty());
        siren_->setText(u"SIREN dérivé : "_s + p.siren.value_or(QString()));
    }
    // The periodicity chip and history.
    if (blocPeriodicite_) {
        auto* colonne = static_cast<QVBoxLayout*>(blocPeriodicite_->layout());
        clearParametresColumn(colonne);
        if (blocFrequence_) {
            auto* colonneFrequence = static_cast<QVBoxLayout*>(blocFrequence_->layout());
            clearParametresColumn(colonneFrequence);
            auto* chip = new admin::AdminStatusChip(
                p.frequenceCourante ? u"En vigueur : "_s + libelleFrequence(*p.frequenceCourante)
                                    : u"Aucune périodicité déclarée"_s,
                p.frequenceCourante ? c.textSecondary : c.warning, blocFrequence_);
            chip->setObjectName(u"editeurParametresChipFrequence"_s);
            colonneFrequence->addWidget(chip, 0, Qt::AlignLeft);
            chip->show();
        }
        if (p.periodicites.isEmpty()) {
            colonne->addWidget(
                texteEditeur(u"Aucun historique. Déclarez la fréquence en vigueur pour que l’indicateur "
                             "du seuil de 4 000 € ait une référence."_s,
                             EditeurStyleTexte::petit, blocPeriodicite_, true));
        }
        for (const EditeurPeriodicite& entree : p.periodicites) {
            auto* carte = new admin::AdminPanelCard(blocPeriodicite_, 10);
            carte->setObjectName(u"editeurParametresPeriodiciteCarte"_s);
            carte->column()->setSpacing(space::s2);
            carte->column()->addWidget(texteEditeur(libelleFrequence(entree.frequence) +
                                                        u" — à compter du "_s +
                                                        formatDateNumeriqueFr(entree.dateEffet),
                                                    EditeurStyleTexte::grasCorps, carte));
            if (entree.motif && !entree.motif->isEmpty()) {
                carte->column()->addWidget(
                    texteEditeur(*entree.motif, EditeurStyleTexte::petit, carte, true));
            }
            colonne->addWidget(carte);
        }
    }
}

void EditeurParametresFiscauxPage::showSeuil(const AsyncValue<EditeurSeuilPeriodicite>& valeur) {
    if (!colonneSeuil_ || valeur.isRefreshing()) {
        return;
    }
    QWidget* parent = colonneSeuil_->parentWidget();
    if (valeur.isLoading()) {
        auto* attente = new admin::AdminLoadingBlock;
        attente->setParent(parent);
        remplacerDans(colonneSeuil_, contenuSeuil_, attente);
        return;
    }
    if (valeur.hasError()) {
        auto* erreur =
            new admin::AdminErrorBlock([this] { scope_.invalidate(editeurSeuilPeriodiciteProvider); },
                                       admin::AdminErrorBlock::kDefaultMessage, parent);
        erreur->setObjectName(u"editeurParametresSeuilErreur"_s);
        remplacerDans(colonneSeuil_, contenuSeuil_, erreur);
        return;
    }
    const EditeurSeuilPeriodicite& s = valeur.value();
    const AppColors& c = colors(this);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"editeurParametresSeuilDonnees"_s);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s8);
    colonne->addWidget(
        texteEditeur(s.lectureRetenue + u" (seuil : "_s + formaterMontantEur(s.seuilEur) + u")"_s,
                     EditeurStyleTexte::corps, bloc));
    colonne->addWidget(texteEditeur(s.referenceLegale, EditeurStyleTexte::petit, bloc, true));
    for (const EditeurSeuilAnnee& a : s.annees) {
        auto* ligne = new QWidget(bloc);
        auto* disposition = new QHBoxLayout(ligne);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->setSpacing(space::s10);
        QLabel* annee = texteEditeur(QString::number(a.annee), EditeurStyleTexte::grasCorps, ligne);
        annee->setFixedWidth(64);
        disposition->addWidget(annee, 0, Qt::AlignTop);
        // The year's figures and, past the threshold, its chip at the end of the row; on a phone
        // the chip goes under the figures.
        auto* detail = new QWidget(ligne);
        auto* bouts = new EndsWrapLayout(detail, space::s10, space::s4);
        bouts->setContentsMargins(0, 0, 0, 0);
        bouts->addWidget(texteEditeur(u"TVA brute "_s + formaterMontantEur(a.tvaBruteExigible) +
                                          u" · TVA nette "_s + formaterMontantEur(a.tvaNetteDue) + u" ("_s +
                                          QString::number(a.nbPeriodesPrisesEnCompte) +
                                          u" période(s) déposée(s))"_s,
                                      EditeurStyleTexte::petit, detail));
        if (a.depasseSeuilBrute) {
            bouts->addWidget(new admin::AdminStatusChip(u"Seuil dépassé (brute)"_s, c.warning, detail));
        }
        disposition->addWidget(detail, 1);
        colonne->addWidget(ligne);
    }
    if (s.avertissement && !s.avertissement->isEmpty()) {
        colonne->addWidget(
            texteEditeur(*s.avertissement, EditeurStyleTexte::petit, bloc, false, EditeurTon::avertissement));
    }
    remplacerDans(colonneSeuil_, contenuSeuil_, bloc);
}

void EditeurParametresFiscauxPage::hydrater(const EditeurParametresFiscaux& p) {
    interne_ = true;
    champ(u"tva_intra"_s)->setText(p.tvaIntra.value_or(QString()));
    champ(u"siret"_s)->setText(p.siret.value_or(QString()));
    champ(u"departement_service_gestion"_s)->setText(p.departementServiceGestion.value_or(QString()));
    champ(u"notes"_s)->setText(p.notes.value_or(QString()));
    formeJuridique_ = p.formeJuridiqueDgfip;
    // A form this version does not know leaves no choice ticked, and is sent back as it is.
    forme_->setValeur(formeJuridique_ ? QVariant(*formeJuridique_) : QVariant());
    debits_->setChecked(p.optionDebitsVentes);
    Q_EMIT debits_->toggled(p.optionDebitsVentes);
    interne_ = false;
    modifie_ = false;
    barre_->hide();
    showErrors({});
    hydrate_ = true;
}

void EditeurParametresFiscauxPage::markChanged() {
    if (interne_ || modifie_) {
        return;
    }
    modifie_ = true;
    barre_->show();
}

void EditeurParametresFiscauxPage::showErrors(const QMap<QString, QString>& erreurs) {
    showFieldErrors(champs_, erreurs);
    forme_->setErreur(erreurs.contains(u"forme_juridique_dgfip"_s)
                          ? std::optional<QString>(erreurs.value(u"forme_juridique_dgfip"_s))
                          : std::nullopt);
}

void EditeurParametresFiscauxPage::setEnregistrement(bool enCours) {
    enregistrement_ = enCours;
    barre_->setSaving(enCours);
    if (declarer_) {
        declarer_->setEnabled(!enCours);
    }
}

void EditeurParametresFiscauxPage::enregistrer() {
    if (enregistrement_ || !formulaire_) {
        return;
    }
    const QString tva = champ(u"tva_intra"_s)->text().trimmed();
    QString siret;
    for (const QChar ch : champ(u"siret"_s)->text()) {
        if (ch >= u'0' && ch <= u'9') {
            siret.append(ch);
        }
    }
    const QString departement = champ(u"departement_service_gestion"_s)->text().trimmed().toUpper();
    const QString notes = champ(u"notes"_s)->text().trimmed();
    QMap<QString, QString> erreurs;
    if (!siret.isEmpty() && siret.size() != 14) {
        erreurs.insert(u"siret"_s, u"Le SIRET doit comporter exactement 14 chiffres."_s);
    }
    if (!departement.isEmpty() && (departement.size() < 2 || departement.size() > 3)) {
        erreurs.insert(u"departement_service_gestion"_s,
                       u"Le département s’écrit sur deux ou trois caractères (75, 2A, 971)."_s);
    }
    if (!erreurs.isEmpty()) {
        showErrors(erreurs);
        return;
    }
    setEnregistrement(true);
    showErrors({});
    EditeurParametresModification m;
    m.optionDebitsVentes = debits_->isChecked();
    m.tvaIntra = nonVideParametres(tva);
    m.effacerTvaIntra = tva.isEmpty();
    m.siret = nonVideParametres(siret);
    m.effacerSiret = siret.isEmpty();
    m.departementServiceGestion = nonVideParametres(departement);
    m.effacerDepartement = departement.isEmpty();
    m.formeJuridiqueDgfip = formeJuridique_;
    m.effacerFormeJuridique = !formeJuridique_;
    m.notes = nonVideParametres(notes);
    m.effacerNotes = notes.isEmpty();
    launch(this, [this, m]() -> QCoro::Task<> {
        const QPointer<EditeurParametresFiscauxPage> vivant(this);
        try {
            auto envoi = scope_.read(editeurParametresApiProvider)->modifier(m);
            co_await envoi;
            if (!vivant) {
                co_return;
            }
            setEnregistrement(false);
            modifie_ = false;
            barre_->hide();
            refresh();
            Toast::success(
                this, u"Paramètres fiscaux enregistrés"_s,
                u"L’échéance de dépôt peut désormais être proposée pour chaque période — elle reste "
                "vérifiable et modifiable."_s);
        } catch (const std::exception& erreur) {
            // logged; the refused fields under the form and the toast
            qCWarning(lcTavik).noquote()
                << "Échec d’enregistrement des paramètres fiscaux éditeur :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnregistrement(false);
            showErrors(champsInvalidesEditeur(erreur));
            Toast::error(this, u"Enregistrement impossible"_s,
                         messageErreurEditeur(erreur, u"Impossible d’enregistrer les paramètres fiscaux."_s));
        }
    });
}

void EditeurParametresFiscauxPage::refresh() {
    hydrate_ = false;
    scope_.invalidate(editeurParametresFiscauxProvider);
    scope_.invalidate(editeurSeuilPeriodiciteProvider);
}

void EditeurParametresFiscauxPage::declarerPeriodicite() {
    if (enregistrement_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurParametresFiscauxPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        const QDate aujourdhui = scope_.read(clockProvider)->now().date();
        auto ouverture = showTavikModal<EditeurPeriodiciteSaisie>(
            this, std::make_unique<EditeurPeriodiciteSheet>(aujourdhui), options);
        const std::optional<EditeurPeriodiciteSaisie> saisie = co_await ouverture;
        if (!vivant || !saisie) {
            co_return;
        }
        setEnregistrement(true);
        try {
            auto envoi = scope_.read(editeurParametresApiProvider)
                             ->declarerPeriodicite(saisie->dateEffet, saisie->frequence, saisie->motif);
            co_await envoi;
            if (!vivant) {
                co_return;
            }
            setEnregistrement(false);
            refresh();
            Toast::success(this, u"Périodicité déclarée"_s,
                           libelleFrequence(saisie->frequence) + u" à compter du "_s +
                               formatDateNumeriqueFr(saisie->dateEffet) +
                               u". Les périodes déjà déposées ne bougent pas."_s);
        } catch (const std::exception& erreur) {
            // logged on its own line, the save's busy state off before the toast
            qCWarning(lcTavik).noquote() << "Échec de déclaration de périodicité :" << erreur.what();
            if (!vivant) {
                co_return;
            }
            setEnregistrement(false);
            Toast::error(this, u"Déclaration impossible"_s,
                         messageErreurEditeur(erreur, u"Impossible de déclarer cette périodicité."_s));
        }
    });
}

}  // namespace tavik::editeur
