/*
 * Shows the event journal under a header with an export button: a row of filters, then one content
 * widget that is replaced as the state changes. Permissions and the current establishment choose
 * the view in refresh(), and the journal view alone subscribes to the filter, the authors and the
 * events. Filter buttons write to the filter provider, not to the page; the new filter comes back
 * through showFilter, and answers go through showEvenements to buildBody and fillRows. An export
 * runs beside this as a coroutine with its own reading of the filter.
 */
#include "features/staff/comptabilite/journal/pages/journal_evenements_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/business_day.h"
#include "features/staff/comptabilite/journal/data/journal_evenements_api.h"
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_pagination.h"
#include "features/staff/comptabilite/journal/widgets/journal_bouton_filtre.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_detail_sheet.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"
#include "features/staff/comptabilite/journal/widgets/journal_periode_selector.h"
#include "features/staff/comptabilite/journal/widgets/journal_type_picker_sheet.h"
#include "platform/async/launch.h"
#include "platform/state/async_value.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/keyed_reuse.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/paged_list_parts.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

const QString kJournalToastTitre = u"Journal des évènements"_s;

QString messageChargementJournal(const std::exception_ptr& error) {
    return failureMessage(error,
                          {.describe =
                               [](const AppException& e) {
                                   // A refusal the server names speaks for itself, before its status.
                                   if (e.code()) {
                                       return e.message();
                                   }
                                   // An exception without a status counts as 0 here and gets the
                                   // default sentence, as a 500 would.
                                   switch (e.statusCode().value_or(0)) {
                                       case 403:
                                           return u"Vous n'avez pas l'autorisation de consulter le journal "
                                                  u"des évènements de cet "
                                                  u"établissement."_s;
                                       case 404:
                                           return u"Ce journal n'existe pas pour cet établissement."_s;
                                       default:
                                           return u"Le journal des évènements n'a pas pu être chargé."_s;
                                   }
                               },
                           .fault = u"Une erreur est survenue."_s});
}

// Takes an AppException only, since exportAs words the other failures itself. A 403 that carries a
// code shows the server's message, a 403 without one shows the fixed sentence; a missing status
// equals neither 400 nor 403 and falls to the last line.
QString messageExportJournal(const AppException& e) {
    if (e.code()) {
        return e.message();
    }
    if (e.statusCode() == 400) {
        return u"L'établissement à exporter n'a pas pu être déterminé."_s;
    }
    if (e.statusCode() == 403) {
        return u"Vous n'avez pas l'autorisation d'exporter le journal des évènements."_s;
    }
    return u"L'export n'a pas pu être généré."_s;
}

// The two equal stretches centre the content vertically, and the alignment keeps it at its own
// width. The host is returned without a parent; setContenu gives it one by adding it to the
// layout.
QWidget* journalCentre(QWidget* contenu) {
    auto* hote = new QWidget;
    auto* colonne = new QVBoxLayout(hote);
    colonne->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    colonne->addStretch(1);
    colonne->addWidget(contenu, 0, Qt::AlignHCenter);
    colonne->addStretch(1);
    return hote;
}

}  // namespace

// Builds what stays for the page's whole life: the export slot, the header and the content host.
// Filters and content come from refresh(), which the two listeners at the end call at once, so
// they must stay after the widgets and layouts it uses.
JournalEvenementsPage::JournalEvenementsPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"journalEvenementsPage"_s);
    const AppColors& c = colors(this);
    // One sheet for the page: the list and its scroll.
    setStyleSheet(
        u"QWidget#journalListeBloc { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(block) "; }"
        "QScrollArea#journalScroll, QScrollArea#journalScroll > QWidget > QWidget"
        " { background: transparent; }"_s.arg(sheetColor(c.surface), sheetColor(c.border)));
    desktop_ = isDesktop(this);

    // The slot separates two conditions. refresh() shows or hides the slot by permission, and
    // refreshExport() swaps the two buttons inside it, so neither overwrites the other's
    // visibility.
    exportSlot_ = new QWidget;
    auto* exportLigne = new QHBoxLayout(exportSlot_);
    exportLigne->setContentsMargins(0, 0, 0, 0);
    exportBouton_ = new KitButton(u"Exporter"_s, exportSlot_);
    exportBouton_->setObjectName(u"journalExport"_s);
    TavikButtonStyles::standard().applyTo(exportBouton_, ButtonKind::filled);
    exportBouton_->setToolTip(u"Exporter le journal"_s);
    exportBouton_->setIcon(kitIconForButton(KitIcon::download, 18, c.white, c.white));
    connect(exportBouton_, &QPushButton::clicked, this, [this] { openExportMenu(); });
    exportLigne->addWidget(exportBouton_);
    // While the export runs: the same button disabled, keeping its fill, a small spinner before
    // what it says.
    exportAttente_ = new KitButton(QString(), exportSlot_);
    exportAttente_->setObjectName(u"journalExportEnCours"_s);
    const TavikButtonStyle attenteLook = TavikButtonStyles::standard();
    attenteLook.applyTo(exportAttente_, ButtonKind::filled);
    exportAttente_->setProperty(kButtonBusyProperty, true);
    exportAttente_->setEnabled(false);
    auto* attente = new QHBoxLayout(exportAttente_);
    attente->setContentsMargins(attenteLook.padding);
    attente->setSpacing(space::s8);
    auto* anneau = new Spinner(16, 2.0, exportAttente_);
    anneau->setColor(c.white);
    attente->addWidget(anneau, 0, Qt::AlignVCenter);
    QLabel* enCours = kitLabel(u"Export en cours"_s, attenteLook.label.withColor(c.white), exportAttente_,
                               LabelWrap::oneLine);
    enCours->setAttribute(Qt::WA_TransparentForMouseEvents);
    attente->addWidget(enCours, 0, Qt::AlignVCenter);
    exportAttente_->hide();
    exportLigne->addWidget(exportAttente_);

    cadre_ = new QVBoxLayout(this);
    cadre_->setContentsMargins(0, 0, 0, 0);
    cadre_->setSpacing(0);
    header_ = new ListHeaderBar(
        u"Journal des évènements"_s, {exportSlot_},
        {.subtitle = u"Qui a fait quoi, et quand : encaissements, caisse, factures, autorisations."_s}, this);
    header_->setObjectName(u"journalEntete"_s);
    cadre_->addWidget(header_);
    // The host stays in the page's layout while its content changes, so the filter row can be put
    // in and taken out above it without moving the content.
    auto* hote = new QWidget(this);
    contenuHote_ = new QVBoxLayout(hote);
    contenuHote_->setContentsMargins(0, 0, 0, 0);
    contenuHote_->setSpacing(0);
    cadre_->addWidget(hote, 1);

    largeur_ = new WidthClassWatcher(this, [this](WidthClass) {
        const bool desktop = isDesktop(this);
        if (desktop == desktop_) {
            return;
        }
        desktop_ = desktop;
        // The selector exists only while the filter row does; in the other views the pointer is
        // null.
        if (periode_) {
            periode_->setPeriode(filtre_.debut, filtre_.fin, isMobile(this));
        }
        // Rows are given the desktop flag when they are built. After a crossing, listeDesktop_
        // differs from desktop_, so buildBody makes a new list instead of refilling the old one.
        // Before the first answer there is nothing to rebuild.
        if (vue_ == Vue::journal && reponse_) {
            buildBody();
        }
    });
    scope_.listen(
        currentPermissionsProvider, this, [this](const AsyncValue<PermissionSet>&) { refresh(); },
        FireImmediately);
    // With nothing changed since the first listener's call, this immediate one finds the same view
    // and returns early in refresh().
    scope_.listen(
        currentRestoIdProvider, this, [this](const std::optional<QString>&) { refresh(); }, FireImmediately);
}

JournalEvenementsPage::~JournalEvenementsPage() = default;

void JournalEvenementsPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient fond(0, 0, 0, height());
    fond.setColorAt(0, colors(this).surface);
    fond.setColorAt(1, colors(this).surfaceMuted);
    painter.fillRect(rect(), fond);
}

// Chooses the view by the first condition that holds: permissions still loading, reading refused,
// no establishment, and otherwise the journal. Loading is tested first so that permissions not yet
// known are not shown as a refusal.
void JournalEvenementsPage::refresh() {
    const PermissionView permissions = permissionViewOf(scope_);
    // Done before the early return below, because the export permission can change while the view
    // stays the same.
    exportSlot_->setVisible(permissions.optimistic(PermissionCode::jefExport));
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    Vue vue = Vue::journal;
    if (permissions.phase == PermissionPhase::loading) {
        vue = Vue::chargement;
    } else if (!permissions.strict(PermissionCode::jefRead)) {
        vue = Vue::refus;
    } else if (!restoId || restoId->isEmpty()) {
        vue = Vue::sansEtablissement;
    }
    // Both listeners can call this with nothing new for the view. Going on would rebuild the
    // filters and the list, and lose the scroll position.
    if (vue == vue_) {
        return;
    }
    vue_ = vue;
    // Leaving the journal closes its subscriptions, so a late answer cannot replace the message
    // shown here. The journal case needs no call, as buildFilters starts with the same clearing.
    if (vue != Vue::journal) {
        clearFilters();
    }
    switch (vue) {
        case Vue::chargement: {
            auto* anneau = new Spinner(32, 3.0);
            anneau->setObjectName(u"journalChargement"_s);
            anneau->setColor(colors(this).primary);
            setContenu(journalCentre(anneau));
            break;
        }
        case Vue::refus:
            setContenu(new EmptyStateWidget(
                KitIcon::lockOutline, u"Accès non autorisé"_s,
                u"Vous n'avez pas l'autorisation de consulter le journal des évènements de cet établissement."_s));
            break;
        case Vue::sansEtablissement:
            setContenu(new EmptyStateWidget(
                KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                u"Sélectionnez un établissement pour consulter son journal des évènements."_s));
            break;
        case Vue::journal:
        // The choice above does not produce this value; it is listed with the journal so that the
        // switch names it.
        case Vue::aucune:
            buildFilters();
            break;
    }
}

// Replaces the content and forgets every pointer into the old one. Code that shows a list must
// therefore set liste_, rangees_ and the others after this call, as buildBody does.
void JournalEvenementsPage::setContenu(QWidget* contenu) {
    liste_ = nullptr;
    listeColonne_ = nullptr;
    rangees_ = nullptr;
    pagination_ = nullptr;
    lignes_.clear();
    // deleteLater keeps the old content alive until control is back in the event loop, so a button
    // in it is not destroyed during its own click. Hiding it first removes it from view at once.
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    contenu_ = contenu;
    contenuHote_->addWidget(contenu, 1);
}

// The subscriptions are closed before the widgets go, so that no callback reaches a filter button
// that is already gone. Emptying reponse_ also keeps showAuteurs from building a list. filtre_ and
// auteurs_ keep their last values.
void JournalEvenementsPage::clearFilters() {
    filtreSub_.close();
    evenementsSub_.close();
    auteursSub_.close();
    reponse_.reset();
    if (filtres_) {
        filtres_->hide();
        filtres_->deleteLater();
    }
    filtres_ = nullptr;
    periode_ = nullptr;
    type_ = nullptr;
    niveau_ = nullptr;
    employe_ = nullptr;
    effacer_ = nullptr;
}

// Opens the journal view: filter row first, then a spinner, then the subscriptions. The order
// matters because each subscription reports at once, and its callback uses the widgets made before
// it.
void JournalEvenementsPage::buildFilters() {
    clearFilters();
    filtres_ = new QWidget(this);
    filtres_->setObjectName(u"journalFiltres"_s);
    auto* flow = new FlowLayout(filtres_, 12, 12);
    flow->setContentsMargins(space::s24, space::s16, space::s24, space::s8);
    periode_ = new JournalPeriodeSelector(scope_, filtres_);
    flow->addWidget(periode_);
    type_ = new JournalBoutonFiltre(u"Évènement"_s, u"Tous"_s, filtres_);
    type_->setObjectName(u"journalFiltreType"_s);
    type_->setMaximumWidth(320);
    connect(type_, &QAbstractButton::clicked, this, [this] { chooseType(); });
    flow->addWidget(type_);
    niveau_ = new JournalBoutonFiltre(u"Niveau"_s, u"Tous"_s, filtres_);
    niveau_->setObjectName(u"journalFiltreNiveau"_s);
    connect(niveau_, &QAbstractButton::clicked, this, [this] { openNiveauMenu(); });
    flow->addWidget(niveau_);
    employe_ = new JournalBoutonFiltre(u"Employé"_s, u"Tous"_s, filtres_);
    employe_->setObjectName(u"journalFiltreEmploye"_s);
    connect(employe_, &QAbstractButton::clicked, this, [this] { openEmployeMenu(); });
    flow->addWidget(employe_);
    effacer_ = new QPushButton(u"Effacer les filtres"_s, filtres_);
    effacer_->setObjectName(u"journalEffacer"_s);
    TavikButtonStyles::link(this, &AppColors::accentStrong).applyTo(effacer_, ButtonKind::text);
    effacer_->setIcon(
        kitIconForButton(KitIcon::searchOff, 18, colors(this).accentStrong, colors(this).textTertiary));
    connect(effacer_, &QPushButton::clicked, this,
            [this] { scope_.notifier(journalFiltreProvider).reinitialiser(); });
    flow->addWidget(effacer_);
    // Index 0 is the header, so the filters go between it and the content host.
    cadre_->insertWidget(1, filtres_);

    // Must come before the events subscription: an answer already at hand replaces the content
    // during listen, and a spinner set afterwards would cover it.
    auto* anneau = new Spinner(32, 3.0);
    anneau->setObjectName(u"journalChargement"_s);
    anneau->setColor(colors(this).primary);
    setContenu(journalCentre(anneau));

    // The filter comes first because showAuteurs passes filtre_ on and buildBody reads its offset.
    // The authors come before the events so that names already loaded are there when the first
    // rows are built.
    filtreSub_ = scope_.listen(
        journalFiltreProvider, [this](const JournalFiltreState& filtre) { showFilter(filtre); },
        FireImmediately);
    auteursSub_ = scope_.listen(
        journalAuteursProvider, [this](const AsyncValue<JournalAuteurs>& value) { showAuteurs(value); },
        FireImmediately);
    evenementsSub_ = scope_.listen(
        journalEvenementsProvider,
        [this](const AsyncValue<QList<JournalEvenement>>& value) { showEvenements(value); }, FireImmediately);
}

// Writes the filter's state onto the buttons. It does not ask for events or rebuild the list; the
// rows change when showEvenements receives an answer.
void JournalEvenementsPage::showFilter(const JournalFiltreState& filtre) {
    filtre_ = filtre;
    if (!filtres_) {
        return;
    }
    periode_->setPeriode(filtre.debut, filtre.fin, isMobile(this));
    type_->setValeur(filtre.type ? libelleTypeEvenementJef(*filtre.type) : u"Tous"_s);
    QString niveau = u"Tous"_s;
    for (const auto& [code, libelle] : niveauxJef()) {
        // An absent level equals no code, so the text set before the loop stays.
        if (filtre.niveau == code) {
            niveau = libelle;
        }
    }
    niveau_->setValeur(niveau);
    // The filter holds an id, not a name. While auteurs_ has no name for it, the button reads
    // "Tous"; showAuteurs calls this method again when the names change.
    const QString employe = filtre.idUser ? auteurs_.nomDe(*filtre.idUser) : QString();
    employe_->setValeur(employe.isEmpty() ? u"Tous"_s : employe);
    effacer_->setVisible(filtre.aDesCriteres());
}

// No value, as before the first answer, counts as an empty list of names. The comparison avoids
// refilling the rows when the names are the same as before.
void JournalEvenementsPage::showAuteurs(const AsyncValue<JournalAuteurs>& value) {
    const JournalAuteurs auteurs = value.valueOrNull().value_or(JournalAuteurs{});
    if (auteurs == auteurs_) {
        return;
    }
    auteurs_ = auteurs;
    // The filter itself is unchanged, but the employee button takes its text from auteurs_.
    showFilter(filtre_);
    // Rows show names too, so the last answer is laid out again. reponse_ is empty before the
    // first answer and after an error, and then the spinner or the error stays.
    if (reponse_) {
        buildBody();
    }
}

void JournalEvenementsPage::showEvenements(const AsyncValue<QList<JournalEvenement>>& value) {
    if (value.isLoading()) {
        // A reload keeps what shows (rows or error) until its answer arrives.
        return;
    }
    if (value.hasError()) {
        // Without this, new names or a change of width would rebuild the old list over the error.
        reponse_.reset();
        setContenu(new ListErrorView(messageChargementJournal(value.error()),
                                     [scope = scope_] { scope.invalidate(journalEvenementsProvider); }));
        contenu_->setObjectName(u"journalErreur"_s);
        return;
    }
    reponse_ = value.value();
    buildBody();
}

// Lays out reponse_, which must hold a value. It ends in one of four ways: the shown list is
// refilled in place, the filters match nothing, a later page is empty, or a new list is built.
void JournalEvenementsPage::buildBody() {
    const QList<JournalEvenement>& reponse = *reponse_;
    const QList<JournalEvenement> lignes = lignesAfficheesJournal(reponse);
    const qint64 offset = filtre_.offset;
    // The paging row is needed when there is a page before this one or after it. At offset 50 with
    // 10 events received it still shows, because the way back is needed.
    const bool pagine = offset > 0 || reponse.size() > kTaillePageListe;
    // Refilling is possible only if the list is the current content and was built for the same
    // width class. An error or an empty state in between went through setContenu, which reset
    // liste_.
    if (!lignes.isEmpty() && liste_ && contenu_ == liste_ && listeDesktop_ == desktop_) {
        // The list shown follows in place: its rows take the new events, the paging row follows.
        fillRows(lignes);
        if (pagination_) {
            pagination_->hide();
            pagination_->deleteLater();
            pagination_ = nullptr;
        }
        if (pagine) {
            // The paging row is built anew because its text, its enabled buttons and the count
            // held by its "next" button all depend on this answer.
            pagination_ = buildPagination(reponse.size(), lignes.size(), listeColonne_->parentWidget());
            listeColonne_->insertWidget(1, pagination_);
        }
        // A new answer shows from its first event, as a list built anew does.
        static_cast<QScrollArea*>(liste_)->verticalScrollBar()->setValue(0);
        return;
    }
    // An empty first page means that nothing matches the filters. An empty page at a higher offset
    // is handled further down, where it offers a way back.
    if (lignes.isEmpty() && offset == 0) {
        auto* vide = new EmptyStateWidget(KitIcon::listCheck, u"Aucun évènement"_s,
                                          u"Aucun évènement ne correspond à ces filtres."_s);
        vide->setObjectName(u"journalVide"_s);
        setContenu(vide);
        return;
    }
    // Built in its place, styled by the page's sheet: a sheet of its own, or a move from elsewhere,
    // would style every row of it again.
    auto* scroll = verticalScrollArea(contenuHote_->parentWidget());
    scroll->setObjectName(u"journalScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* colonne = new QVBoxLayout(content);
    colonne->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    colonne->setSpacing(space::s16);
    // Reached only with an offset above zero, for instance when the events of page 3 no longer
    // reach that far. liste_ stays null after setContenu, so the next answer builds its content
    // anew.
    if (lignes.isEmpty()) {
        colonne->addWidget(new EmptyStateWidget(KitIcon::history, u"Cette page est vide"_s,
                                                u"Il n'y a plus d'évènement au-delà des pages précédentes."_s,
                                                content));
        auto* premiere = new QPushButton(u"Revenir à la première page"_s, content);
        premiere->setObjectName(u"journalEffacer"_s);
        TavikButtonStyles::link(this, &AppColors::accentStrong).applyTo(premiere, ButtonKind::text);
        premiere->setIcon(
            kitIconForButton(KitIcon::firstPage, 18, colors(this).accentStrong, colors(this).textTertiary));
        connect(premiere, &QPushButton::clicked, this,
                [this] { scope_.notifier(journalFiltreProvider).revenirPremierePage(); });
        colonne->addWidget(premiere, 0, Qt::AlignHCenter);
        if (pagine) {
            colonne->addWidget(buildPagination(reponse.size(), 0, content));
        }
        colonne->addSpacing(space::pageEndShort);
        colonne->addStretch(1);
        setContenu(scroll);
        return;
    }
    auto* bloc = new QWidget(content);
    bloc->setObjectName(u"journalListeBloc"_s);
    bloc->setAttribute(Qt::WA_StyledBackground);
    auto* rangees = new QVBoxLayout(bloc);
    rangees->setContentsMargins(0, space::s4, 0, space::s4);
    rangees->setSpacing(0);
    colonne->addWidget(bloc);
    QWidget* pagination = nullptr;
    if (pagine) {
        pagination = buildPagination(reponse.size(), lignes.size(), content);
        colonne->addWidget(pagination);
    }
    colonne->addSpacing(space::pageEndShort);
    colonne->addStretch(1);
    setContenu(scroll);
    // Set after setContenu, which has just nulled these pointers, and before fillRows, which needs
    // rangees_.
    liste_ = scroll;
    listeColonne_ = colonne;
    rangees_ = rangees;
    pagination_ = pagination;
    listeDesktop_ = desktop_;
    fillRows(lignes);
}

// Brings the rows to the given events and reuses widgets already shown, matched through the event
// ids. lignes_ holds the rows in display order and is replaced only at the end, because the plan's
// indices refer to the old list.
void JournalEvenementsPage::fillRows(const QList<JournalEvenement>& lignes) {
    QWidget* bloc = rangees_->parentWidget();
    QStringList montrees;
    montrees.reserve(lignes_.size());
    for (const JournalEvenementRow* row : std::as_const(lignes_)) {
        montrees.append(row->evenement().id);
    }
    QStringList voulues;
    voulues.reserve(lignes.size());
    for (const JournalEvenement& evenement : lignes) {
        voulues.append(evenement.id);
    }
    const KeyedReuse plan = planKeyedReuse(montrees, voulues);
    QList<JournalEvenementRow*> suivantes;
    suivantes.reserve(lignes.size());
    for (qsizetype j = 0; j < lignes.size(); ++j) {
        JournalEvenementRow* row = nullptr;
        // from holds, for each wanted position, the index of an old row, or a negative number when
        // a new one is needed. With from {0, -1} and leftover {1}, old row 0 is used again, the
        // second row is built and old row 1 goes.
        if (const qsizetype depuis = plan.from.at(j); depuis >= 0) {
            row = lignes_.at(depuis);
            // Needed even when the event is the same: showAuteurs comes here with the same events
            // and new names.
            row->showEvenement(lignes.at(j), auteurs_);
        } else {
            row = new JournalEvenementRow(lignes.at(j), auteurs_, desktop_, bloc);
            connect(row, &JournalEvenementRow::tapped, this,
                    [this](const JournalEvenement& choisi) { openEvenement(choisi); });
        }
        suivantes.append(row);
    }
    // A row gone may hold the focus of the click that brought the refill: deleted later.
    for (const qsizetype partie : plan.leftover) {
        lignes_.at(partie)->hide();
        lignes_.at(partie)->deleteLater();
    }
    // All rows are taken out and put back by index, so the layout follows the order of suivantes.
    // Taking out a row just built has no effect, as it is not in the layout yet. Leftover rows are
    // pushed behind the others, hidden until they are deleted.
    if (!plan.sameOrder) {
        for (JournalEvenementRow* row : std::as_const(suivantes)) {
            rangees_->removeWidget(row);
        }
        for (qsizetype j = 0; j < suivantes.size(); ++j) {
            rangees_->insertWidget(int(j), suivantes.at(j));
        }
    }
    lignes_ = std::move(suivantes);
}

// The two counts differ when the answer holds the extra row: affichees is for the text, while
// recues tells whether a next page exists.
QWidget* JournalEvenementsPage::buildPagination(qint64 recues, qint64 affichees, QWidget* parent) {
    auto* pied = new QWidget(parent);
    pied->setObjectName(u"journalPagination"_s);
    auto* ligne = new QHBoxLayout(pied);
    ligne->setContentsMargins(space::s4, 0, space::s4, 0);
    ligne->setSpacing(space::s8);
    auto* texte = new WrapLabel(libellePaginationJournal(affichees, filtre_.offset), pied);
    texte->setObjectName(u"journalPaginationTexte"_s);
    texte->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(texte);
    ligne->addWidget(texte, 1);
    auto* precedente = new IconButton(KitIcon::chevronLeft, u"Page précédente"_s, pied);
    precedente->setObjectName(u"journalPagePrecedente"_s);
    precedente->setEnabled(filtre_.offset > 0);
    connect(precedente, &QAbstractButton::clicked, this,
            [this] { scope_.notifier(journalFiltreProvider).pagePrecedente(); });
    ligne->addWidget(precedente);
    auto* suivante = new IconButton(KitIcon::chevronRight, u"Page suivante"_s, pied);
    suivante->setObjectName(u"journalPageSuivante"_s);
    suivante->setEnabled(pageSuivanteExiste(recues));
    // The count is captured by value and belongs to this answer; the filter state receives it with
    // the request for the next page.
    connect(suivante, &QAbstractButton::clicked, this,
            [this, recues] { scope_.notifier(journalFiltreProvider).pageSuivante(recues); });
    ligne->addWidget(suivante);
    return pied;
}

void JournalEvenementsPage::refreshExport() {
    exportBouton_->setVisible(!exportEnCours_);
    exportAttente_->setVisible(exportEnCours_);
}

// The popover hangs on the export button, which is hidden while an export runs.
void JournalEvenementsPage::openExportMenu() {
    if (exportEnCours_) {
        return;
    }
    launch(this, showTavikPopover(exportBouton_, {{KitIcon::document, u"Tableur (.csv)"_s,
                                                   [this] { launch(this, exportAs(u"csv"_s)); }},
                                                  {KitIcon::article, u"Fichier technique (.json)"_s,
                                                   [this] { launch(this, exportAs(u"json"_s)); }}}));
}

// The entries capture the scope by value and write to the provider, so they do not touch the page.
// "Tous" sets no level at all, and the button's text follows through showFilter.
void JournalEvenementsPage::openNiveauMenu() {
    QList<TavikPopoverItem> items{{std::nullopt, u"Tous"_s, [scope = scope_] {
                                       scope.notifier(journalFiltreProvider).setNiveau(std::nullopt);
                                   }}};
    for (const auto& [code, libelle] : niveauxJef()) {
        items.append({std::nullopt, libelle, [scope = scope_, niveau = code] {
                          scope.notifier(journalFiltreProvider).setNiveau(niveau);
                      }});
    }
    launch(this, showTavikPopover(niveau_, items));
}

// The entries come from auteurs_ as it is when the menu opens, in its order. Before the names have
// arrived, "Tous" is the only entry.
void JournalEvenementsPage::openEmployeMenu() {
    QList<TavikPopoverItem> items{{std::nullopt, u"Tous"_s, [scope = scope_] {
                                       scope.notifier(journalFiltreProvider).setUtilisateur(std::nullopt);
                                   }}};
    for (const auto& [id, nom] : auteurs_.entrees) {
        items.append({std::nullopt, nom, [scope = scope_, idUser = id] {
                          scope.notifier(journalFiltreProvider).setUtilisateur(idUser);
                      }});
    }
    launch(this, showTavikPopover(employe_, items));
}

void JournalEvenementsPage::chooseType() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<JournalEvenementsPage> alive(this);
        auto choix = showJournalTypePicker(this, filtre_.type);
        const std::optional<QString> type = co_await choix;
        // The page may have been destroyed while the picker was open, so the pointer is tested
        // before scope_ is used. No value means that nothing was chosen, and the filter stays as
        // it was.
        if (!alive || !type) {
            co_return;
        }
        // An empty text is a choice as well: it removes the type filter, which the provider holds
        // as no value.
        scope_.notifier(journalFiltreProvider)
            .setType(type->isEmpty() ? std::nullopt : std::optional<QString>(*type));
    });
}

void JournalEvenementsPage::openEvenement(const JournalEvenement& evenement) {
    launch(this, showJournalEvenementDetail(scope_, this, auteurs_, evenement));
}

// Downloads the filtered journal in the given format, then opens the file or offers to save it.
// The format is taken by value because the coroutine outlives the call from the menu.
QCoro::Task<> JournalEvenementsPage::exportAs(QString format) {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    // The running export is tested here as well as in openExportMenu, because a menu opened
    // earlier can still call this.
    if (!restoId || restoId->isEmpty() || exportEnCours_) {
        co_return;
    }
    QPointer<JournalEvenementsPage> alive(this);
    // Read once before the first wait, so a filter changed during the download does not affect the
    // file. The offset is not passed on: the export covers the filters, not the page shown.
    const JournalFiltreState filtre = scope_.read(journalFiltreProvider);
    const BornesQuery bornes = bornesQueryJournal(filtre.debut, filtre.fin);
    // From here on, each path that finds the page alive must reach the reset at the end, or the
    // button would stay on its waiting state. The failures caught below therefore set a text
    // instead of returning.
    exportEnCours_ = true;
    refreshExport();
    std::optional<QString> echec;
    bool genere = false;
    try {
        const std::shared_ptr<JournalEvenementsApi> api = scope_.read(journalEvenementsApiProvider);
        auto telechargement = api->downloadExportBytes({.dateDebut = bornes.debut,
                                                        .dateFin = bornes.fin,
                                                        .format = format,
                                                        .idUser = filtre.idUser,
                                                        .niveau = filtre.niveau,
                                                        .restoId = *restoId,
                                                        .type = filtre.type});
        const QByteArray bytes = co_await telechargement;
        // Keeps the digits of the local date and time down to the second: "2024-03-05T14:07:09"
        // becomes "20240305140709", and a CSV file is named
        // "journal-evenements_20240305140709.csv".
        const QString horodatage = scope_.read(clockProvider)
                                       ->now()
                                       .toLocalTime()
                                       .toString(Qt::ISODate)
                                       .remove(QRegularExpression(u"\\D"_s))
                                       .left(14);
        const QString nom = u"journal-evenements_"_s + horodatage + u'.' + format;
        // Nothing opens a ".json", and the system may have no handler for a ".csv": the file is
        // then offered for saving.
        auto remise = openOrSaveDocument(scope_, bytes, nom, this);
        const FileHandOver issue = co_await remise;
        if (!alive) {
            co_return;
        }
        // An outcome that is neither opened, saved nor failed leaves genere false and echec empty,
        // so no toast appears.
        genere = issue == FileHandOver::opened || issue == FileHandOver::saved;
        if (issue == FileHandOver::failed) {
            echec = u"L'export n'a pas pu être généré."_s;
        }
    } catch (const AppException& e) {
        echec = messageExportJournal(e);
    } catch (const std::exception&) {
        ErrorReporter::log(u"Event journal export failed"_s, log_names::kTavik, std::current_exception());
        echec = u"L'export n'a pas pu être généré."_s;
    }
    // Tested again because an exception from either wait skips the test inside the try block, and
    // the page may be gone by then.
    if (!alive) {
        co_return;
    }
    if (genere) {
        Toast::success(this, kJournalToastTitre, u"Le fichier d'export a été généré."_s);
    } else if (echec) {
        Toast::error(this, kJournalToastTitre, *echec);
    }
    exportEnCours_ = false;
    refreshExport();
}

}  // namespace tavik::comptabilite
