/*
 * Drives the VAT history screen as a chain of subscriptions. Permissions, establishment and user
 * lead to the tax parameters, whose regime in turn opens the filed declarations and, for a
 * manager, the vault documents. Each stage closes and clears the lists below it before it draws.
 * The explorer appears once both lists have stopped loading; from then on loaded figures and the
 * deposit lock update it in place through majExplorateur, while a change in a list builds a new
 * one. The coroutines check a QPointer to the page after they wait, before touching its members
 * again.
 */
#include "features/staff/comptabilite/pages/tva_historique_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/data/ca3_api.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/sheets/legacy_disclaimer_modal.h"
#include "features/staff/comptabilite/sheets/legacy_document_apercu_sheet.h"
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"
#include "features/staff/comptabilite/state/ca3_providers.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/coffre_explorateur.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_header_bar.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Keys with this ending belong to no single period, so loadFigures stops before asking the server
// for their figures.
const QString kSansPeriodeSuffixe = u"-SANS-PERIODE"_s;

// Words a failed figures request for the period's row. The network kind is tested before the code,
// so a lost connection is reported as such whatever code comes with it. A missing code becomes an
// empty string, matches none of the cases and ends at the general sentence.
QString messageChiffresIndisponibles(const AppException& e) {
    if (e.kind() == AppErrorKind::network) {
        return u"Connexion impossible : montants non chargés."_s;
    }
    const QString code = e.code().value_or(QString());
    if (code == u"CA3_REGIME_FRANCHISE") {
        return u"Aucune déclaration de TVA à déposer pour ce régime."_s;
    }
    if (code == u"CA3_REGIME_SIMPLIFIE") {
        return u"Régime réel simplifié : la déclaration annuelle CA12 remplace la CA3."_s;
    }
    if (code == u"CA3_PARAMETRES_FISCAUX_ABSENTS") {
        return u"Paramètres fiscaux incomplets : montants non calculables."_s;
    }
    if (code == u"CA3_PERIODE_FORMAT_INVALIDE") {
        return u"Période incompatible avec votre régime de TVA."_s;
    }
    return u"Montants indisponibles pour cette période."_s;
}

// A regime not yet known is an empty optional, equal to neither value, so it answers false just
// like the regimes without a CA3.
bool fileUneCa3(std::optional<RegimeTva> regime) {
    return regime == RegimeTva::reelNormalMensuel || regime == RegimeTva::reelNormalTrimestriel;
}

}  // namespace

TvaHistoriquePage::TvaHistoriquePage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"tvaHistoriquePage"_s);
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the first rule below would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    // The selectors rely on object names given here, in remplacer and in enTete; renaming a widget
    // there drops its style without any error.
    setStyleSheet(
        u"QWidget#tvaHistoriquePage { background: %1; }"
        "QFrame#tvaHistoriqueTrait { background: %2; border: none; }"
        "QFrame#tvaHistoriqueEnTete { background: %3; border: 1px solid %2; "
        "border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"_s.arg(sheetColor(colors(this).background),
                                                               sheetColor(colors(this).border),
                                                               sheetColor(colors(this).surface)));
    // Must exist before the rebuild() at the end of the constructor, because remplacer adds the
    // first view to it.
    racine_ = new QVBoxLayout(this);
    racine_->setContentsMargins(0, 0, 0, 0);
    racine_->setSpacing(0);
    // These three listeners are registered without FireImmediately, so the explicit rebuild()
    // after them is what draws the first view.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentUserProvider, this, [this](const auto&) { rebuild(); });
    rebuild();
}

// Read from the scope at each call instead of being stored, so a redraw after a change of rights
// uses the current answer.
bool TvaHistoriquePage::responsable() const {
    return responsableEtablissement(scope_);
}

// Swaps the whole content, title bar included, and makes the given widget a child of the new
// frame. The page therefore holds one view at a time, and callers must not keep using the widget
// they showed before.
void TvaHistoriquePage::remplacer(QWidget* vue) {
    if (vue_) {
        // Out of the page at once (a click may still be running in it), deleted later.
        vue_->hide();
        vue_->setParent(nullptr);
        vue_->deleteLater();
    }
    // The old explorer lives on until its deferred deletion, so its QPointer would still be set.
    // Clearing it by hand keeps majExplorateur from updating a discarded widget and lets
    // renderBody tell that no explorer is on screen.
    explorateur_.clear();
    auto* cadre = new QWidget(this);
    auto* column = new QVBoxLayout(cadre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(barreTitre(cadre));
    auto* trait = new QFrame(cadre);
    trait->setObjectName(u"tvaHistoriqueTrait"_s);
    trait->setFixedHeight(1);
    column->addWidget(trait);
    vue->setParent(cadre);
    // The stretch gives the view all the height left under the title bar and the line.
    column->addWidget(vue, 1);
    vue_ = cadre;
    racine_->addWidget(cadre);
}

QWidget* TvaHistoriquePage::barreTitre(QWidget* parent) {
    QPushButton* retour = etatsBoutonContour(u"Retour à la CA3"_s, KitIcon::arrowBack, nullptr);
    retour->setObjectName(u"tvaHistoriqueRetour"_s);
    connect(retour, &QPushButton::clicked, this, [this] {
        launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffComptabiliteTvaCa3));
    });
    auto* barre = new ListHeaderBar(u"Historique TVA"_s, {retour}, parent);
    barre->setObjectName(u"tvaHistoriqueTitre"_s);
    barre->setMinimumHeight(60);
    return barre;
}

// Starts the chain again from the top. The subscriptions are closed and their data cleared first,
// so the lists of the previous establishment can't be drawn under the new one.
void TvaHistoriquePage::rebuild() {
    abonnementParametres_.close();
    abonnementDeclarations_.close();
    abonnementDocuments_.close();
    declarations_.reset();
    documents_.reset();
    regime_.reset();
    // A widget returned here explains why there is nothing to load, and ends the chain. A null
    // result lets it go on; restoId_ is handed over in the call, set nowhere else in this class,
    // and dereferenced just below.
    if (QWidget* etat = etatsAvantTva(
            scope_, restoId_,
            u"Vous n'avez pas l'autorisation de consulter l'historique de TVA de cet établissement."_s,
            u"Sélectionnez un établissement pour consulter son historique de TVA."_s)) {
        remplacer(etat);
        return;
    }
    // FireImmediately runs showParametres with the current value straight away, so a view is in
    // place even while the parameters are still loading.
    abonnementParametres_ = scope_.listen(
        ca3ParametresFiscauxProvider(*restoId_),
        [this](const AsyncValue<ParametresFiscaux>& valeur) { showParametres(valeur); }, FireImmediately);
}

// Runs for each new value of the parameters and restarts both lists, since the regime decides
// whether the periods are months or quarters.
void TvaHistoriquePage::showParametres(const AsyncValue<ParametresFiscaux>& valeur) {
    abonnementDeclarations_.close();
    abonnementDocuments_.close();
    declarations_.reset();
    documents_.reset();
    if (valeur.isLoading()) {
        remplacer(etatsChargement());
        return;
    }
    if (valeur.hasError()) {
        // The parameters subscription stays open in this state, so the value that follows a retry
        // comes back through this method and needs no other wiring.
        remplacer(etatsVueErreur(
            u"Régime de TVA non chargé"_s,
            u"Sans lui, l'historique ne peut pas savoir si vos périodes sont des mois ou des trimestres."_s,
            [this] { scope_.invalidate(ca3ParametresFiscauxProvider(restoId_.value_or(QString()))); }));
        return;
    }
    regime_ = valeur.value().regimeTva;
    // The callback can run inside this call, before documents_ is set; renderBody then sees an
    // unset list and shows the loading view.
    abonnementDeclarations_ = scope_.listen(
        tvaHistoriqueDeclarationsProvider(*restoId_),
        [this](const AsyncValue<Ca3DeclarationsParPeriode>& v) {
            declarations_ = v;
            renderBody();
        },
        FireImmediately);
    if (responsable()) {
        abonnementDocuments_ = scope_.listen(
            tvaHistoriqueDocumentsProvider(*restoId_),
            [this](const AsyncValue<QList<LegacyDocument>>& v) {
                documents_ = v;
                renderBody();
            },
            FireImmediately);
    } else {
        // Someone who is not a manager gets an empty list that counts as loaded. Left unset, it
        // would keep renderBody waiting for documents that are never requested.
        documents_ = AsyncValue<QList<LegacyDocument>>::data({});
    }
    // Needed when documents_ was filled by hand just above: the declarations callback may already
    // have run while it was unset, and no documents callback will follow to draw the page.
    renderBody();
}

// Rebuilds the year groups from the current lists, the figures in etats_ and the clock. It changes
// no state, so both renderBody and majExplorateur can call it whenever one of these inputs has
// changed.
QList<CoffreAnneeVue> TvaHistoriquePage::annees() {
    const bool trimestriel = regime_ == RegimeTva::reelNormalTrimestriel;
    const AppColors& c = colors(this);
    const TvaHistoriqueCouleurs couleurs{c.success, c.textSecondary, c.warning};
    // A failure of either list is silent: no filing badge, or no document.
    const Ca3DeclarationsParPeriode declarations =
        declarations_ && !declarations_->hasError()
            ? declarations_->valueOrNull().value_or(Ca3DeclarationsParPeriode{})
            : Ca3DeclarationsParPeriode{};
    const QList<LegacyDocument> documents = documents_ && !documents_->hasError()
                                                ? documents_->valueOrNull().value_or(QList<LegacyDocument>{})
                                                : QList<LegacyDocument>{};
    // One reading of the clock serves both the closed periods and the grouping, so the two can't
    // fall on different sides of midnight at a month's end.
    const QDateTime maintenant = scope_.read(clockProvider)->now();
    return buildAnneesHistoriqueTva(couleurs, declarations, documents, responsable(), etats_,
                                    tvaPeriodesCloses(trimestriel ? 8 : 24, trimestriel, maintenant),
                                    trimestriel, maintenant);
}

// Both list callbacks end here, in either order. Nothing but the loading view is drawn until each
// list holds data or an error; an error does not block the page.
void TvaHistoriquePage::renderBody() {
    if (!declarations_ || !documents_ || declarations_->isLoading() || documents_->isLoading()) {
        // When one list arrives while the other is still loading, the loading view already on
        // screen is kept instead of being rebuilt.
        if (vue_ && !explorateur_ && vue_->findChild<QWidget*>(u"etatsChargement"_s)) {
            return;
        }
        remplacer(etatsChargement());
        return;
    }
    const QList<CoffreAnneeVue> vues = annees();
    // Neither list is loading at this point, so one without an error has a value to dereference; a
    // list in error counts as 0.
    const int nbDeclarations =
        declarations_->hasError() ? 0 : static_cast<int>(declarations_->valueOrNull()->size());
    const int nbDocuments = documents_->hasError() ? 0 : static_cast<int>(documents_->valueOrNull()->size());
    auto* vide = new EmptyStateWidget(KitIcon::folder, u"Aucune période à afficher"_s,
                                      u"L'historique se remplit période par période."_s);
    const bool gerant = responsable();
    QPointer<TvaHistoriquePage> page(this);
    // The lambdas capture the key or document by value and the coroutines take it by value too,
    // because the reference given by the explorer may be gone when a coroutine resumes.
    CoffreActions actions{
        .onDeposer = [this](const QString& cle) { launch(this, [this, cle] { return deposer(cle); }); },
        .onApercu = [this](const CoffreDocumentVue& vue) { apercu(vue); },
        .onTelecharger =
            [this](const CoffreDocumentVue& vue) { launch(this, [this, vue] { return download(vue); }); },
        .onOuverturePeriode =
            [this](const QString& cle) { launch(this, [this, cle] { return loadFigures(cle); }); },
    };
    auto* explorateur =
        new CoffreExplorateur(vues, enTete(gerant, nbDeclarations, nbDocuments), vide, actions);
    explorateur->setObjectName(u"tvaHistoriqueExplorateur"_s);
    explorateur->setLibelleAjout(u"Ajouter une pièce"_s);
    // Adding is closed to anyone but a manager, and to the manager as well while a deposit is
    // under way.
    explorateur->setLectureSeule(depotEnCours_ || !gerant);
    explorateur->setPadding(QMargins(24, 20, 24, 20));
    remplacer(explorateur);
    // Set after remplacer, which clears this pointer.
    explorateur_ = explorateur;

    // Happens once in the life of the page, at the first render that has a year to show. Figures
    // of the other periods are requested only when they are opened.
    if (!premierChargement_ && !vues.isEmpty()) {
        premierChargement_ = true;
        if (!vues.first().periodes.isEmpty()) {
            const QString cle = vues.first().periodes.first().cle;
            // Once the frame is drawn: the newest period has its figures ready when it is opened.
            QTimer::singleShot(0, this, [page, cle] {
                if (page) {
                    launch(page.data(), [p = page.data(), cle] { return p->loadFigures(cle); });
                }
            });
        }
    }
}

// Refreshes the explorer without replacing the widget. When none is shown this does nothing, and
// nothing is lost: figures that arrive meanwhile stay in etats_ and are picked up by the next
// annees().
void TvaHistoriquePage::majExplorateur() {
    if (explorateur_) {
        explorateur_->setAnnees(annees());
        explorateur_->setLectureSeule(depotEnCours_ || !responsable());
    }
}

// The counts are those of the render that builds the card; majExplorateur leaves it alone. With 3
// documents a manager reads "3 pièce(s) rangée(s)", while others get a fixed title and a text
// without the deposit instructions.
QWidget* TvaHistoriquePage::enTete(bool gerant, int declarations, int documents) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* carte = new QFrame;
    carte->setObjectName(u"tvaHistoriqueEnTete"_s);
    auto* column = new QVBoxLayout(carte);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s8);
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(space::s10);
    auto* icone = new QLabel(carte);
    icone->setPixmap(kitIconPixmap(KitIcon::inbox, 22, c.accent));
    ligne->addWidget(icone, 0, Qt::AlignTop);
    QLabel* titre = etatsTexte(gerant ? QString::number(documents) + u" pièce(s) rangée(s)"_s
                                      : u"Historique de vos déclarations de TVA"_s,
                               carte);
    titre->setObjectName(u"tvaHistoriqueCompte"_s);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(titre);
    ligne->addWidget(titre, 1);
    column->addLayout(ligne);
    QLabel* texte = etatsTexte(
        gerant
            ? u"Rangez ici, mois par mois, votre récapitulatif de TVA et l'accusé de réception de la "
              u"déclaration. Conservation six ans (LPF art. L102 B) : chaque fichier est enregistré avec "
              u"l'empreinte SHA-256 de son contenu d'origine."_s
            : u"Les montants de chaque période sont consultables ci-dessous. Le dépôt et la consultation des "
              u"pièces sont réservés au responsable de l'établissement."_s,
        carte);
    t.bodyMedium.withColor(c.textPrimary).applyTo(texte);
    column->addWidget(texte);
    if (declarations == 0) {
        QLabel* note = etatsTexte(
            u"Aucune déclaration n'a encore été enregistrée comme déposée : les montants affichés sont des "
            u"estimations calculées à ce jour, pas les chiffres transmis à l'administration."_s,
            carte);
        t.bodySmall.withColor(c.textSecondary).applyTo(note);
        column->addWidget(note);
    }
    return carte;
}

// Loads the figures of one period into etats_. clesDemandees_ lets a key through once: it stays
// there during the request and after a success, so reopening the period sends nothing, and a
// failed request takes it out again.
QCoro::Task<> TvaHistoriquePage::loadFigures(QString cle) {
    if (clesDemandees_.contains(cle) || !restoId_) {
        co_return;
    }
    // Inserted before the first wait, so a second opening during the request returns at the test
    // above.
    clesDemandees_.insert(cle);
    // The answer depends on the regime alone, so the key stays in clesDemandees_ and reopening the
    // period does not ask again.
    if (!fileUneCa3(regime_)) {
        etats_[cle] = {.message = u"Votre régime de TVA ne donne pas lieu à une déclaration CA3."_s};
        majExplorateur();
        co_return;
    }
    if (cle.endsWith(kSansPeriodeSuffixe)) {
        co_return;
    }
    QPointer<TvaHistoriquePage> page(this);
    etats_[cle] = {.chargement = true};
    majExplorateur();
    // A filed period shows the figures frozen in its declaration, any other one an estimate. If
    // "2025-11" is in the map and "2025-12" is not, the first goes to getDeclaration with its id
    // and the second to preview with its key. A declarations list in error leaves the id empty,
    // which also leads to the estimate.
    std::optional<QString> declarationId;
    if (declarations_ && declarations_->hasValue() && !declarations_->hasError()) {
        const Ca3DeclarationsParPeriode& parPeriode = *declarations_->valueOrNull();
        if (parPeriode.contains(cle)) {
            declarationId = parPeriode.value(cle).id;
        }
    }
    // Copied because restoId_ can change when the user switches establishment.
    const QString restoId = *restoId_;
    TvaEtatChiffres etat;
    try {
        // The shared pointer is held by the coroutine, so the API object outlives the wait even if
        // the page is destroyed meanwhile.
        const std::shared_ptr<Ca3Api> api = scope_.read(ca3ApiProvider);
        if (declarationId) {
            auto lecture = api->getDeclaration(*declarationId);
            const Ca3DeclarationDetail detail = co_await lecture;
            etat.chiffres = chiffresDepuisSnapshot(detail.snapshot);
        } else {
            auto lecture = api->preview(cle, restoId);
            const Ca3Preview preview = co_await lecture;
            etat.chiffres = chiffresDepuisPreview(preview);
        }
    } catch (const AppException& e) {
        etat.message = messageChiffresIndisponibles(e);
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in TvaHistoriquePage._chargerChiffres"_s, log_names::kTavik,
                           std::current_exception());
        etat.message = u"Montants indisponibles, réessayez."_s;
    }
    // The page may have been destroyed during the wait; from here on its members are used, so this
    // test has to come first.
    if (!page) {
        co_return;
    }
    if (etat.message) {
        // Opening the period again asks again.
        clesDemandees_.remove(cle);
    }
    // Replaces the loading state set before the request, with figures or with a message.
    etats_[cle] = etat;
    majExplorateur();
}

// The explorer's entry is matched by id to the full document the sheet needs. If the list has
// changed and the id is gone, the click does nothing.
void TvaHistoriquePage::apercu(const CoffreDocumentVue& vue) {
    if (!documents_ || !documents_->hasValue()) {
        return;
    }
    for (const LegacyDocument& document : *documents_->valueOrNull()) {
        if (document.id == vue.id) {
            launch(this, showLegacyDocumentApercuSheet(scope_, this, document));
            return;
        }
    }
}

QCoro::Task<> TvaHistoriquePage::download(CoffreDocumentVue vue) {
    QPointer<TvaHistoriquePage> page(this);
    QString adresse;
    try {
        auto lecture = scope_.read(legacyDocumentsApiProvider)->downloadUrl(vue.id);
        adresse = co_await lecture;
    } catch (const AppException&) {
        // An API failure is turned into an empty address, so it shares the message below with an
        // empty answer.
        adresse.clear();
    }
    if (!page) {
        co_return;
    }
    if (adresse.isEmpty()) {
        Toast::error(this, u"Téléchargement"_s, u"Le téléchargement a échoué. Réessayez plus tard."_s);
        co_return;
    }
    FileOpener::openFromUrl(scope_, adresse);
}

// Looks among the closed periods first, then among the periods of the stored documents. The second
// search finds periods older than two years: a quarter outside the last 8 is known only if a
// document belongs to it.
std::optional<TvaPeriode> TvaHistoriquePage::periodeParCle(const QString& cle) {
    const bool trimestriel = regime_ == RegimeTva::reelNormalTrimestriel;
    const QDateTime maintenant = scope_.read(clockProvider)->now();
    for (const TvaPeriode& p : tvaPeriodesCloses(trimestriel ? 8 : 24, trimestriel, maintenant)) {
        if (p.cle == cle) {
            return p;
        }
    }
    if (documents_ && documents_->hasValue()) {
        for (const LegacyDocument& d : *documents_->valueOrNull()) {
            const std::optional<TvaPeriode> p = tvaPeriodeDuDocument(d, trimestriel, maintenant);
            if (p && p->cle == cle) {
                return p;
            }
        }
    }
    return std::nullopt;
}

// Files one document into a period, one deposit at a time. The flag is raised before the first
// wait and the explorer made read-only at once, so a second click cannot open another sheet.
QCoro::Task<> TvaHistoriquePage::deposer(QString cle) {
    if (depotEnCours_ || !restoId_) {
        co_return;
    }
    QPointer<TvaHistoriquePage> page(this);
    const QString restoId = *restoId_;
    // Resolved and copied before the sheets open, so a list reloaded meanwhile cannot change the
    // period this deposit started from.
    const std::optional<TvaPeriode> periode = periodeParCle(cle);
    depotEnCours_ = true;
    majExplorateur();
    bool depose = false;
    auto acceptation = legacyDisclaimerAccepted(
        scope_, this, restoId,
        {.title = u"Historique TVA"_s,
         .network = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s,
         .forbidden = u"Le dépôt de pièces est réservé au responsable de l'établissement."_s,
         .other = u"Le dépôt a échoué. Réessayez plus tard."_s});
    // The upload sheet opens only once the disclaimer is accepted; a refusal leaves depose false
    // and goes straight to the unlocking below.
    if (co_await acceptation) {
        LegacyUploadDepart depart;
        // A known period fills in the filing receipt type and both dates. Without one the sheet
        // opens with its default values.
        if (periode) {
            depart = {.type = LegacyDocumentType::ca3AccuseReception,
                      .periodeDebut = periode->debut,
                      .periodeFin = periode->fin};
        }
        auto feuille = showLegacyDocumentUploadSheet(scope_, this, restoId, depart);
        depose = co_await feuille;
    }
    if (!page) {
        co_return;
    }
    // Lowered whether or not a document was filed, otherwise the explorer would stay read-only
    // after a cancelled deposit.
    depotEnCours_ = false;
    majExplorateur();
    if (depose) {
        Toast::success(this, u"Document rangé"_s,
                       periode ? QString(u"La pièce a été rangée sur "_s + periode->libelle + u"."_s)
                               : u"La pièce a été ajoutée à votre historique de TVA."_s);
        // Uses the id copied at the start, so the list refreshed is that of the establishment that
        // received the document, even if the page now shows another.
        scope_.invalidate(tvaHistoriqueDocumentsProvider(restoId));
    }
}

}  // namespace tavik::comptabilite
