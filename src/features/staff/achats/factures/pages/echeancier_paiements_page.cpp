/*
 * Shows a restaurant's planned supplier payments as three total cards, filter chips and a list of
 * rows, and runs the actions offered on each row. Providers feed the page: a new list, filter or
 * permission set updates the fields and calls showState, which redraws every part from them. A row
 * action asks the user first where needed, goes through runAction, which marks the row busy, and
 * on success usually invalidates the list provider, so the new status comes back through the same
 * listener. Coroutines hold a QPointer to the page and test it after each wait before touching
 * members, since the page may close meanwhile.
 */
#include "features/staff/achats/factures/pages/echeancier_paiements_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/money.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/paiement_fournisseur_ws_bridge.h"
#include "features/staff/achats/factures/state/paiements_providers.h"
#include "features/staff/achats/factures/widgets/factures_stat_card.h"
#include "features/staff/achats/factures/widgets/paiement/echeancier_paiement_tile.h"
#include "features/staff/achats/factures/widgets/paiement/motif_echeancier_dialog.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Fills one plausible payment for the loading skeleton; it never enters value_, so it counts in no
// total and no selection. The current time is passed in, so both of its dates follow the
// application's clock.
PaiementFournisseur paiementExemple(const QDateTime& maintenant) {
    PaiementFournisseur p;
    p.id = u"skeleton-id"_s;
    p.achatId = u"skeleton-achat"_s;
    p.montant = u"1234.56"_s;
    p.moyenPaiement = u"VIREMENT"_s;
    p.idResto = u"fake"_s;
    p.statut = u"PLANIFIE"_s;
    p.datePrevue = PreciseDateTime(maintenant);
    p.createdAt = PreciseDateTime(maintenant);
    p.achatNumeroFacture = u"FAC-2026-0001"_s;
    p.fournisseurNom = u"Fournisseur exemple"_s;
    p.fournisseurIbanValide = true;
    return p;
}

QString prix(double montant) {
    return formatPriceDoubleToFrench(montant);
}

}  // namespace

// All widgets are built before the listeners are registered. Those with FireImmediately call
// showState during construction, and it uses export_, cartes_, puces_ and listeHost_, so moving a
// listener up would reach null pointers.
EcheancierPaiementsPage::EcheancierPaiementsPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"echeancierPaiementsPage"_s);
    // Read once: the page stays on this restaurant even if the current one changes later. An empty
    // id means that no restaurant is selected.
    restoId_ = scope_.read(currentRestoIdProvider).value_or(QString());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    export_ = new KitButton(QString(), this);
    export_->setObjectName(u"echeancierExport"_s);
    TavikButtonStyles::standard().applyTo(export_, ButtonKind::filled);
    export_->setIcon(kitIconForButton(KitIcon::download, 18, colors(this).white, colors(this).white));
    // Hidden until showHeader finds at least one exportable payment in the selection and the right
    // to execute.
    export_->hide();
    connect(export_, &QPushButton::clicked, this, [this] {
        if (!exportEnCours_) {
            launch(this, onExportGroupe());
        }
    });
    column->addWidget(new ListHeaderBar(u"Échéancier des paiements"_s, {export_}));

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"echeancierScroll"_s);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    scroll->setWidget(content);
    // QScrollArea::setWidget turns autoFillBackground on for its widget, so this must come after
    // it; set earlier, it would be undone and the content would paint over the page background.
    content->setAutoFillBackground(false);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(space::s24, space::s24, space::s24, space::pageEndShort);
    inner->setSpacing(space::s20);
    cartes_ = new QWidget(content);
    cartes_->setObjectName(u"echeancierCartes"_s);
    auto* flow = new FlowLayout(cartes_, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(cartes_);

    auto* puces = new QWidget(content);
    puces->setObjectName(u"echeancierPuces"_s);
    auto* pucesFlow = new FlowLayout(puces, 8, 8);
    pucesFlow->setContentsMargins(0, 0, 0, 0);
    for (EcheancierStatutFiltre filtre : echeancierFiltres()) {
        auto* puce = new QPushButton(libelleFiltre(filtre), puces);
        puce->setObjectName(u"echeancierPuce"_s);
        puce->setCheckable(true);
        // The filter is kept on the chip as an int so that showChips can tell which chip matches
        // the current filter without a parallel list.
        puce->setProperty("filtre", int(filtre));
        // A click only writes the provider. The filter listener below then redraws the page, so a
        // filter changed from elsewhere takes the same path.
        connect(puce, &QPushButton::clicked, this,
                [this, filtre] { scope_.update(echeancierStatutFilterProvider, filtre); });
        pucesFlow->addWidget(puce);
        puces_.append(puce);
    }
    inner->addWidget(puces);
    listeHost_ = new QVBoxLayout;
    listeHost_->setSpacing(0);
    inner->addLayout(listeHost_);
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // viewport.
    inner->addStretch(1);
    column->addWidget(scroll, 1);

    if (!restoId_.isEmpty()) {
        // The value is ignored: the subscription itself is what the page needs, held with the page
        // as its context.
        scope_.listen(paiementFournisseurWsSyncProvider(restoId_), this, [](bool) {});
        scope_.listen(
            paiementsByRestoProvider(restoId_), this,
            [this](const AsyncValue<QList<PaiementFournisseur>>& value) {
                // Without this early return, a reload after an action would replace value_ by its
                // refreshing state. A first load has no earlier value, so it passes through and
                // shows the skeleton.
                if (value.isRefreshing() && value_.hasValue()) {
                    return;  // the rows shown stay until the new list
                }
                value_ = value;
                showState();
            },
            FireImmediately);
    } else {
        // With no restaurant there is nothing to load. Empty data leads showList to the "Aucun
        // paiement programmé" state, where a loading value would leave the skeleton up for good.
        value_ = AsyncValue<QList<PaiementFournisseur>>::data({});
    }
    // Firing at once also gives the page its first display when no restaurant is selected, as the
    // list listener is not registered in that case.
    scope_.listen(
        echeancierStatutFilterProvider, this, [this](EcheancierStatutFiltre) { showState(); },
        FireImmediately);
    // The callback's argument is not used: both rights are read again through
    // readPermissionOptimistic and kept in fields, where the header and the rows find them.
    scope_.listen(
        currentPermissionsProvider, this,
        [this](const auto&) {
            manage_ = readPermissionOptimistic(scope_, PermissionCode::paiementsFournisseurManage);
            execute_ = readPermissionOptimistic(scope_, PermissionCode::paiementsFournisseurExecute);
            showState();
        },
        FireImmediately);
}

// An error hides the list even if value_ still carries an older one. The cards then fall to zero
// and the export button disappears, in step with the error panel shown in place of the rows.
QList<PaiementFournisseur> EcheancierPaiementsPage::paiementsCharges() const {
    return value_.hasValue() && !value_.hasError() ? value_.value() : QList<PaiementFournisseur>();
}

// selection_ holds bare ids and may outlive what they point to, so it is crossed with the loaded
// payments here. With three ids ticked, one of them since reloaded as no longer selectable, the
// result has two payments and the button reads "Exporter SEPA (2)". The chip filter plays no part:
// a ticked payment hidden by the filter still counts.
QList<PaiementFournisseur> EcheancierPaiementsPage::selectionnes() const {
    QList<PaiementFournisseur> out;
    for (const PaiementFournisseur& p : paiementsCharges()) {
        if (selection_.contains(p.id) && estSelectionnable(p)) {
            out.append(p);
        }
    }
    return out;
}

// Can be called at any time after construction, as it recomputes everything from the fields and
// the filter provider. The chip filter affects the chips and the list, not the cards.
void EcheancierPaiementsPage::showState() {
    showHeader();
    showCards();
    showChips();
    showList();
}

// Also called alone when a box is ticked or an export starts, which updates the count, the total
// in the tooltip and the busy state without touching the rows.
void EcheancierPaiementsPage::showHeader() {
    const QList<PaiementFournisseur> choisis = selectionnes();
    export_->setVisible(execute_ && !choisis.isEmpty());
    export_->setFullText(u"Exporter SEPA ("_s + QString::number(choisis.size()) + u")"_s);
    export_->setToolTip(u"Total sélection : "_s + prix(sommePaiements(choisis)));
    export_->setBusy(exportEnCours_);
    export_->setEnabled(!exportEnCours_);
}

// Sorts all the loaded payments into three groups and shows the sum and count of each. The tests
// are independent rather than chained with else, so a payment that meets two of them counts in
// both cards.
void EcheancierPaiementsPage::showCards() {
    const AppColors& c = colors(this);
    // Lateness is judged on the user's calendar day, hence the local conversion. At 22:30 UTC on
    // 31 March it is already 1 April in Paris in summer time, and a UTC date would be one day
    // behind.
    const QDate aujourdhui = scope_.read(clockProvider)->now().toLocalTime().date();
    QList<PaiementFournisseur> retard;
    QList<PaiementFournisseur> aVenir;
    QList<PaiementFournisseur> aConfirmer;
    for (const PaiementFournisseur& p : paiementsCharges()) {
        if (estEnRetard(p, aujourdhui)) {
            retard.append(p);
        }
        if (estAVenir7j(p, aujourdhui)) {
            aVenir.append(p);
        }
        if (p.statut == u"A_CONFIRMER"_s) {
            aConfirmer.append(p);
        }
    }
    // Amount and count come from the same list, so they cannot disagree. One tint serves twice: at
    // full strength for the icon and at 14 % opacity behind it.
    const auto config = [&](KitIcon icon, const QString& label, const QList<PaiementFournisseur>& liste,
                            const QColor& teinte) {
        return FacturesStatCardConfig{.icon = icon,
                                      .label = label,
                                      .montant = prix(sommePaiements(liste)),
                                      .compte = liste.size(),
                                      .teinte = withOpacity(teinte, 0.14),
                                      .couleurIcone = teinte,
                                      .unite = u"paiement(s)"_s};
    };
    // The object names in the last argument are given in the same order as the cards; reorder both
    // together.
    showFacturesStatCards(
        cartes_,
        {config(KitIcon::warningTriangle, u"EN RETARD"_s, retard, c.error),
         config(KitIcon::clock, u"À VENIR 7J"_s, aVenir, c.warning),
         config(KitIcon::checkCircle, u"À CONFIRMER"_s, aConfirmer, c.primary)},
        {u"echeancierCarteRetard"_s, u"echeancierCarteAVenir"_s, u"echeancierCarteAConfirmer"_s});
}

// Sets the checked state from the provider, not from the click, so exactly the chip whose stored
// int equals the filter is checked.
void EcheancierPaiementsPage::showChips() {
    const EcheancierStatutFiltre filtre = scope_.read(echeancierStatutFilterProvider);
    const TavikButtonStyle style = TavikButtonStyles::small();
    for (QPushButton* puce : puces_) {
        const bool choisie = puce->property("filtre").toInt() == int(filtre);
        puce->setChecked(choisie);
        // A chip is styled again only when its state changed.
        const QVariant applique = puce->property("styleChoisi");
        // On the first pass the property is not set, so the variant is invalid and the chip gets
        // its style whatever its state. Later, moving from one filter to another restyles two
        // chips: the one left and the one picked.
        if (applique.isValid() && applique.toBool() == choisie) {
            continue;
        }
        puce->setProperty("styleChoisi", choisie);
        style.applyTo(puce, choisie ? ButtonKind::filled : ButtonKind::outlined);
    }
}

// The cases are tested in order and the first match wins: first load, error, no payment at all, no
// payment under this filter, then the rows. The first four replace the content on each call, while
// the rows update a column that is kept.
void EcheancierPaiementsPage::showList() {
    // The old content is hidden at once, so it never shows beside the new one, and deleted later
    // because the call may come from a signal of a widget inside it. Clearing colonne_ makes the
    // next display of rows create a new column instead of using the one being deleted.
    const auto remplacer = [this](QWidget* contenu) {
        if (listeContenu_) {
            listeContenu_->hide();
            listeContenu_->deleteLater();
        }
        colonne_ = nullptr;
        listeContenu_ = contenu;
        listeHost_->addWidget(contenu);
    };
    if (value_.isLoading() && !value_.hasValue() && !value_.hasError()) {
        auto* exemples = new QWidget;
        auto* lignes = new QVBoxLayout(exemples);
        lignes->setContentsMargins(0, 0, 0, 0);
        lignes->setSpacing(space::s12);
        // Six tiles share this one payment. They get no rights and empty callbacks, so they offer
        // the shape of a row with nothing to trigger.
        const PaiementFournisseur exemple = paiementExemple(scope_.read(clockProvider)->now());
        for (int i = 0; i < 6; ++i) {
            lignes->addWidget(
                new EcheancierPaiementTile(exemple, false, false, false, false, {}, {}, exemples));
        }
        auto* skeleton = new SkeletonView(exemples);
        skeleton->setObjectName(u"echeancierChargement"_s);
        remplacer(skeleton);
        return;
    }
    if (value_.hasError()) {
        // Kept for errors that are not an AppException. The stored exception has to be thrown
        // again to recover its type, and hasError is tested first because rethrow_exception
        // requires a non-null pointer.
        QString message = u"Une erreur est survenue."_s;
        try {
            std::rethrow_exception(value_.error());
        } catch (const AppException& e) {
            message = e.message();
        } catch (...) {
        }
        // Retrying only invalidates the provider; the result comes back through the list listener,
        // which replaces this panel.
        auto* erreur = new RetryErrorState(message, [this] { invalidateList(); });
        erreur->setObjectName(u"echeancierErreur"_s);
        remplacer(erreur);
        return;
    }
    const QList<PaiementFournisseur> tous = paiementsCharges();
    if (tous.isEmpty()) {
        auto* vide = new EmptyStateWidget(
            KitIcon::clock, u"Aucun paiement programmé"_s,
            u"Programmez un virement depuis le détail d'une facture validée : il apparaîtra ici."_s);
        vide->setObjectName(u"echeancierVide"_s);
        remplacer(vide);
        return;
    }
    // Reached only when payments exist, so an empty result here is due to the filter and gets its
    // own message rather than the invitation to plan a transfer.
    const QList<PaiementFournisseur> gardes =
        filterPaiements(tous, scope_.read(echeancierStatutFilterProvider));
    if (gardes.isEmpty()) {
        auto* vide = new EmptyStateWidget(KitIcon::searchOff, u"Aucun paiement ne correspond à ce filtre."_s);
        vide->setObjectName(u"echeancierFiltreVide"_s);
        remplacer(vide);
        return;
    }
    // An existing column is kept and given new entries, so the list is not rebuilt from nothing on
    // every redraw.
    if (!colonne_) {
        auto* colonne = new LazyColumn;
        colonne->setObjectName(u"echeancierListe"_s);
        colonne->setSpacing(space::s12);
        remplacer(colonne);
        // Assigned after remplacer, which sets colonne_ to null; the other way round the new
        // column would be forgotten and recreated at the next call.
        colonne_ = colonne;
    }
    QList<LazyColumn::Entry> entries;
    entries.reserve(gardes.size());
    for (const PaiementFournisseur& p : ordreEcheancier(gardes)) {
        const bool selectionnable = estSelectionnable(p);
        const bool occupe = occupes_.value(p.id, false);
        const bool choisi = selectionnable && selection_.contains(p.id);
        // Sums up what the row's look depends on, so that a change can be told from the same id
        // with another stamp. Each flag has its own bit: busy 2, ticked 4, manage 8, execute 16; a
        // busy row for a user who may execute differs by 2 ^ 16 = 18 from the plain hash. A new
        // input of the tile must be added here, or a row could stay out of date.
        const size_t stamp = qHash(p) ^ (size_t(occupe) << 1) ^ (size_t(choisi) << 2) ^
                             (size_t(manage_) << 3) ^ (size_t(execute_) << 4);
        // The builder may run after this loop has ended, so it captures the payment and the flags
        // by value; a reference to p would dangle.
        entries.append(LazyColumn::Entry{
            .key = p.id, .stamp = stamp, .build = [this, p, selectionnable, occupe, choisi](QWidget* parent) {
                // Stays empty for a payment that cannot be exported, which hands the tile no
                // selection callback.
                std::function<void(bool)> onSelection;
                if (selectionnable) {
                    onSelection = [this, id = p.id](bool coche) {
                        if (coche) {
                            selection_.insert(id);
                        } else {
                            selection_.remove(id);
                        }
                        // Only the header is redrawn. The box already shows its new state, and
                        // rebuilding the list here could delete the very row whose signal is being
                        // handled.
                        showHeader();
                    };
                }
                // Each action is launched with the page as its context, except opening the
                // invoice, which is tied to the router because it is a navigation and not work of
                // this page.
                EcheancierTileActions actions{
                    .openFacture =
                        [this, achatId = p.achatId] {
                            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
                            launch(router.get(), router->router().push(
                                                     RouteNames::staffAchatsFactureAchatDetailFor(achatId)));
                        },
                    .replanifier = [this, p] { launch(this, onReplanifier(p)); },
                    .exporter = [this, p] { launch(this, onExportUnitaire(p)); },
                    .confirmer = [this, p] { launch(this, onConfirmer(p)); },
                    .annuler = [this, p] { launch(this, onAnnuler(p)); },
                    .contrePasser = [this, p] { launch(this, onContrePasser(p)); },
                    .reouvrir = [this, p] { launch(this, onPspReouvrir(p)); },
                    .abandonner = [this, p] { launch(this, onPspAbandonner(p)); }};
                return new EcheancierPaiementTile(p, manage_, execute_, occupe, choisi,
                                                  std::move(onSelection), std::move(actions), parent);
            }});
    }
    colonne_->setEntries(std::move(entries));
}

// Asks for a reload without waiting for it. With no restaurant there is no list provider to
// invalidate, so the call does nothing.
void EcheancierPaiementsPage::invalidateList() {
    if (!restoId_.isEmpty()) {
        scope_.invalidate(paiementsByRestoProvider(restoId_));
    }
}

// Finished ids are removed rather than stored as false, so occupes_ holds just the payments with
// an action running. The flag is part of the row's stamp, hence the call to showList.
void EcheancierPaiementsPage::setOccupe(const QString& id, bool occupe) {
    if (occupe) {
        occupes_.insert(id, true);
    } else {
        occupes_.remove(id);
    }
    showList();
}

// Marks the row busy, runs the action, then frees the row whether it succeeded or failed. Returns
// true only if the action succeeded and the page still exists, so callers put their success steps
// behind it. The parameters are taken by value because the coroutine outlives the caller's
// temporaries: an id passed by reference could be gone after the wait.
QCoro::Task<bool> EcheancierPaiementsPage::runAction(QString id, std::function<QCoro::Task<>()> action,
                                                     ErrorMapper frError) {
    QPointer<EcheancierPaiementsPage> self(this);
    setOccupe(id, true);
    // A failure is reported here through paiementFailure, so callers show no error of their own.
    // An empty mapper, passed as {} by several actions, falls back to frActionErrorEcheancier.
    auto running =
        attemptAction(this, action(),
                      paiementFailure(u"Erreur"_s, frError ? frError : ErrorMapper(frActionErrorEcheancier),
                                      u"_EcheancierPaiementsPageState action"_s));
    const bool done = co_await running;
    if (!self) {
        co_return false;
    }
    setOccupe(id, false);
    co_return done;
}

// Tries to open the file in an application, then offers to save it. Returns false only when the
// save also failed, after showing the error; the callers then skip their success message. True
// also covers a save that ended in neither success nor failure, and a page that has closed.
QCoro::Task<bool> EcheancierPaiementsPage::openPain001Bytes(QByteArray bytes) {
    QPointer<EcheancierPaiementsPage> self(this);
    const QString nom = nomFichierPain001(scope_.read(clockProvider)->now().toLocalTime());
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    bool ouvert = false;
    try {
        auto opening = openFromBase64(scope_, base64, nom);
        ouvert = co_await opening;
    } catch (const FileOpenError&) {
        ouvert = false;
    }
    if (ouvert || !self) {
        co_return true;
    }
    auto saving = saveToDevice(scope_, base64, nom, this);
    const FileSaveOutcome outcome = co_await saving;
    if (!self) {
        co_return true;
    }
    if (outcome == FileSaveOutcome::saved) {
        Toast::info(
            this, u"Fichier enregistré"_s,
            u"Aucune application associée aux fichiers XML : le fichier SEPA a été enregistré sur votre "
            u"appareil."_s);
    } else if (outcome == FileSaveOutcome::failed) {
        // The file reached neither an application nor the disk: it is not announced as made.
        Toast::error(
            this, u"Fichier non enregistré"_s,
            u"Le fichier SEPA n'a pas pu être ouvert ni enregistré. Retéléchargez-le depuis la liste des "
            u"paiements."_s);
        co_return false;
    }
    co_return true;
}

// Exports the ticked payments into one file. It does not use runAction, which marks a single row:
// here exportEnCours_ marks the header button instead.
QCoro::Task<> EcheancierPaiementsPage::onExportGroupe() {
    QPointer<EcheancierPaiementsPage> self(this);
    // This copy is used for the question and for the request, so what is exported is what the user
    // confirmed, even if the list reloads while the dialog is open.
    const QList<PaiementFournisseur> choisis = selectionnes();
    if (choisis.isEmpty() || exportEnCours_) {
        co_return;
    }
    ConfirmQuestion question{
        .title = u"Exporter le fichier SEPA ?"_s,
        .message = QString::number(choisis.size()) + u" virement(s) pour un total de "_s +
                   prix(sommePaiements(choisis)) +
                   u". Le fichier pain.001 est à importer dans votre banque : les paiements passeront « À "
                   u"confirmer » et ne seront réglés qu'après votre confirmation."_s,
        .confirmLabel = u"Exporter"_s};
    auto asking = showConfirmDialog(this, question);
    const bool confirme = co_await asking;
    if (!self || !confirme) {
        co_return;
    }
    // Set after the confirmation, so giving up in the dialog leaves nothing to reset. From here on
    // each path with a live page must reach the reset at the end, or the button stays disabled.
    exportEnCours_ = true;
    showHeader();
    QStringList ids;
    // A bank executes nothing in the past: the file asks for today the transfers planned before it.
    const QDate aujourdhui = scope_.read(clockProvider)->now().toLocalTime().date();
    // Counted only to word the final message: of three transfers with two late, the text says that
    // "Les 2 virements en retard" are asked for today.
    qsizetype enRetard = 0;
    for (const PaiementFournisseur& p : choisis) {
        ids.append(p.id);
        enRetard += estEnRetard(p, aujourdhui) ? 1 : 0;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto exporting = attemptAction(this, api->exportPain001Groupe(restoId_, ids),
                                   paiementFailure(u"Export impossible"_s, frExportErrorEcheancier,
                                                   u"_EcheancierPaiementsPageState._onExportGroupe"_s));
    const std::optional<QByteArray> bytes = co_await exporting;
    if (!self) {
        co_return;
    }
    // Empty when the export failed. The selection is then kept, so the user can try again without
    // ticking the rows anew.
    if (bytes) {
        auto opening = openPain001Bytes(*bytes);
        const bool remis = co_await opening;
        if (!self) {
            co_return;
        }
        // Done even when the file could not be opened or saved: the export request itself
        // succeeded, so the statuses must be read again and the old ticks no longer apply.
        selection_.clear();
        invalidateList();
        if (remis) {
            QString texte = u"Importez le fichier dans votre banque puis confirmez chaque virement."_s;
            if (enRetard == 1) {
                texte += u" Le virement en retard y est demandé pour aujourd'hui."_s;
            } else if (enRetard > 1) {
                texte += u" Les "_s + QString::number(enRetard) +
                         u" virements en retard y sont demandés pour aujourd'hui."_s;
            }
            Toast::success(this, u"Fichier SEPA généré"_s, texte);
        }
    }
    // Common end of success and failure. The full redraw frees the button and also unticks the
    // rows after the selection was cleared, as the ticked flag is in their stamp.
    exportEnCours_ = false;
    showState();
}

// Takes the payment by value, as the row and the list it came from may be replaced while the
// dialog is open.
QCoro::Task<> EcheancierPaiementsPage::onConfirmer(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    ConfirmQuestion question{.title = u"Confirmer le virement ?"_s,
                             .message = prix(montantLu(p.montant)) + u" vers "_s +
                                        p.fournisseurNom.value_or(u"le fournisseur"_s) +
                                        u". La facture sera marquée payée et l'écriture comptable générée."_s,
                             .confirmLabel = u"Confirmer"_s};
    auto asking = showConfirmDialog(this, question);
    // The wait comes first in the condition, so self is tested after the dialog has closed; tested
    // before, it would say nothing about a page closed meanwhile.
    if (!co_await asking || !self) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runAction(p.id, [api, id = p.id]() { return api->confirmer(id); }, {});
    if (co_await running && self) {
        invalidateList();
        Toast::success(this, u"Virement confirmé"_s,
                       u"La facture a été mise à jour et l'écriture comptable générée."_s);
    }
}

// Same path as onConfirmer, with a question marked as destructive.
QCoro::Task<> EcheancierPaiementsPage::onAnnuler(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    // The action itself is called "Annuler le paiement", so the way out reads "Retour": two
    // buttons about cancelling would be easy to confuse.
    ConfirmQuestion question{.title = u"Annuler le paiement ?"_s,
                             .message = u"Le paiement programmé sera annulé. La facture restera à régler."_s,
                             .confirmLabel = u"Annuler le paiement"_s,
                             .cancelLabel = u"Retour"_s,
                             .isDestructive = true};
    auto asking = showConfirmDialog(this, question);
    if (!co_await asking || !self) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runAction(p.id, [api, id = p.id]() { return api->annuler(id); }, {});
    if (co_await running && self) {
        invalidateList();
        Toast::success(this, u"Paiement annulé"_s, u"La facture reste à régler."_s);
    }
}

// The dialog asking for the reason also serves as the confirmation: no value means the user gave
// up, and nothing is sent.
QCoro::Task<> EcheancierPaiementsPage::onContrePasser(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    auto asking = askMotifEcheancier(this);
    const std::optional<QString> motif = co_await asking;
    if (!self || !motif) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runAction(p.id, [api, id = p.id, m = *motif]() { return api->contrePasser(id, m); }, {});
    if (co_await running && self) {
        invalidateList();
        Toast::success(this, u"Paiement contre-passé"_s,
                       u"L'écriture inverse a été générée. La facture repasse à régler."_s);
    }
}

QCoro::Task<> EcheancierPaiementsPage::onReplanifier(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    const QDateTime maintenant = scope_.read(clockProvider)->now().toLocalTime();
    const QDate aujourdhui = maintenant.date();
    // The picker's first day is today, so a planned day already past is moved up to it: planned on
    // the 3rd and opened on the 10th, it starts on the 10th. A payment without a planned date
    // starts on today as well.
    QDate initial = p.datePrevue ? jourLocal(*p.datePrevue) : aujourdhui;
    if (initial < aujourdhui) {
        initial = aujourdhui;
    }
    // The upper bound is 63,072,000 / 86,400 = 730 days ahead, two years of 365 days: from 1 June
    // 2025 it reaches 1 June 2027.
    auto picking = showDayPicker(this, initial, aujourdhui, maintenant.addSecs(63'072'000).date());
    const std::optional<QDate> jour = co_await picking;
    if (!self || !jour) {
        co_return;
    }
    // Midnight local time of the chosen day. East of Greenwich this instant falls on the previous
    // UTC date (12 June in Paris is 11 June at 22:00 UTC), so it must be turned back to local time
    // before its day is read.
    const PreciseDateTime date(QDateTime(*jour, QTime(0, 0), Qt::LocalTime));
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runAction(p.id, [api, id = p.id, date]() { return api->replanifier(id, date); }, {});
    if (co_await running && self) {
        invalidateList();
        Toast::success(this, u"Paiement replanifié"_s,
                       u"Le virement est reprogrammé au "_s + jour->toString(u"dd/MM/yyyy"_s) + u"."_s);
    }
}

// Exports one payment without asking first. The list is reloaded even if the file reached neither
// an application nor the disk, as in the grouped export.
QCoro::Task<> EcheancierPaiementsPage::onExportUnitaire(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    // runAction takes an action that returns nothing, so the bytes come back through this shared
    // buffer. It stays empty if the export fails, and is read only after runAction returned true.
    auto bytes = std::make_shared<QByteArray>();
    // This lambda is itself a coroutine and reads its captures after a wait, so the closure must
    // live until the task ends. runAction ensures it by keeping the action as a by-value parameter
    // in its own frame.
    auto running = runAction(
        p.id,
        [api, id = p.id, bytes]() -> QCoro::Task<> {
            auto exporting = api->exportPain001Unitaire(id);
            *bytes = co_await exporting;
        },
        frExportErrorEcheancier);
    if (!co_await running || !self) {
        co_return;
    }
    auto opening = openPain001Bytes(*bytes);
    const bool remis = co_await opening;
    if (!self) {
        co_return;
    }
    invalidateList();
    if (remis) {
        Toast::success(this, u"Fichier SEPA généré"_s,
                       u"Importez le fichier dans votre banque puis confirmez le virement."_s);
    }
}

// Asks for the payment page again and opens it in the browser. It does not invalidate the list:
// the message tells the user that the status will follow once the bank has the approval.
QCoro::Task<> EcheancierPaiementsPage::onPspReouvrir(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto initiation = std::make_shared<PspInitiation>();
    auto running = runAction(
        p.id,
        [api, id = p.id, initiation]() -> QCoro::Task<> {
            auto reopening = api->pspReouvrir(id);
            *initiation = co_await reopening;
        },
        frPspErrorEcheancier);
    if (!co_await running || !self) {
        co_return;
    }
    // Reached only after a successful call, so consentUrl comes from the reply and not from the
    // default-built PspInitiation. Failing to open the page is reported here because runAction
    // covers just the request.
    if (FileOpener::openFromUrl(scope_, initiation->consentUrl)) {
        Toast::info(
            this, u"Page de paiement rouverte"_s,
            u"Validez le virement auprès de votre banque — le statut se met à jour automatiquement."_s);
    } else {
        Toast::error(this, u"Ouverture impossible"_s,
                     u"La page de paiement n'a pas pu être ouverte. Réessayez."_s);
    }
}

// Gives up a started bank transfer after a destructive confirmation. It passes the same error
// mapper as onPspReouvrir, then reloads the list so that the row shows its new status and the
// actions that go with it.
QCoro::Task<> EcheancierPaiementsPage::onPspAbandonner(PaiementFournisseur p) {
    QPointer<EcheancierPaiementsPage> self(this);
    ConfirmQuestion question{.title = u"Abandonner l'initiation ?"_s,
                             .message =
                                 u"Le virement ne sera PAS émis par votre banque si vous ne l'avez pas "
                                 u"validé. Le paiement redeviendra à confirmer."_s,
                             .confirmLabel = u"Abandonner l'initiation"_s,
                             .cancelLabel = u"Retour"_s,
                             .isDestructive = true};
    auto asking = showConfirmDialog(this, question);
    if (!co_await asking || !self) {
        co_return;
    }
    const std::shared_ptr<PaiementsFournisseurApi> api = scope_.read(paiementsFournisseurApiProvider);
    auto running = runAction(
        p.id, [api, id = p.id]() { return api->pspAbandonner(id); }, frPspErrorEcheancier);
    if (co_await running && self) {
        invalidateList();
        Toast::success(
            this, u"Initiation abandonnée"_s,
            u"Le paiement est repassé « À confirmer » : vous pouvez relancer un virement ou générer le "
            u"fichier SEPA."_s);
    }
}

}  // namespace tavik::achats
