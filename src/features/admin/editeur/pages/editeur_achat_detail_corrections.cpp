// The corrections of a validated piece on its detail page: the header's corrections menu, the
// announcement, the choice of a line and the two correction sheets, what follows an accepted
// correction (refresh, signalements, the follow-up between regularising and acknowledging), the
// history block with its actions, the acknowledgement, the regularisation of a filed return and
// the jump to one, and the refresh of every screen a correction touches.

#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/utils/editeur_correction_delta.h"
#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/widgets/editeur_choix_periode_figee_modal.h"
#include "features/admin/editeur/widgets/editeur_correction_signalements.h"
#include "features/admin/editeur/widgets/editeur_correction_suite_modal.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_picker_sheet.h"
#include "features/admin/editeur/widgets/editeur_historique_corrections.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_selecteur_ligne_correction.h"
#include "features/admin/editeur/widgets/editeur_transcription_correction_sheet.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The frozen contribution of a period, among those carrying a delta.
std::optional<EditeurContributionFigee> contributionPourPeriode(const EditeurCorrection& c,
                                                                const QString& periodeId) {
    for (const EditeurContributionFigee& f : c.periodesFigeesAvecDelta()) {
        if (f.periodeId == periodeId) {
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<EditeurClassificationDelta> classificationPourPeriode(
    const std::optional<EditeurClassificationDelta>& classification,
    const std::optional<QString>& periodeId) {
    if (!classification) {
        return std::nullopt;
    }
    if (!periodeId || classification->parPeriode.empty()) {
        return classification;
    }
    for (const EditeurClassificationDelta& p : classification->parPeriode) {
        if (p.delta && p.delta->periodeOrigine.id == *periodeId) {
            return p;
        }
    }
    return classification;
}

std::optional<EditeurDeltaRegularisation> deltaPourPeriode(
    const EditeurCorrection& correction, const std::optional<EditeurClassificationDelta>& classification,
    const std::optional<QString>& periodeId) {
    if (periodeId) {
        const std::optional<EditeurClassificationDelta> pour =
            classificationPourPeriode(classification, periodeId);
        if (pour && pour->delta) {
            return pour->delta;
        }
        if (const auto f = contributionPourPeriode(correction, *periodeId); f && f->delta) {
            return f->delta;
        }
    }
    if (classification && classification->delta) {
        return classification->delta;
    }
    return correction.delta;
}

std::optional<QString> typeErreurPourPeriode(const EditeurCorrection& correction,
                                             const std::optional<QString>& periodeId) {
    if (!periodeId) {
        return std::nullopt;
    }
    const auto f = contributionPourPeriode(correction, *periodeId);
    return f ? f->typeErreur : std::nullopt;
}

std::optional<QString> statutClassificationPourPeriode(const EditeurCorrection& correction,
                                                       const std::optional<QString>& periodeId) {
    if (!periodeId) {
        return std::nullopt;
    }
    const auto f = contributionPourPeriode(correction, *periodeId);
    return f ? f->classificationStatut : std::nullopt;
}

// ---- Correcting a validated piece ----

QWidget* EditeurAchatDetailPage::menuCorrections(QWidget* parent) {
    auto* bouton = new IconButton(KitIcon::moreHorizontal, u"Corriger cette pièce validée"_s, parent);
    bouton->setObjectName(u"editeurAchatMenuCorrections"_s);
    bouton->setEnabled(!enCours_);
    connect(bouton, &QToolButton::clicked, this, [this, bouton] {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        const auto correctBy = [vivant](EditeurFamilleCorrection famille) {
            return [vivant, famille] {
                if (vivant) {
                    vivant->corriger(famille);
                }
            };
        };
        QList<TavikPopoverItem> entrees{{.icon = KitIcon::gavel,
                                         .label = u"Corriger la qualification TVA"_s,
                                         .onTap = correctBy(EditeurFamilleCorrection::qualification),
                                         .subtitle = u"Le traitement d\u2019une ligne"_s},
                                        {.icon = KitIcon::editNote,
                                         .label = u"Corriger la transcription"_s,
                                         .onTap = correctBy(EditeurFamilleCorrection::transcription),
                                         .subtitle = u"Les faits recopiés du document"_s}};
        launch(bouton, showTavikPopover(bouton, std::move(entrees)));
    });
    return bouton;
}

void EditeurAchatDetailPage::corriger(EditeurFamilleCorrection famille) {
    if (famille == EditeurFamilleCorrection::qualification) {
        launch(this, corrigerQualification());
    } else {
        launch(this, corrigerTranscription());
    }
}

QCoro::Task<bool> EditeurAchatDetailPage::annoncerCorrection(QString titre) {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    ConfirmQuestion question;
    question.title = titre;
    question.message =
        u"Cette pièce est déjà validée. Le document original ne sera pas modifié. La correction sera "
        "enregistrée dans l'historique."_s;
    question.confirmLabel = u"Continuer"_s;
    question.cancelLabel = u"Annuler"_s;
    auto confirmation = showConfirmDialog(this, question);
    const bool continuer = co_await confirmation;
    co_return continuer&& vivant;
}

QCoro::Task<> EditeurAchatDetailPage::corrigerTranscription() {
    if (!detail_) {
        co_return;
    }
    const QPointer<EditeurAchatDetailPage> vivant(this);
    auto annonce = annoncerCorrection(u"Corriger la transcription"_s);
    if (!co_await annonce || !vivant || !detail_) {
        co_return;
    }
    const Scope scope = scope_;
    const QString achatId = id_;
    auto soumettre = [scope, achatId](EditeurCorrectionTranscriptionInput input) {
        return scope.read(editeurCorrectionsApiProvider)->corriger(achatId, input.toJson());
    };
    auto choisir = [vivant]() -> QCoro::Task<std::optional<EditeurFournisseur>> {
        if (!vivant) {
            co_return std::nullopt;
        }
        auto choix = vivant->chooseFournisseurForCorrection();
        co_return co_await choix;
    };
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto feuille = showTavikModal<EditeurCorrectionResultat>(
        this,
        std::make_unique<EditeurTranscriptionCorrectionSheet>(detail_->achat, referentiel_, soumettre,
                                                              draft_.fournisseurNom, choisir),
        options);
    const std::optional<EditeurCorrectionResultat> resultat = co_await feuille;
    if (!vivant || !resultat) {
        co_return;
    }
    auto suite = apresCorrection(*resultat, u"Transcription corrigée"_s);
    co_await suite;
}

QCoro::Task<std::optional<EditeurFournisseur>> EditeurAchatDetailPage::chooseFournisseurForCorrection() {
    // No supplier carries the check mark: the sheet corrects the piece's own.
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto ouverture = showTavikModal<EditeurFournisseur>(
        this, std::make_unique<EditeurFournisseurPickerSheet>(scope_, std::nullopt), options);
    co_return co_await ouverture;
}

QCoro::Task<> EditeurAchatDetailPage::corrigerQualification() {
    if (!detail_) {
        co_return;
    }
    const QPointer<EditeurAchatDetailPage> vivant(this);
    const QList<EditeurAchatLigneTva> lignes = detail_->achat.lignesTva;
    if (lignes.isEmpty()) {
        Toast::info(this, u"Aucune ligne à corriger"_s,
                    u"La qualification TVA porte sur une ligne de la pièce."_s);
        co_return;
    }
    int index = 0;
    if (lignes.size() > 1) {
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto selection = showTavikModal<int>(
            this, std::make_unique<EditeurSelecteurLigneCorrection>(lignes, detail_->achat.mecanisme),
            options);
        const std::optional<int> choisie = co_await selection;
        if (!vivant || !choisie || *choisie < 0 || *choisie >= lignes.size()) {
            co_return;
        }
        index = *choisie;
    }
    auto ouverture = openQualificationCorrection(index + 1, lignes.at(index));
    co_await ouverture;
}

QCoro::Task<> EditeurAchatDetailPage::openQualificationCorrection(int numero, EditeurAchatLigneTva ligne) {
    if (!detail_) {
        co_return;
    }
    const QPointer<EditeurAchatDetailPage> vivant(this);
    auto annonce = annoncerCorrection(u"Corriger la qualification TVA"_s);
    if (!co_await annonce || !vivant || !detail_) {
        co_return;
    }
    const EditeurAchat& piece = detail_->achat;
    const Scope scope = scope_;
    const QString achatId = id_;
    EditeurCorrectionContexte contexte;
    contexte.serviceTaxableEnFrance = piece.serviceTaxableEnFrance;
    if (piece.nature == EditeurNatureAchat::immobilisation) {
        contexte.immobilisationEstUnService = piece.immobilisationEstUnService;
    }
    contexte.corriger = [scope, achatId](EditeurCorrectionQualificationInput input) {
        return scope.read(editeurCorrectionsApiProvider)->corriger(achatId, input.toJson());
    };
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto feuille = showTavikModal<EditeurCorrectionResultat>(
        this,
        std::make_unique<EditeurQualificationSheet>(numero, ligne, piece.mecanisme, referentiel_,
                                                    std::move(contexte)),
        options);
    const std::optional<EditeurCorrectionResultat> resultat = co_await feuille;
    if (!vivant || !resultat) {
        co_return;
    }
    auto suite =
        apresCorrection(*resultat, u"Ligne "_s + QString::number(numero) + u" — qualification corrigée"_s);
    co_await suite;
}

QCoro::Task<> EditeurAchatDetailPage::apresCorrection(EditeurCorrectionResultat resultat, QString titre) {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    const EditeurCorrection correction = resultat.correction;
    invaliderCorrection(correction);
    auto rechargement = loadTask();
    co_await rechargement;
    if (!vivant) {
        co_return;
    }
    TavikModalOptions options;
    options.isScrollControlled = true;
    if (correction.regularisationRequise) {
        Toast::warning(this, titre,
                       u"Cette correction concerne une période TVA déjà déposée. La déclaration historique "
                       "n'est pas modifiée. Une régularisation peut être nécessaire."_s);
        auto modal = showTavikModal<EditeurSuiteChoix>(
            this, std::make_unique<EditeurCorrectionSuiteModal>(resultat), options);
        const std::optional<EditeurSuiteChoix> choix = co_await modal;
        // Without a choice the correction stays awaiting a decision in the history.
        if (!vivant || !choix) {
            co_return;
        }
        if (choix->suite == EditeurSuiteCorrection::acquitter) {
            auto acquittement = acquitterCorrection(correction);
            co_await acquittement;
        } else {
            auto regularisation =
                regulariseCorrection(correction, resultat.classification, true, choix->periodeOrigineId);
            co_await regularisation;
        }
        co_return;
    }
    const QList<EditeurAvertissement> signalements = resultat.signalements();
    if (signalements.isEmpty()) {
        Toast::success(this, titre, resultat.message);
        co_return;
    }
    if (resultat.aUnSignalementCritique()) {
        Toast::error(this, titre, signalements.first().message);
    } else {
        Toast::warning(this, titre, signalements.first().message);
    }
    auto modal = showTavikModal(
        this, std::make_unique<EditeurCorrectionSignalementsModal>(titre, resultat.message, signalements),
        options);
    co_await modal;
}

QWidget* EditeurAchatDetailPage::blocHistoriqueCorrections(QWidget* parent) {
    auto* boite = new QWidget(parent);
    boite->setObjectName(u"editeurBlocHistoriqueCorrections"_s);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(0, 0, 0, 0);
    historiqueBoite_ = boite;
    historiqueContenu_ = nullptr;
    historiqueAbonnement_ = scope_.listen(
        editeurHistoriqueCorrectionsProvider(id_),
        [this](const AsyncValue<EditeurHistoriquePiece>& v) { showHistorique(v); }, FireImmediately);
    return boite;
}

void EditeurAchatDetailPage::showHistorique(const AsyncValue<EditeurHistoriquePiece>& valeur) {
    if (!historiqueBoite_ || !detail_) {
        return;
    }
    // A read again after an invalidation keeps the last history shown.
    if (valeur.isLoading() && valeur.hasValue() && historiqueContenu_) {
        return;
    }
    // The new block is built in its place, beside the one it replaces: moved there once built, all
    // its widgets would be styled again.
    QWidget* contenu = nullptr;
    if (valeur.hasError() && !valeur.isLoading()) {
        contenu = new admin::AdminErrorBlock(
            [this] { scope_.invalidate(editeurHistoriqueCorrectionsProvider(id_)); },
            admin::AdminErrorBlock::kDefaultMessage, historiqueBoite_);
    } else if (!valeur.hasValue()) {
        contenu = new admin::AdminLoadingBlock(historiqueBoite_);
    } else {
        EditeurHistoriqueCorrections::Actions actions;
        if (!enCours_) {
            actions.regulariser = [this](const EditeurCorrection& c) {
                launch(this, regulariseCorrection(c, std::nullopt, true, std::nullopt));
            };
            actions.acquitter = [this](const EditeurCorrection& c) { launch(this, acquitterCorrection(c)); };
            actions.voirRegularisation = [this](const EditeurCorrection& c) {
                launch(this, voirRegularisation(c));
            };
            actions.regulariserAutre = [this](const EditeurCorrection& c) {
                launch(this, regulariseCorrection(c, std::nullopt, false, std::nullopt));
            };
        }
        contenu = new EditeurHistoriqueCorrections(valeur.value(), detail_->achat, referentiel_, actions,
                                                   historiqueBoite_);
    }
    delete historiqueContenu_;
    historiqueBoite_->layout()->addWidget(contenu);
    historiqueContenu_ = contenu;
}

void EditeurAchatDetailPage::invaliderCorrection(const EditeurCorrection& correction) {
    scope_.invalidate(editeurHistoriqueCorrectionsProvider(id_));
    scope_.invalidate(editeurAchatDetailProvider(id_));
    for (const QString& periode : correction.periodesConcernees()) {
        scope_.invalidate(editeurCorrectionsPeriodeProvider(periode));
        scope_.invalidate(editeurPeriodeProvider(periode));
    }
    scope_.invalidate(editeurPeriodesProvider(EditeurPeriodesFiltre()));
}

QCoro::Task<> EditeurAchatDetailPage::acquitterCorrection(EditeurCorrection correction) {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    auto api = scope_.read(editeurCorrectionsApiProvider);
    const QString achatId = id_;
    const QString correctionId = correction.id;
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto ouverture = showTavikModal<EditeurCorrection>(
        this,
        std::make_unique<EditeurAcquittementSheet>(correction,
                                                   [api, achatId, correctionId](QString motif) {
                                                       return api->acquitter(achatId, correctionId, motif);
                                                   }),
        options);
    const std::optional<EditeurCorrection> acquittee = co_await ouverture;
    if (!vivant || !acquittee) {
        co_return;
    }
    invaliderCorrection(correction);
    Toast::success(
        this, u"Correction acquittée"_s,
        u"Votre motif est conservé dans l’historique : c’est lui qui explique pourquoi cette correction "
        "n’a pas été régularisée."_s);
}

QCoro::Task<> EditeurAchatDetailPage::regulariseCorrection(
    EditeurCorrection correction, std::optional<EditeurClassificationDelta> classification, bool lier,
    std::optional<QString> periodeOrigineId) {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    std::optional<QString> periodeId = periodeOrigineId;
    TavikModalOptions options;
    options.isScrollControlled = true;
    if (!periodeId && correction.concernePlusieursPeriodesFigees()) {
        auto choix = showTavikModal<QString>(
            this,
            std::make_unique<EditeurChoixPeriodeFigeeModal>(
                correction, u"Quelle déclaration déposée régularisez-vous ?"_s,
                lier ? std::nullopt
                     : std::optional<QString>(
                           u"Une régularisation est déjà liée à cette correction : celle-ci ne "
                           "le sera pas. Désignez la déclaration déposée qu’elle traite — "
                           "aucune n’est modifiée."_s)),
            options);
        const std::optional<QString> designee = co_await choix;
        if (!vivant || !designee) {
            co_return;
        }
        periodeId = designee;
    }
    EditeurPeriodeTvaListe liste;
    try {
        auto lecture = scope_.future(editeurPeriodesProvider(EditeurPeriodesFiltre()));
        liste = co_await lecture;
    } catch (...) {
        // Without the periods the flow ends quietly.
        co_return;
    }
    if (!vivant) {
        co_return;
    }
    const std::optional<EditeurDeltaRegularisation> delta =
        deltaPourPeriode(correction, classification, periodeId);
    if (!periodeId) {
        periodeId = delta ? std::optional(delta->periodeOrigine.id) : correction.periodeId;
    }
    std::optional<EditeurPeriodeTva> designee;
    for (const EditeurPeriodeTva& p : liste.periodes) {
        if (periodeId && p.id == *periodeId) {
            designee = p;
        }
    }
    if (periodeId && !designee) {
        Toast::error(
            this, u"Déclaration d’origine introuvable"_s,
            u"La déclaration déposée que cette correction concerne n’est pas dans la liste des périodes. "
            "Rechargez la page avant d’ouvrir la régularisation."_s);
        co_return;
    }
    EditeurRegularisationOuverture ouverture;
    ouverture.periodes = liste.periodes;
    ouverture.periodeOrigine = designee;
    ouverture.achatId = id_;
    ouverture.montantInitial = montantProposeDepuisDelta(delta);
    ouverture.dateExigibiliteOrigine = delta ? delta->dateExigibiliteOrigine : std::nullopt;
    ouverture.typeInitial = EditeurTypeRegularisation::omissionTvaDeductible;
    EditeurRegularisationCorrection lien;
    lien.correctionId = lier ? std::optional(correction.id) : std::nullopt;
    lien.classification = classificationPourPeriode(classification, periodeId);
    lien.typeErreur = typeErreurPourPeriode(correction, periodeId);
    if (!lien.typeErreur) {
        lien.typeErreur = correction.typeErreur;
    }
    lien.classificationStatut = statutClassificationPourPeriode(correction, periodeId);
    if (!lien.classificationStatut) {
        lien.classificationStatut = correction.classificationStatut;
    }
    lien.periodeOrigineLibelle = designee ? std::optional(designee->libelle) : std::nullopt;
    ouverture.correction = lien;
    if (delta && !montantEstNul(delta->deltaBaseAutoliquidee)) {
        ouverture.baseHtInitiale = valeurAbsolueMontant(delta->deltaBaseAutoliquidee);
    }
    auto feuille = showTavikModal<EditeurRegularisation>(
        this, std::make_unique<EditeurRegularisationSheet>(scope_, std::move(ouverture)), options);
    const std::optional<EditeurRegularisation> creee = co_await feuille;
    if (!vivant || !creee) {
        co_return;
    }
    invaliderCorrection(correction);
    scope_.invalidate(editeurRegularisationsProvider(EditeurRegularisationsCle{creee->periodeRattrapageId}));
    if (!creee->avertissements.isEmpty()) {
        const EditeurAvertissement& premier = creee->avertissements.first();
        Toast::warning(this,
                       titreBandeauAvertissementEditeur(premier.code)
                           .value_or(u"Régularisation ouverte — un point à vérifier"_s),
                       premier.message);
    } else {
        Toast::success(this, u"Régularisation ouverte"_s,
                       u"Ligne "_s + creee->numeroAffiche + u" de "_s + creee->periodeRattrapageLibelle +
                           u". La déclaration d’origine n’est pas modifiée."_s);
    }
}

QCoro::Task<> EditeurAchatDetailPage::voirRegularisation(EditeurCorrection correction) {
    if (!correction.regularisationId) {
        co_return;
    }
    const QPointer<EditeurAchatDetailPage> vivant(this);
    auto lecture = attemptAction(
        this, scope_.read(editeurRegularisationsApiProvider)->lire(*correction.regularisationId),
        echecEditeur(u"Régularisation illisible"_s));
    const std::optional<EditeurRegularisation> r = co_await lecture;
    if (!vivant || !r) {
        co_return;
    }
    auto ouverture = scope_.read(appRouterProvider)
                         ->router()
                         .push(RouteNames::adminEditeurTvaCa3PourPeriode(r->periodeRattrapageId));
    co_await ouverture;
}

}  // namespace tavik::editeur
