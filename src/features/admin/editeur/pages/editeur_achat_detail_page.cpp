#include "features/admin/editeur/pages/editeur_achat_detail_page.h"

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "features/admin/editeur/models/editeur_json.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/utils/editeur_dates.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_facture_origine_sheet.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_picker_sheet.h"
#include "features/admin/editeur/widgets/editeur_page_header.h"
#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/deferred_rebuild.h"
#include "theme/app_breakpoints.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {

namespace {

QString titreLignesATrancher(const QList<int>& numeros) {
    QStringList textes;
    for (int n : numeros) {
        textes << QString::number(n);
    }
    return numeros.size() == 1 ? u"Ligne "_s + textes.first() + u" à trancher"_s
                               : u"Lignes "_s + textes.join(u", "_s) + u" à trancher"_s;
}

QString ligneDoublonForcage(const EditeurAchatDoublonItem& item) {
    return u"• "_s + (item.numero.isEmpty() ? u"Sans numéro"_s : item.numero) + u" du "_s +
           formaterDateFr(item.dateFacture) + u" — "_s + formaterMontantEur(item.montantTtcEur);
}

}  // namespace

EditeurAchatDetailPage::EditeurAchatDetailPage(Scope scope, QString id, EditeurAchatType type,
                                               const EditeurPieceImportee* importee, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)), type_(type) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"EditeurAchatDetailPage"_s);
    draft_.dateFacture = scope_.read(clockProvider)->now().date();
    if (importee) {
        apercuOctets_ = importee->fichier;
        apercuNom_ = importee->nomFichier;
        apercuMime_ = mimeFromFilename(importee->nomFichier);
    }
    racine_ = new QVBoxLayout(this);
    racine_->setContentsMargins(0, 0, 0, 0);
    racine_->setSpacing(0);
    reconstructionDifferee_ = new DeferredRebuild(this, [this] { rebuild(); });
    numeroTimer_ = scope_.read(clockProvider)->createTimer(this, TimerMode::SingleShot, 450ms, [this] {
        numeroSaisi_ = draft_.numero.trimmed();
        watchLiveDoublon();
    });
    referentielAbonnement_ = scope_.listen(
        editeurReferentielQualificationProvider,
        [this](const AsyncValue<EditeurReferentielQualification>& v) {
            std::optional<EditeurReferentielQualification> r =
                v.hasValue() && !v.hasError() ? std::optional(v.value()) : std::nullopt;
            if (r != referentiel_) {
                referentiel_ = std::move(r);
                if (!chargement_) {
                    DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
                }
            }
        },
        FireImmediately);
    rebuild();
    charger();
}

EditeurAchatDetailPage::~EditeurAchatDetailPage() = default;

DirtyBar* EditeurAchatDetailPage::dirtyBar() const {
    return dirtyBar_;
}

bool EditeurAchatDetailPage::modifiable() const {
    return detail_ && detail_->achat.statutSaisie == EditeurStatutSaisie::brouillon;
}

bool EditeurAchatDetailPage::estAvoir() const {
    return (detail_ ? detail_->achat.type : type_) == EditeurAchatType::avoir;
}

bool EditeurAchatDetailPage::faitGenerateurObligatoire() const {
    return draft_.faitGenerateurObligatoire(estAvoir());
}

QString EditeurAchatDetailPage::titre() const {
    const QString base = estAvoir() ? u"Avoir fournisseur"_s : u"Facture d’achat"_s;
    // The stored number, not the one being typed.
    const QString numero = detail_ ? detail_->achat.numero : QString();
    return numero.isEmpty() ? base : base + u" · "_s + numero;
}

void EditeurAchatDetailPage::charger() {
    launch(this, [this]() -> QCoro::Task<> { co_await loadTask(); });
}

QCoro::Task<> EditeurAchatDetailPage::loadTask() {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    chargement_ = true;
    erreurChargement_ = nullptr;
    rebuild();
    try {
        auto lecture = scope_.read(editeurAchatsApiProvider)->lire(id_);
        EditeurAchatDetail detail = co_await lecture;
        if (!vivant) {
            co_return;
        }
        hydrater(detail);
        chargement_ = false;
        rebuild();
        loadApercu();
    } catch (const std::exception& erreur) {
        // the failed load shows in place of the piece, with its retry
        qCWarning(lcTavik).noquote() << "Échec de chargement de la pièce d’achat éditeur" << erreur.what();
        if (vivant) {
            chargement_ = false;
            erreurChargement_ = std::current_exception();
            rebuild();
        }
    }
}

void EditeurAchatDetailPage::hydrater(const EditeurAchatDetail& detail) {
    const EditeurAchat& a = detail.achat;
    draft_.fill(a);
    numeroSaisi_ = a.numero.trimmed();
    detail_ = detail;
    modifie_ = false;
    if (premiereHydratation_) {
        modifie_ = draft_.proposeDateReception(a);
        premiereHydratation_ = false;
    }
    watchLiveDoublon();
    resoudreLibelles();
}

void EditeurAchatDetailPage::resoudreLibelles() {
    const int generation = ++generationLibelles_;
    launch(this, [this, generation]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        std::optional<QString> nom;
        if (const std::optional<QString> id = draft_.fournisseurId) {
            try {
                auto lecture = scope_.read(editeurFournisseursApiProvider)->lire(*id);
                const EditeurFournisseur f = co_await lecture;
                nom = f.nom;
            } catch (...) {
                // a supplier no longer readable: the piece names none
            }
        }
        if (!vivant || generation != generationLibelles_) {
            co_return;
        }
        draft_.fournisseurNom = nom;
        std::optional<QString> numeroOrigine;
        if (const std::optional<QString> id = draft_.achatOrigineId) {
            try {
                auto lecture = scope_.read(editeurAchatsApiProvider)->lire(*id);
                const EditeurAchatDetail origine = co_await lecture;
                numeroOrigine = origine.achat.numero;
            } catch (...) {
                // an original piece no longer readable: its number stays unnamed
            }
        }
        if (!vivant || generation != generationLibelles_) {
            co_return;
        }
        draft_.achatOrigineNumero = numeroOrigine;
        // The names come while the user may be at work in the form: they keep their place.
        DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
    });
}

void EditeurAchatDetailPage::loadApercu() {
    if (!apercuOctets_.isEmpty() || !detail_ || !detail_->achat.pieceStorageKey) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        try {
            auto lecture = scope_.read(editeurAchatsApiProvider)->lirePiece(id_);
            const EditeurPieceJointe piece = co_await lecture;
            if (!vivant || !apercuOctets_.isEmpty()) {
                co_return;
            }
            apercuNom_ = piece.nomOrigine.value_or(u"Justificatif"_s);
            apercuMime_ = piece.mime;
            if (piece.fichierBase64 && !piece.fichierBase64->isEmpty()) {
                const QByteArray::FromBase64Result lu = QByteArray::fromBase64Encoding(
                    piece.fichierBase64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (lu) {
                    apercuOctets_ = *lu;
                }
            }
            delete apercu_;
            refreshApercu();
        } catch (...) {
            // The panel then offers to open the document instead.
        }
    });
}

void EditeurAchatDetailPage::markChanged() {
    if (!modifie_) {
        modifie_ = true;
        refreshDerived();
    }
}

void EditeurAchatDetailPage::cancelChanges() {
    if (detail_) {
        const EditeurAchatDetail stocke = *detail_;
        hydrater(stocke);
        // Asked from the bar's own button, which the rebuild deletes.
        reconstructionDifferee_->request();
    }
}

std::optional<QString> EditeurAchatDetailPage::chuteConfirmations() const {
    return detail_ ? draft_.chuteConfirmations(detail_->achat) : std::nullopt;
}

EditeurDoublonCle EditeurAchatDetailPage::cleDoublon() const {
    return {numeroSaisi_, detail_ ? detail_->achat.type : type_, draft_.fournisseurId, id_};
}

void EditeurAchatDetailPage::watchLiveDoublon() {
    doublonLive_.reset();
    if (numeroSaisi_.isEmpty()) {
        doublonAbonnement_ = {};
        refreshLiveDoublon();
        return;
    }
    doublonAbonnement_ = scope_.listen(
        editeurDoublonProvider(cleDoublon()),
        [this](const AsyncValue<EditeurAchatDoublon>& v) {
            doublonLive_ =
                v.hasValue() && !v.hasError() && !v.isLoading() ? std::optional(v.value()) : std::nullopt;
            refreshLiveDoublon();
        },
        FireImmediately);
}

// ---- Actions ----

void EditeurAchatDetailPage::setEnCours(bool enCours) {
    if (enCours_ != enCours) {
        enCours_ = enCours;
        // Most actions start from one of the form's buttons, which the rebuild deletes: the
        // actions go off once its signal has returned.
        reconstructionDifferee_->request();
    }
}

void EditeurAchatDetailPage::enregistrer() {
    if (const std::optional<QString> message = draft_.firstLigneError()) {
        Toast::error(this, u"Ligne de TVA invalide"_s, *message);
        return;
    }
    sendSave(false);
}

void EditeurAchatDetailPage::sendSave(bool forcer) {
    if (!detail_) {
        return;
    }
    EditeurAchatModification m = draft_.modification(detail_->achat, forcer);
    erreursChamps_.clear();
    setEnCours(true);
    launch(this, [this, m = std::move(m), forcer]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        bool doublon = false;
        try {
            auto envoi = scope_.read(editeurAchatsApiProvider)->modifier(id_, m);
            const EditeurAchatDetail detail = co_await envoi;
            if (vivant) {
                applyMutation(detail, u"Modifications enregistrées"_s);
            }
        } catch (const std::exception& erreur) {
            // a duplicate number asks whether to save anyway; the rest is the page's failure
            if (!forcer && estDoublonAchat(erreur)) {
                qCWarning(lcTavik).noquote()
                    << "Enregistrement refusé : doublon de numéro chez ce fournisseur" << erreur.what();
                doublon = true;
            } else if (vivant) {
                echec(std::current_exception(), u"L’enregistrement a échoué."_s);
            }
        }
        if (doublon && vivant) {
            setEnCours(false);
            auto question = proposerForcageDoublon([this] { sendSave(true); }, u"Enregistrer quand même"_s);
            co_await question;
        }
    });
}

void EditeurAchatDetailPage::validatePiece() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        ConfirmQuestion question;
        question.title = u"Valider cette pièce ?"_s;
        question.message =
            u"Une pièce validée n’est plus modifiable : elle entre dans le dossier justificatif "
            "conservé six ans. Vérifiez le mécanisme de TVA et les montants avant de continuer."_s;
        question.confirmLabel = u"Valider"_s;
        question.cancelLabel = u"Annuler"_s;
        auto confirmation = showConfirmDialog(this, question);
        const bool confirme = co_await confirmation;
        if (vivant && confirme) {
            sendValidation(false);
        }
    });
}

void EditeurAchatDetailPage::sendValidation(bool forcer) {
    setEnCours(true);
    launch(this, [this, forcer]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        bool doublon = false;
        try {
            auto envoi = scope_.read(editeurAchatsApiProvider)->valider(id_, forcer);
            const EditeurAchatDetail detail = co_await envoi;
            if (vivant) {
                applyMutation(detail, u"Pièce validée"_s);
            }
        } catch (const std::exception& erreur) {
            // a duplicate number asks whether to validate anyway; the rest is the page's failure
            if (!forcer && estDoublonAchat(erreur)) {
                qCWarning(lcTavik).noquote()
                    << "Validation refusée : doublon de numéro chez ce fournisseur" << erreur.what();
                doublon = true;
            } else if (vivant) {
                echec(std::current_exception(), u"La validation a échoué."_s);
            }
        }
        if (doublon && vivant) {
            setEnCours(false);
            auto question = proposerForcageDoublon([this] { sendValidation(true); }, u"Valider quand même"_s);
            co_await question;
        }
    });
}

QCoro::Task<> EditeurAchatDetailPage::proposerForcageDoublon(std::function<void()> reessayer,
                                                             QString libelleConfirmation) {
    const QPointer<EditeurAchatDetailPage> vivant(this);
    QList<EditeurAchatDoublonItem> doublons;
    if (doublonLive_ && doublonLive_->existe) {
        doublons = doublonLive_->achats;
    } else if (detail_ && detail_->doublon) {
        doublons = detail_->doublon->achats;
    }
    QStringList lignes;
    for (const EditeurAchatDoublonItem& d : doublons) {
        lignes << ligneDoublonForcage(d);
    }
    ConfirmQuestion question;
    question.title = u"Une pièce porte déjà ce numéro"_s;
    question.message =
        (lignes.isEmpty() ? QString() : lignes.join(u'\n') + u"\n\n"_s) +
        u"Poursuivre déduirait une seconde fois la même TVA. Ne poursuivez que s’il s’agit réellement "
        "d’une pièce distincte : renumérotation du fournisseur, ou avoir reprenant le numéro de la "
        "facture qu’il corrige."_s;
    question.confirmLabel = libelleConfirmation;
    question.cancelLabel = u"Annuler"_s;
    question.isDestructive = true;
    auto confirmation = showConfirmDialog(this, question);
    const bool confirme = co_await confirmation;
    if (vivant && confirme) {
        reessayer();
    }
}

void EditeurAchatDetailPage::applyMutation(const EditeurAchatDetail& detail, const QString& message) {
    hydrater(detail);
    enCours_ = false;
    erreursChamps_.clear();
    scope_.invalidate(editeurAchatDetailProvider(id_));
    DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
    const QList<EditeurAvertissement> critiques = detail.critiques();
    if (critiques.isEmpty()) {
        Toast::success(this, message);
    } else {
        Toast::warning(this,
                       titreAvertissementCritiqueEditeur(critiques.first().code)
                           .value_or(message + u" — un point à vérifier"_s),
                       critiques.first().message);
    }
}

void EditeurAchatDetailPage::echec(const std::exception_ptr& erreur, const QString& contexte) {
    QString titre = u"Action impossible"_s;
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        // the refused fields kept for the form, a title naming the lines to decide or a filed period
        qCWarning(lcTavik).noquote() << "Échec d’une action sur une pièce d’achat éditeur" << e.what();
        erreursChamps_ = champsInvalidesEditeur(e);
        const QList<int> numeros = lignesAConfirmerEditeur(e);
        if (!numeros.isEmpty()) {
            titre = titreLignesATrancher(numeros);
        } else if (estPeriodeFigee(e)) {
            titre = u"Période déposée"_s;
        }
    } catch (...) {
        // not one of ours: the form keeps no refused field
        qCWarning(lcTavik).noquote() << "Échec d’une action sur une pièce d’achat éditeur";
        erreursChamps_.clear();
    }
    enCours_ = false;
    DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
    Toast::error(this, titre, messageErreurEditeur(erreur, contexte));
}

void EditeurAchatDetailPage::startMutation(std::function<QCoro::Task<EditeurAchatDetail>()> appel,
                                           QString succes, QString contexte) {
    setEnCours(true);
    launch(this, [this, appel = std::move(appel), succes, contexte]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        try {
            auto tache = appel();
            const EditeurAchatDetail detail = co_await tache;
            if (vivant) {
                applyMutation(detail, succes);
            }
        } catch (...) {
            // the page's failure: its refused fields in the form, its titles
            if (vivant) {
                echec(std::current_exception(), contexte);
            }
        }
    });
}

void EditeurAchatDetailPage::supprimer() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        ConfirmQuestion question;
        question.title = u"Supprimer ce brouillon ?"_s;
        question.message = u"La pièce et son justificatif seront supprimés définitivement."_s;
        question.confirmLabel = u"Supprimer"_s;
        question.cancelLabel = u"Annuler"_s;
        question.isDestructive = true;
        auto confirmation = showConfirmDialog(this, question);
        const bool confirme = co_await confirmation;
        if (!vivant || !confirme) {
            co_return;
        }
        setEnCours(true);
        try {
            auto suppression = scope_.read(editeurAchatsApiProvider)->supprimer(id_);
            co_await suppression;
            if (!vivant) {
                co_return;
            }
            Toast::success(this, u"Brouillon supprimé"_s);
            // The piece no longer exists: the actions stay off.
            const std::shared_ptr<AppRouter> routeur = scope_.read(appRouterProvider);
            if (routeur->router().canPop()) {
                launch(routeur.get(), routeur->router().pop());
            }
        } catch (...) {
            // the page's failure: its refused fields in the form, its titles
            if (vivant) {
                echec(std::current_exception(), u"La suppression a échoué."_s);
            }
        }
    });
}

void EditeurAchatDetailPage::recalculer() {
    const QString id = id_;
    startMutation(
        [api = scope_.read(editeurAchatsApiProvider), id] { return api->recalculerExigibilite(id); },
        u"Exigibilité recalculée"_s, u"Le recalcul a échoué."_s);
}

void EditeurAchatDetailPage::ajouterPaiement() {
    if (!detail_) {
        return;
    }
    const QString reste = detail_->achat.resteAPayer();
    const std::optional<EditeurMoyenPaiement> moyen = detail_->achat.moyenPaiement;
    launch(this, [this, reste, moyen]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurPaiementInput>(
            this,
            std::make_unique<EditeurPaiementSheet>(reste, moyen, scope_.read(clockProvider)->now().date()),
            options);
        const std::optional<EditeurPaiementInput> paiement = co_await ouverture;
        if (!vivant || !paiement) {
            co_return;
        }
        const QString id = id_;
        startMutation([api = scope_.read(editeurAchatsApiProvider), id,
                       p = *paiement] { return api->ajouterPaiement(id, p); },
                      u"Règlement enregistré"_s, u"L’enregistrement du règlement a échoué."_s);
    });
}

void EditeurAchatDetailPage::supprimerPaiement(const QString& paiementId) {
    const QString id = id_;
    startMutation([api = scope_.read(editeurAchatsApiProvider), id,
                   paiementId] { return api->supprimerPaiement(id, paiementId); },
                  u"Règlement annulé"_s, u"L’annulation du règlement a échoué."_s);
}

void EditeurAchatDetailPage::addLigne() {
    draft_.addLigne();
    modifie_ = true;
    reconstructionDifferee_->request();
}

void EditeurAchatDetailPage::removeLigne(int position) {
    if (draft_.removeLigne(position)) {
        modifie_ = true;
        reconstructionDifferee_->request();
    }
}

void EditeurAchatDetailPage::reporterTotaux() {
    draft_.carryOverTotaux();
    modifie_ = true;
    // The button goes with the gap it offered to close: the form keeps how far it was scrolled,
    // not the place of a control that no longer shows.
    if (QWidget* focus = focusWidget(); focus && isAncestorOf(focus)) {
        focus->clearFocus();
    }
    reconstructionDifferee_->request();
}

void EditeurAchatDetailPage::arbitrerLigne(int numero, const EditeurAchatLigneTva& ligne) {
    if (modifie_) {
        Toast::info(
            this, u"Enregistrez d’abord vos modifications"_s,
            u"L’arbitrage porte sur la ligne telle qu’elle est enregistrée : le serveur requalifie à partir "
            "de ce qu’il connaît de la pièce."_s);
        return;
    }
    if (!detail_) {
        return;
    }
    const EditeurMecanismeTva mecanismePiece = detail_->achat.mecanisme;
    launch(this, [this, numero, ligne, mecanismePiece]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurLigneQualificationInput>(
            this, std::make_unique<EditeurQualificationSheet>(numero, ligne, mecanismePiece, referentiel_),
            options);
        const std::optional<EditeurLigneQualificationInput> input = co_await ouverture;
        if (!vivant || !input) {
            co_return;
        }
        const QString id = id_;
        const QString message = u"Ligne "_s + QString::number(numero) +
                                (input->confirmeeParUtilisateur ? u" — traitement confirmé"_s
                                                                : u" — qualification mise à jour"_s);
        startMutation([api = scope_.read(editeurAchatsApiProvider), id, ligneId = ligne.id,
                       q = *input] { return api->qualifierLigne(id, ligneId, q); },
                      message, u"L’arbitrage de la ligne a échoué."_s);
    });
}

void EditeurAchatDetailPage::conduireVersLaLigneATrancher() {
    if (!detail_) {
        return;
    }
    const QMap<int, EditeurAchatLigneTva> lignes = detail_->lignesAQualifierNumerotees();
    if (lignes.isEmpty()) {
        return;
    }
    if (!modifie_) {
        Toast::info(
            this, titreLignesATrancher(lignes.keys()),
            u"La pièce ne peut pas être validée tant qu’une ligne n’a pas de traitement TVA tranché : ces "
            "lignes n’entrent dans aucune déclaration."_s);
    }
    arbitrerLigne(lignes.firstKey(), lignes.first());
}

void EditeurAchatDetailPage::chooseFournisseur() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurFournisseur>(
            this, std::make_unique<EditeurFournisseurPickerSheet>(scope_, draft_.fournisseurId), options);
        const std::optional<EditeurFournisseur> f = co_await ouverture;
        if (!vivant || !f) {
            co_return;
        }
        draft_.chooseFournisseur(*f);
        modifie_ = true;
        numeroSaisi_ = draft_.numero.trimmed();
        watchLiveDoublon();
        rebuild();
    });
}

void EditeurAchatDetailPage::chooseFactureOrigine() {
    if (!draft_.fournisseurId) {
        Toast::info(this, u"Choisissez d’abord le fournisseur"_s,
                    u"La facture d’origine doit appartenir au même fournisseur que l’avoir."_s);
        return;
    }
    launch(this, [this, fournisseurId = *draft_.fournisseurId]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto ouverture = showTavikModal<EditeurAchat>(
            this, std::make_unique<EditeurFactureOrigineSheet>(scope_, fournisseurId, draft_.achatOrigineId),
            options);
        const std::optional<EditeurAchat> facture = co_await ouverture;
        if (!vivant || !facture) {
            co_return;
        }
        draft_.achatOrigineId = facture->id;
        draft_.achatOrigineNumero = facture->numero;
        modifie_ = true;
        rebuild();
    });
}

void EditeurAchatDetailPage::chooseDate(std::function<void(QDate)> affecter, std::optional<QDate> valeur,
                                        const QString& titre) {
    launch(this, [this, affecter = std::move(affecter), valeur, titre]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        const QDate initiale = valeur.value_or(draft_.dateFacture);
        DayPickerTexts textes;
        textes.help = titre;
        auto choix = showDayPicker(this, initiale, QDate(initiale.year() - 10, 1, 1),
                                   QDate(initiale.year() + 10, 1, 1), textes);
        const std::optional<QDate> jour = co_await choix;
        if (vivant && jour) {
            affecter(*jour);
            modifie_ = true;
            rebuild();
        }
    });
}

void EditeurAchatDetailPage::openJustificatif() {
    runAction(
        this,
        [this]() -> QCoro::Task<> {
            const QPointer<EditeurAchatDetailPage> vivant(this);
            auto lecture = scope_.read(editeurAchatsApiProvider)->lirePiece(id_);
            const EditeurPieceJointe piece = co_await lecture;
            if (!vivant) {
                co_return;
            }
            if (!piece.downloadUrl || piece.downloadUrl->isEmpty()) {
                Toast::info(this, u"Document indisponible"_s);
                co_return;
            }
            if (!FileOpener::openFromUrl(scope_, *piece.downloadUrl)) {
                Toast::error(this, u"Ouverture impossible"_s,
                             u"Aucune application n’a pu ouvrir ce document sur cet appareil."_s);
            }
        },
        echecEditeur(u"Document indisponible"_s));
}

void EditeurAchatDetailPage::remplacerJustificatif() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        auto choix = MediaPicker::pickDocumentNative(this);
        const PickedDocumentResult resultat = co_await choix;
        if (!vivant || resultat.isCancelled()) {
            co_return;
        }
        if (resultat.refus == PickedMediaRefus::tailleDepassee) {
            const double mo = static_cast<double>(resultat.tailleOctets.value_or(0)) / 1048576.0;
            Toast::error(
                this, u"Fichier trop volumineux"_s,
                u"Ce fichier pèse "_s + QString::number(mo, 'f', 1) + u" Mo : la limite est de 10 Mo."_s);
            co_return;
        }
        if (resultat.refus) {
            Toast::error(this, u"Format non accepté"_s, u"Choisissez un PDF, un PNG ou un JPG."_s);
            co_return;
        }
        const PickedMedia fichier = *resultat.media;
        setEnCours(true);
        try {
            auto envoi =
                scope_.read(editeurAchatsApiProvider)->attacherPiece(id_, fichier.bytes, fichier.filename);
            const EditeurAchatDetail detail = co_await envoi;
            if (!vivant) {
                co_return;
            }
            apercuOctets_ = fichier.bytes;
            apercuNom_ = fichier.filename;
            apercuMime_ = fichier.mimeType;
            delete apercu_;
            applyMutation(detail, u"Justificatif enregistré"_s);
        } catch (...) {
            // the page's failure: its refused fields in the form, its titles
            if (vivant) {
                echec(std::current_exception(), u"L’envoi du justificatif a échoué."_s);
            }
        }
    });
}

void EditeurAchatDetailPage::proposerTauxBce() {
    const std::optional<QString> montant = normaliserSaisieMontant(draft_.montantHtDevise);
    if (!montant) {
        Toast::info(this, u"Montant en devise manquant"_s,
                    u"Saisissez le montant HT dans la devise de la facture."_s);
        return;
    }
    const std::optional<QDate> exigibilite = detail_ ? detail_->achat.dateExigibilite : std::nullopt;
    const QDate jour = exigibilite.value_or(draft_.dateFacture);
    const QString devise = draft_.devise;
    setEnCours(true);
    launch(this, [this, montant, jour, devise, surFacture = !exigibilite]() -> QCoro::Task<> {
        const QPointer<EditeurAchatDetailPage> vivant(this);
        try {
            auto conversion = scope_.read(editeurAchatsApiProvider)->convertirDevise(jour, devise, *montant);
            const EditeurConversionDevise c = co_await conversion;
            if (!vivant) {
                co_return;
            }
            draft_.applyConversion(c);
            enCours_ = false;
            modifie_ = true;
            DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
            Toast::success(
                this, u"Taux de la BCE appliqué"_s,
                u"Cotation du "_s + formaterDateFr(c.dateTaux) +
                    (surFacture ? u" (retenue sur la date de facture, la pièce n’étant pas encore exigible)"_s
                                : QString()) +
                    u". Le taux, sa date et sa source seront enregistrés sur la pièce."_s);
        } catch (...) {
            // the page drawn again, its actions on, before the toast
            if (vivant) {
                enCours_ = false;
                DeferredRebuild::rebuildKeepingPlace(this, [this] { rebuild(); });
                Toast::error(this, u"Taux indisponible"_s,
                             messageErreurEditeur(
                                 std::current_exception(),
                                 u"La cotation n’a pas pu être récupérée. Saisissez le taux à la main."_s));
            }
        }
    });
}

}  // namespace tavik::editeur
