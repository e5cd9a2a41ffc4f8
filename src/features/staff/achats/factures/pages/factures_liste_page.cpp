/*
 * Shows the purchase documents of one kind, invoices or credit notes, as a paged, filterable list
 * with a creation flow and, for invoices, summary figures. The constructor picks the providers for
 * its kind, builds the widgets, then subscribes, in that order, because several subscriptions call
 * back at once and need the widgets. User input in the filters goes to the filter notifier, and
 * the screen is redrawn from what the providers report. The search result feeds the list, while
 * the counts and the panorama are kept as copies that feed the bar and the figures. Opening or
 * creating a document runs as a coroutine that may outlive the page.
 */
#include "features/staff/achats/factures/pages/factures_liste_page.h"

#include "core/permissions/current_permissions.h"
#include "core/toast/toast_notifier.h"
#include "core/utils/money.h"
#include "core/utils/text_utils.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/factures_stat_figures.h"
#include "features/staff/achats/factures/widgets/achats_filtres_bar.h"
#include "features/staff/achats/factures/widgets/achats_liste_skeleton.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "features/staff/achats/factures/widgets/factures_stat_card.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "features/staff/achats/factures/widgets/piece_electronique/pieces_hors_circuit_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/period_selector.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

namespace {

// Given to the pagination bar when it is repositioned. The offset itself is moved by the filter
// notifier, so this number has to agree with the step used there.
constexpr qint64 kPageSize = 50;
// A row's height before it is built: a purchase's number over its dates and creation lines, and on
// a phone its supplier too, with the dates over two lines.
constexpr int kRowHeightEstimate = 89;
constexpr int kMobileRowHeightEstimate = 129;

// Gives the calendar day of a moment as seen on the local clock, and nothing for an open bound.
// The conversion matters near midnight: 30 June 22:30 UTC is 1 July in a UTC+2 zone, and taking
// the date directly would show the day before.
std::optional<QDate> jour(const std::optional<QDateTime>& moment) {
    if (!moment) {
        return std::nullopt;
    }
    return moment->timeSpec() == Qt::LocalTime ? moment->date() : moment->toLocalTime().date();
}

// Keeps a value only when there is no error. The error is tested first, so a value still held
// beside a failed reload is dropped, and the bar and figures then work from an empty optional
// instead of old numbers.
template <class T>
std::optional<T> valeurSure(const AsyncValue<T>& value) {
    if (value.hasError() || !value.hasValue()) {
        return std::nullopt;
    }
    return value.value();
}

}  // namespace

// Hides the concrete filter and period providers behind std::function members, so the rest of the
// class never has to ask which pair it uses. It is a template because each pair may have its own
// types. The lambdas hold the providers by reference for as long as the page lives, so a temporary
// must not be passed. It has to run before anything calls filter_, filterState_ or periode_, and
// before period_ goes into the header.
template <class F, class D>
void FacturesListePage::wire(const F& filterProvider, const D& periodProvider) {
    filter_ = [this, &filterProvider]() -> AchatsFilterNotifier& { return scope_.notifier(filterProvider); };
    filterState_ = [this, &filterProvider] { return scope_.read(filterProvider); };
    periode_ = [this, &periodProvider] { return scope_.read(periodProvider); };
    period_ = new PeriodSelector(
        [this] {
            const AchatsPeriode p = periode_();
            return PeriodDays{jour(p.start), jour(p.end)};
        },
        [this, &periodProvider](const DateRangeSelection& chosen) {
            // Choosing a range only writes the provider; the selector and the figures are updated
            // by the period listener below.
            scope_.notifier(periodProvider).setRange(chosen.start, chosen.end);
        },
        ConventionJournee::civileMinuit);
    period_->setObjectName(QStringLiteral("achatsPeriode"));
    // This listener and the next do not fire on registration, unlike those in the constructor:
    // bar_ and cards_ are not built yet at this point.
    scope_.listen(periodProvider, period_, [this](const AchatsPeriode&) {
        period_->refresh();
        refreshFigures();
    });
    // The list is not redrawn here. A filter change reaches it through the recherche_ listener,
    // once that provider reports.
    scope_.listen(filterProvider, this, [this](const FacturesFilterState&) {
        refreshBar();
        refreshFigures();
    });
}

FacturesListePage::FacturesListePage(Scope scope, AchatDocumentKind kind, QWidget* parent)
    : SalesListPage(scope, parent), kind_(kind), avoir_(kind == AchatDocumentKind::avoir) {
    setObjectName(avoir_ ? QStringLiteral("facturesAvoirPage") : QStringLiteral("facturesAchatsPage"));
    // The page's one style sheet: its filter bar's.
    setStyleSheet(achatsFiltresBarRules(colors(this)));
    // From here on the three providers are reached through these pointers, so showList, refresh
    // and the listeners need no test of the kind to find their data.
    recherche_ = avoir_ ? &avoirsRechercheProvider : &facturesRechercheProvider;
    counts_ = avoir_ ? &avoirsCountsProvider : &facturesCountsProvider;
    panorama_ = avoir_ ? &avoirsPanoramaProvider : &facturesPanoramaProvider;
    if (avoir_) {
        wire(avoirsFilterProvider, avoirDateRangeProvider);
    } else {
        wire(facturesFilterProvider, factureDateRangeProvider);
    }

    // Header: title, period, set-aside e-invoices, creation.
    QList<QWidget*> controls{period_};
    // On the credit note page horsCircuit_ gets no button, and the test before its listener
    // further down skips the subscription.
    if (!avoir_) {
        horsCircuit_ = new IconButton(KitIcon::inbox, QString());
        horsCircuit_->setObjectName(QStringLiteral("piecesHorsCircuitButton"));
        // Hidden until the count listener reports more than zero.
        horsCircuit_->hide();
        connect(horsCircuit_, &QToolButton::clicked, this, [this] { piecesHorsCircuit(); });
        controls << horsCircuit_;
        auto* ticket = new IconButton(KitIcon::receipt, QStringLiteral("Saisir un ticket d'achat"));
        ticket->setObjectName(QStringLiteral("factureTicketButton"));
        connect(ticket, &QToolButton::clicked, this, [this] {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            // The push belongs to the router and not to the page, since nothing here has to run
            // when the entry form closes.
            launch(router.get(), router->router().push(RouteNames::staffAchatsFactureManuelle));
        });
        controls << ticket;
        // creation_ gathers the buttons that refreshCreation shows or hides by permission. The
        // set-aside button stays out of it because its visibility follows a count.
        creation_ << ticket;
    }
    auto* nouvelle = new IconButton(
        KitIcon::plus, avoir_ ? QStringLiteral("Nouvel avoir") : QStringLiteral("Nouvelle facture"));
    nouvelle->setObjectName(QStringLiteral("factureNouvelleButton"));
    connect(nouvelle, &QToolButton::clicked, this, [this] { openCreation(); });
    controls << nouvelle;
    creation_ << nouvelle;
    // The controls wrap among themselves on a narrow window.
    auto* controlsBox = new QWidget(this);
    controlsBox->setObjectName(QStringLiteral("facturesHeaderControls"));
    auto* controlsFlow = new FlowLayout(controlsBox, 8, 8);
    controlsFlow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        controlsFlow->addWidget(control);
    }
    column()->addWidget(new ListHeaderBar(
        avoir_ ? QStringLiteral("Avoirs") : QStringLiteral("Factures d'achats"), {controlsBox}));

    // The scrolling column: figures, filters, list.
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(QStringLiteral("facturesScroll"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(space::s24, space::s24, space::s24, space::pageEndTall);
    inner->setSpacing(space::s20);
    // Without this block cards_ stays null, which turns refreshFigures into a no-op on the credit
    // note page.
    if (!avoir_) {
        cards_ = new QWidget(content);
        cards_->setObjectName(QStringLiteral("facturesStatCards"));
        auto* flow = new FlowLayout(cards_, 12, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(cards_);
    }
    const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
    // The field starts from the query already in the filter, so its text matches the results when
    // the filter outlives an earlier visit to the page.
    search_ = new ListSearchField(
        QStringLiteral("Recherchez un numéro, un fournisseur..."), filterState_().searchQuery, clock,
        [this](const QString& text) { filter_().setSearch(text); },
        [this] { filter_().setSearch(QString()); }, {.maxLength = 100});
    search_->setObjectName(QStringLiteral("achatsSearch"));
    // Each callback writes to the filter notifier alone, except the supplier one, which goes
    // through onFournisseur because the text in the search field must change as well.
    bar_ =
        new AchatsFiltresBar(search_, avoir_,
                             {.onStatut = [this](const QString& v) { filter_().setStatut(v); },
                              .onFournisseur = [this](const QString& nom) { onFournisseur(nom); },
                              .onElectroniques = [this](bool on) { filter_().setElectroniquesSeulement(on); },
                              .onTri = [this](AchatSearchSort tri) { filter_().setTri(tri); }},
                             content);
    inner->addWidget(bar_);
    // Has to come before the recherche_ listener, whose first call already puts a view in this
    // place. The stretch after it keeps short content at the top.
    addListPlace(inner);
    inner->addStretch(1);
    column()->addWidget(scroll, 1);

    // FireImmediately runs the callback during construction, so the subscriptions from here on
    // must stay below the creation of bar_ and cards_.
    scope_.listen(
        *counts_, this,
        [this](const AsyncValue<AchatCounts>& value) {
            countsValue_ = valeurSure(value);
            refreshBar();
            refreshFigures();
        },
        FireImmediately);
    scope_.listen(
        *panorama_, this,
        [this](const AsyncValue<AchatSearchResult>& value) {
            panoramaValue_ = valeurSure(value);
            refreshBar();
            refreshFigures();
        },
        FireImmediately);
    if (horsCircuit_) {
        scope_.listen(
            nbPiecesHorsCircuitProvider, horsCircuit_,
            [this](const AsyncValue<qint64>& value) {
                // Loading and failure both count as zero, so the button disappears instead of
                // showing a number that may no longer hold.
                const qint64 n = value.isData() ? value.value() : 0;
                horsCircuit_->setToolTip(QStringLiteral("Pièces mises de côté ou refusées (") +
                                         QString::number(n) + QStringLiteral(")"));
                horsCircuit_->setVisible(n > 0);
            },
            FireImmediately);
    }
    scope_.listen(
        currentPermissionsProvider, this, [this](const auto&) { refreshCreation(); }, FireImmediately);
    // The value is stored before it is shown so that render can draw it again later without a new
    // request.
    scope_.listen(
        *recherche_, this,
        [this](const AsyncValue<AchatSearchResult>& value) {
            value_ = value;
            showList(value, false);
            if (value.isData()) {
                // Back onto the last page when the list shrank; the page past the end stays shown
                // while it loads.
                filter_().recalerSurTotal(value.value().total);
            }
        },
        FireImmediately);
    refreshBar();
    refreshFigures();
}

// Draws again from the values already held, without reloading. The flag true tells showList that
// this is the same result in a new layout and not a new answer. The figures are redone as well
// because their colours are read from the theme at each call.
void FacturesListePage::render() {
    if (value_) {
        showList(*value_, true);
    }
    refreshFigures();
}

// Reads the permission itself and ignores what the listener was handed, so it gives the right
// answer whenever it is called.
void FacturesListePage::refreshCreation() {
    const bool allowed = readPermissionOptimistic(scope_, PermissionCode::facturesManage);
    for (QWidget* button : creation_) {
        button->setVisible(allowed);
    }
}

// Supplier names come from the panorama and not from the page on screen, so the choice is not
// limited to the suppliers of the visible rows. Purchases without a supplier name are skipped, and
// a missing panorama gives an empty list.
void FacturesListePage::refreshBar() {
    if (!bar_) {
        return;
    }
    QStringList noms;
    if (panoramaValue_) {
        for (const Facture& f : panoramaValue_->items) {
            if (f.fournisseurNom) {
                noms << *f.fournisseurNom;
            }
        }
    }
    bar_->setData(filterState_(), countsValue_, uniqueSortedNames(noms));
}

void FacturesListePage::refreshFigures() {
    if (!cards_) {
        return;
    }
    const AppColors& c = colors(this);
    // The day comes from the clock provider in local time, so the due date figures change at local
    // midnight and follow a replaced clock.
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    const FacturesStatFigures figures =
        facturesStatFigures(countsValue_, panoramaValue_, filterState_().searchQuery, today);
    const AchatsPeriode periode = periode_();
    const std::optional<QDate> debut = jour(periode.start);
    const std::optional<QDate> fin = jour(periode.end);
    const auto tinted = [](QColor color) {
        // The colour is received by value, so the transparency applies to the copy used as
        // background and the icon keeps the full theme colour.
        color.setAlphaF(0.14);
        return color;
    };
    QList<FacturesStatCardConfig> configs;
    configs.append({.icon = KitIcon::warningTriangle,
                    .label = QStringLiteral("À PAYER (HT)"),
                    .montant = formatPriceDoubleToFrench(figures.aPayer.montantHt),
                    .compte = figures.aPayer.compte,
                    .teinte = tinted(c.error),
                    .couleurIcone = c.error,
                    .debut = debut,
                    .fin = fin,
                    .montantMinimum = figures.aPayer.montantMinimum,
                    .compteMinimum = figures.aPayer.compteMinimum});
    // Unlike the other two cards, this one receives no period bounds, and it is the one that
    // reacts to a tap, by opening the payment schedule.
    configs.append({.icon = KitIcon::clock,
                    .label = QStringLiteral("ÉCHÉANCE < 7j"),
                    .montant = formatPriceDoubleToFrench(figures.echeance7j.montantHt),
                    .compte = figures.echeance7j.compte,
                    .teinte = tinted(c.warning),
                    .couleurIcone = c.warning,
                    .onTap =
                        [this] {
                            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
                            launch(router.get(),
                                   router->router().push(RouteNames::staffAchatsFacturesEcheancier));
                        },
                    .montantMinimum = figures.echeance7j.montantMinimum,
                    .compteMinimum = figures.echeance7j.compteMinimum});
    configs.append({.icon = KitIcon::checkCircle,
                    .label = QStringLiteral("PAYÉES"),
                    .montant = formatPriceDoubleToFrench(figures.payees.montantHt),
                    .compte = figures.payees.compte,
                    .teinte = tinted(c.success),
                    .couleurIcone = c.success,
                    .debut = debut,
                    .fin = fin,
                    .montantMinimum = figures.payees.montantMinimum,
                    .compteMinimum = figures.payees.compteMinimum});
    // These names are matched with configs by position, so adding, removing or reordering a card
    // means changing both lists together.
    showFacturesStatCards(cards_, configs,
                          {QStringLiteral("statCardAPayer"), QStringLiteral("statCardEcheance"),
                           QStringLiteral("statCardPayees")});
}

// Turns a search state into the view to show. listViewKind first settles whether the current view
// stays, or a skeleton or an error replaces it; those cases return early. With data, three
// outcomes remain: a page past the end, an empty list, or rows. relayout is true when render
// replays a stored value and false when the provider reports.
void FacturesListePage::showList(const AsyncValue<AchatSearchResult>& value, bool relayout) {
    const bool isMobile = mobile();
    switch (listViewKind(value, relayout, OnNewChoice::keepShown)) {
        case ListViewKind::keep:
            return;
        case ListViewKind::loading:
            showListView(new AchatsListeSkeleton(avoir_, isMobile), false);
            return;
        case ListViewKind::error:
            // Retrying goes through refresh, so the counts and the panorama are reloaded along
            // with the search.
            showListView(
                new ListErrorView(messageErreurListeAchats(value.error(), avoir_), [this] { refresh(); }));
            return;
        case ListViewKind::data:
            break;
    }
    const AchatSearchResult& page = value.value();
    const qint64 offset = filterState_().offset;
    const auto previous = [this] { filter_().pagePrecedente(); };
    const auto next = [this, total = page.total] { filter_().pageSuivante(total); };
    // An empty page at a positive offset does not mean an empty list: with 120 documents and an
    // offset of 150 there is nothing to show here, yet earlier pages are full. This case is tested
    // first so the user is offered a way back instead of being told there are no documents.
    if (page.items.isEmpty() && offset > 0) {
        const QString nom = avoir_ ? QStringLiteral("avoirs") : QStringLiteral("factures");
        showListView(buildPageVide(
            offset, page.total,
            {QStringLiteral("Les %1 %2 tiennent sur les pages précédentes.").arg(page.total).arg(nom),
             avoir_ ? QStringLiteral("Il n'y a plus aucun avoir à afficher.")
                    : QStringLiteral("Il n'y a plus aucune facture à afficher.")},
            [this] { filter_().revenirPremierePage(); }, previous, next));
        return;
    }
    if (page.items.isEmpty()) {
        const FacturesFilterState state = filterState_();
        // Decides between "nothing in this period" and "nothing matches". The query is trimmed, so
        // two spaces with the status TOUS count as no filter. The sort order cannot empty a list
        // and is left out, and so is the period, which the unfiltered wording already mentions.
        const bool filtreActif = !state.searchQuery.trimmed().isEmpty() ||
                                 state.statut != QStringLiteral("TOUS") || state.electroniquesSeulement;
        showListView(buildListEmptyState(
            filtreActif, KitIcon::receipt,
            avoir_ ? QStringLiteral("Aucun avoir") : QStringLiteral("Aucune facture"),
            avoir_ ? QStringLiteral("Aucun avoir d'achat sur la période sélectionnée.")
                   : QStringLiteral("Aucune facture d'achat sur la période sélectionnée."),
            avoir_ ? QStringLiteral("Aucun avoir ne correspond à votre recherche.")
                   : QStringLiteral("Aucune facture ne correspond à votre recherche.")));
        return;
    }
    // The pagination bar is built once and reused, so its next button reads this member at click
    // time. Capturing the total would freeze it: a bar built at 120 would still pass 120 after the
    // list grew to 160.
    listTotal_ = page.total;
    // Read once so that the stamps and tiles of one pass are all computed for the same instant.
    const QDateTime now = scope_.read(clockProvider)->now();
    QList<LazyColumn::Entry> entries;
    entries.reserve(page.items.size());
    for (const Facture& f : page.items) {
        // The stamp is computed from the same purchase, width class and time as the tile. Anything
        // new that changes how a tile looks must also enter factureRowStamp, or a kept row could
        // go on showing its old content.
        entries.append({.key = f.id,
                        .stamp = factureRowStamp(f, isMobile, now),
                        .build = [this, f, isMobile, now](QWidget* parent) -> QWidget* {
                            // Runs later, when the row comes near the view, and by then the page
                            // result may have been replaced. That is why the purchase, the time
                            // and the id are captured by copy.
                            return new FactureRowTile(
                                f, isMobile, [this, id = f.id] { openFacture(id); }, now, parent);
                        }});
    }
    // A page shown again (a status, a search, a return from a purchase) keeps the rows of the
    // purchases it still shows and builds the others as they come near the view. The view is put
    // together before it shows: a pagination bar placed into a column already on screen stayed
    // hidden (Qt hides a widget given a shown parent after the bar has shown itself).
    if (!rows_ || listView() != rows_->parentWidget()) {
        // Reached when there is no row column yet, or when another view such as the skeleton, an
        // error or an empty state has taken its place.
        auto* view = new QWidget;
        view->setObjectName(QStringLiteral("facturesRows"));
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(space::s12);
        rows_ = new LazyColumn(view);
        // A new column has no row heights yet. Clearing the remembered width class forces the
        // block below to set them, even if the window has not changed.
        rowsMobile_.reset();
        rows_->setObjectName(QStringLiteral("facturesRowsColumn"));
        rows_->setSpacing(space::s12);
        layout->addWidget(rows_);
        pagination_ = buildListPaginationBar(offset, page.items.size(), page.total, previous,
                                             [this] { filter_().pageSuivante(listTotal_); });
        layout->addWidget(pagination_);
        showListView(view);
    } else {
        pagination_->setPosition(offset, page.items.size(), page.total, kPageSize);
    }
    // Rows of the other width class are of another height.
    if (!rowsMobile_ || *rowsMobile_ != isMobile) {
        // A fresh height store discards the heights known for the other width class. It is set
        // before the entries so that they are first placed with the right estimate.
        rows_->setRowHeights(std::make_shared<LazyRowHeights>(),
                             isMobile ? kMobileRowHeightEstimate : kRowHeightEstimate);
        rowsMobile_ = isMobile;
    }
    rows_->setEntries(std::move(entries));
}

// Acts as a toggle: choosing a supplier that is already the active search clears the search, and
// choosing another one searches for its name. The field and the filter are both written so that
// the visible text and the applied query stay the same.
void FacturesListePage::onFournisseur(const QString& nom) {
    const QString texte = pillFournisseurActif(nom, filterState_().searchQuery) ? QString() : nom;
    search_->replaceTextNow(texte);
    filter_().setSearch(texte);
}

// Only marks the three results as out of date. The filter, page and period stay as they are, and
// the redraw comes through the listeners.
void FacturesListePage::refresh() {
    scope_.invalidate(*recherche_);
    scope_.invalidate(*counts_);
    scope_.invalidate(*panorama_);
}

// Waits for the detail screen to close and then reloads, since the purchase may have been changed
// or removed there.
void FacturesListePage::openFacture(const QString& id) {
    launch(this, [this, id]() -> QCoro::Task<> {
        // Becomes null if the page is destroyed while the detail screen is open. After the
        // co_await no member may be used without testing it.
        QPointer<FacturesListePage> self(this);
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        auto pushing = router->router().push(RouteNames::staffAchatsFactureAchatDetailFor(id));
        co_await pushing;
        if (self) {
            refresh();
        }
    });
}

void FacturesListePage::piecesHorsCircuit() {
    launch(this, showPiecesHorsCircuitSheet(this, scope_));
}

// Shows the import modal and acts on its result. The outcomes are tested in a fixed order, each
// ending the coroutine: creation not confirmed, file already imported, document created, and
// finally manual entry, which takes whatever the others left.
void FacturesListePage::openCreation() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<FacturesListePage> self(this);
        TavikModalOptions options;
        options.isScrollControlled = true;
        auto shown = showTavikModal<FactureImportee>(
            this, std::make_unique<NouvelleFactureImportModal>(scope_, kind_, true), options);
        const std::optional<FactureImportee> result = co_await shown;
        // An empty result means the modal closed without an outcome. The page is tested too,
        // because it may have gone while the modal was open and everything below uses its members.
        if (!result || !self) {
            co_return;
        }
        ToastNotifier& toasts = scope_.notifier(toastNotifierProvider);
        // The list is reloaded before the warning appears, since the message asks the user to look
        // for the document in it.
        if (result->openList) {
            refresh();
            toasts.show(ToastConfig::warning(
                QStringLiteral("Création non confirmée"),
                QStringLiteral(
                    "Vérifiez dans cette liste si la pièce a bien été enregistrée avant de la déposer à "
                    "nouveau.")));
            co_return;
        }
        // No reload is needed at this point: nothing was created, and openFacture refreshes on
        // return.
        if (result->achatDejaImporteId) {
            toasts.show(
                ToastConfig::info(QStringLiteral("Pièce déjà importée"),
                                  QStringLiteral("Voici la pièce déjà enregistrée pour ce fichier.")));
            openFacture(*result->achatDejaImporteId);
            co_return;
        }
        if (result->resultat) {
            const AchatFromFacturxResult& r = *result->resultat;
            // The kind is taken from the created document and not from the page, so a credit note
            // imported from the invoice page is announced as a credit note.
            const bool creeAvoir = achatDocumentKindFromType(r.achat.type) == AchatDocumentKind::avoir;
            const QString nonRapproche = QStringLiteral(
                "Ce fournisseur n’est pas encore dans votre annuaire : rattachez-le avant de valider.");
            const QString ventilation = QStringLiteral("Vérifiez la ventilation de TVA, puis validez.");
            QString description;
            // One message is shown, the most pressing first. An unmatched supplier hides any
            // parsing warnings, because it must be attached before validation. Warnings are
            // mentioned on the invoice page only, and otherwise the text asks for a check of the
            // VAT breakdown.
            if (!r.matchingMeta.fournisseurMatched) {
                description = nonRapproche;
            } else if (!avoir_ && !r.parsingMeta.warnings.isEmpty()) {
                description =
                    QStringLiteral("Des points sont à vérifier sur la pièce électronique avant de valider.");
            } else {
                description = ventilation;
            }
            toasts.show(ToastConfig::success(creeAvoir ? QStringLiteral("Avoir créé en brouillon")
                                                       : QStringLiteral("Facture créée en brouillon"),
                                             description));
            // Reloads at once so the new draft is in the list behind the detail screen;
            // openFacture reloads again when that screen closes.
            refresh();
            openFacture(r.achat.id);
            co_return;
        }
        // A document to enter by hand: the entry form takes it; the list does not wait for it.
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        const QString route = avoir_ ? RouteNames::staffAchatsAvoirNouvelleFor(result->document.id)
                                     : RouteNames::staffAchatsFactureNouvelleFor(result->document.id);
        // The whole result travels as a std::any, so the receiving route must cast it to exactly
        // FactureImportee. It is a copy, and the push is tied to the router, so neither depends on
        // this coroutine or the page staying alive.
        launch(router.get(), router->router().push(route, std::any(*result)));
    });
}

// This class and the next add no behaviour: they fix the document kind, from which the base
// constructor derives providers, labels and header buttons.
FacturesAchatsPage::FacturesAchatsPage(Scope scope, QWidget* parent)
    : FacturesListePage(scope, AchatDocumentKind::facture, parent) {}

FacturesAvoirPage::FacturesAvoirPage(Scope scope, QWidget* parent)
    : FacturesListePage(scope, AchatDocumentKind::avoir, parent) {}

}  // namespace tavik::achats
