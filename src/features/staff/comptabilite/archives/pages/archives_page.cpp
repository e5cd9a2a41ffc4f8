/*
 * Shows an establishment's sealed archives and lets the user filter, page through, verify,
 * download and generate them. refresh() picks the view from the establishment and the rights; for
 * the list, buildList() creates the widgets and subscribes to the filter, the chain check and the
 * archives. Filters, paging and reloads go through providers, and the new value comes back to
 * showList(), which stores a page, an error or the skeleton state for buildTable() to draw with
 * the banner and the pagination. A repeating timer reloads the list while a shown archive is still
 * being built. Downloads and checks are coroutines that keep the archive's id in a set, so a
 * redrawn row still shows as busy.
 */
#include "features/staff/comptabilite/archives/pages/archives_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/models/user_model.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "features/staff/comptabilite/archives/state/archives_providers.h"
#include "features/staff/comptabilite/archives/utils/archives_format.h"
#include "features/staff/comptabilite/archives/utils/archives_pagination.h"
#include "features/staff/comptabilite/archives/widgets/archive_action_button.h"
#include "features/staff/comptabilite/archives/widgets/archive_verification_sheet.h"
#include "features/staff/comptabilite/archives/widgets/generer_archive_sheet.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "platform/async/launch.h"
#include "platform/state/async_value.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {

namespace {

// Period of the automatic reload; the timer exists only while the loaded page holds an archive in
// generation.
constexpr auto kRafraichissementArchives = 10s;
const QString kToastTelechargement = u"Téléchargement"_s;
const QString kToastVerification = u"Vérification"_s;
// Shared by the view shown without the list right and by a list request the server forbids, so
// both refusals read the same.
const QString kAccesRefuseArchives =
    u"Vous n'avez pas l'autorisation de consulter les archives de cet établissement."_s;

// Only a network failure and a refusal get their own wording; the remaining failures, expected or
// not, share the general sentence.
QString messageChargementArchives(const std::exception_ptr& error) {
    const QString general = u"Les archives n'ont pas pu être chargées. Réessayez plus tard."_s;
    return failureMessage(error, {.network = u"Connexion impossible. Vérifiez votre réseau et réessayez."_s,
                                  .forbidden = kAccesRefuseArchives,
                                  .other = general,
                                  .fault = general});
}

// The network case is tested first and does not look at the status. A missing status becomes 0
// and, like a 500, falls through to the general sentence at the end.
QString messageEchecTelechargement(const AppException& e) {
    if (e.kind() == AppErrorKind::network) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    }
    switch (e.statusCode().value_or(0)) {
        // The button is enabled for sealed archives only, but the row may be older than the
        // server's state, so this answer still needs a text.
        case 400:
            return u"Seule une archive scellée peut être téléchargée. Attendez la fin de la génération, ou "
                   "relancez-la si elle est en échec."_s;
        case 403:
            return u"Vous n'avez pas l'autorisation de télécharger les archives."_s;
        case 404:
            return u"Le fichier de cette archive est introuvable dans le stockage. Signalez-le à Tavik."_s;
        default:
            break;
    }
    return u"Le téléchargement de l'archive a échoué. Réessayez plus tard."_s;
}

// Same scheme as for downloads, without a text of its own for 400, which ends in the general
// sentence. It is handed to attemptAction() by verify().
QString messageEchecVerification(const AppException& e) {
    if (e.kind() == AppErrorKind::network) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    }
    switch (e.statusCode().value_or(0)) {
        case 403:
            return u"Vous n'avez pas l'autorisation de vérifier l'intégrité des archives."_s;
        case 404:
            return u"Cette archive est introuvable."_s;
        default:
            break;
    }
    return u"La vérification n'a pas pu aboutir. Réessayez plus tard."_s;
}

// Expects a count above zero: buildBanner() hides the banner otherwise. 1 gives the singular
// sentence, 3 gives "3 archives sont en cours de constitution." followed by the same ending.
QString texteBandeau(qsizetype enCours) {
    const QString suite =
        u"Cette page se met à jour toute seule ; vous pouvez la quitter sans interrompre le travail du serveur."_s;
    if (enCours == 1) {
        return u"Une archive est en cours de constitution. "_s + suite;
    }
    return QString::number(enCours) + u" archives sont en cours de constitution. "_s + suite;
}

// The chain's failure as the restaurant reads it, naming the archive whose link breaks it.
QString texteChaineRompue(const std::optional<QString>& archive) {
    // An absent or empty name gives the general cause. With "2026-0003 (2026-03)" the sentence
    // becomes "l'archive 2026-0003 (2026-03) ne porte pas l'empreinte de l'archive scellée avant
    // elle".
    const QString cause =
        archive && !archive->isEmpty()
            ? u"l'archive "_s + *archive + u" ne porte pas l'empreinte de l'archive scellée avant elle"_s
            : u"la chaîne de vos archives scellées est rompue"_s;
    return u"La vérification nocturne a échoué : "_s + cause +
           u". Vos archives restent conservées ; signalez-le à Tavik pour qu'il en recherche la cause."_s;
}

// Two lines at most, cut with an ellipsis.
QLabel* archivesTexteCourt(const QString& texte, const AppTextStyle& style, QWidget* parent,
                           const QString& nom) {
    auto* label = new ElidedLabel(texte, 2, parent);
    label->setObjectName(nom);
    style.applyTo(label);
    return label;
}

// The placeholder row of the loading skeleton.
ArchiveComptable archiveFictive(int i) {
    // The sealed state keeps ligneArchive() from adding a description line, so each placeholder
    // has a single line of text under the period column. The index makes the ids distinct:
    // "squelette-0", "squelette-1" and so on. Fields not named here keep their defaults.
    return {.id = u"squelette-"_s + QString::number(i),
            .numeroArchive = u"0000-0000"_s,
            .type = TypeArchive::mensuelle,
            .periodeLabel = u"2026-09"_s,
            .statut = StatutArchive::generee};
}

// The relative widths of the columns, and whether a phone shows them.
struct ColonneArchives {
    const char16_t* titre;
    // Stretch factor in the row layout. ligneArchive() repeats these factors by hand in the same
    // order (2, 1, 1, 2, 1, 1, 2), so a change here must be made there too, or the titles drift
    // away from their cells.
    int largeur;
    bool surMobile;
};
constexpr ColonneArchives kColonnesArchives[] = {
    {u"PÉRIODE", 2, true}, {u"N°", 1, false},    {u"GRANULARITÉ", 1, false}, {u"SCELLÉE LE", 2, false},
    {u"TAILLE", 1, false}, {u"STATUT", 1, true}, {u"ACTIONS", 2, true},
};

}  // namespace

// Builds the fixed frame (header and content host) first and subscribes last, because the
// immediate notifications run refresh() before the constructor returns and it uses the header, the
// generate button and the host.
ArchivesPage::ArchivesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"archivesPage"_s);
    const AppColors& c = colors(this);
    // One sheet for the page: the table's frame and dividers and the vault card.
    setStyleSheet(
        u"QFrame#archivesTable { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
        "QWidget#archivesTableTete { background: %3; border-top-left-radius: " TAVIK_SHEET_RADIUS(tile) ";"
        " border-top-right-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
        "QFrame#archivesTrait { background: %2; border: none; }"
        "QFrame#archivesCoffre { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
            sheetColor(c.surface), sheetColor(c.border), sheetColor(c.surfaceMuted)));
    // Starting value for the width watcher below, which rebuilds the table only when this flag
    // changes.
    mobile_ = isMobile(this);

    actualiser_ = etatsBoutonContour(u"Actualiser"_s, KitIcon::refresh);
    actualiser_->setObjectName(u"archivesActualiser"_s);
    // The visible text is emptied on a phone, so the tooltip and the accessible name keep the
    // button's label there.
    actualiser_->setToolTip(u"Actualiser"_s);
    actualiser_->setAccessibleName(u"Actualiser"_s);
    connect(actualiser_, &QPushButton::clicked, this, [this] {
        // Nothing is redrawn here: the reloaded values arrive through the subscriptions made by
        // buildList().
        scope_.invalidate(archivesListProvider);
        scope_.invalidate(archivesChaineProvider);
    });
    generer_ = new QPushButton(u"Générer une archive"_s);
    generer_->setObjectName(u"archivesGenerer"_s);
    generer_->setIcon(kitIconForButton(KitIcon::plus, 18, c.white, c.white));
    TavikButtonStyles::standard().applyTo(generer_, ButtonKind::filled);
    connect(generer_, &QPushButton::clicked, this, [this] { launch(this, openGeneration()); });

    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->setSpacing(0);
    header_ = new ListHeaderBar(
        u"Archives scellées"_s, {actualiser_, generer_},
        {.subtitle =
             u"Vos pièces figées période par période, conservées 10 ans et vérifiables à tout contrôle."_s,
         .largeTitleFrom = 1100},
        this);
    header_->setObjectName(u"archivesEntete"_s);
    cadre->addWidget(header_);
    auto* hote = new QWidget(this);
    // Holds one view at a time, exchanged by setContenu(), while the header above it stays in
    // place.
    contenuHote_ = new QVBoxLayout(hote);
    contenuHote_->setContentsMargins(0, 0, 0, 0);
    contenuHote_->setSpacing(0);
    cadre->addWidget(hote, 1);

    largeur_ = new WidthClassWatcher(this, [this](WidthClass) {
        const bool mobile = isMobile(this);
        // On a phone the refresh button keeps its icon alone, so that both buttons fit.
        actualiser_->setText(mobile ? QString() : u"Actualiser"_s);
        // A new width class on the same side of the phone limit changes nothing in the table,
        // whose columns depend on mobile_ alone.
        if (mobile == mobile_) {
            return;
        }
        mobile_ = mobile;
        // The other views do not read mobile_, so they need no rebuild.
        if (vue_ == Vue::liste) {
            buildTable();
        }
    });
    // Fires at once, which chooses the first view. The next subscription also fires at once but
    // finds the same view, so it rebuilds the table at most.
    scope_.listen(
        currentPermissionsProvider, this, [this](const AsyncValue<PermissionSet>&) { refresh(); },
        FireImmediately);
    scope_.listen(
        currentRestoIdProvider, this, [this](const std::optional<QString>&) { refresh(); }, FireImmediately);
    // The vault's card follows the signed-in user's role.
    scope_.listen(currentUserProvider, this, [this](const std::optional<UserModel>&) {
        // The role is read only while buildList() runs. Resetting vue_ defeats the same-view
        // shortcut in refresh(), which would otherwise redraw the table and leave the vault card
        // as it was.
        if (vue_ == Vue::liste) {
            vue_ = Vue::aucune;
            refresh();
        }
    });
}

ArchivesPage::~ArchivesPage() = default;

// The style sheet set in the constructor has no rule for the page itself, so its background is
// painted here.
void ArchivesPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).background);
}

bool ArchivesPage::rafraichissementActif() const {
    return minuterie_ != nullptr && minuterie_->isActive();
}

// page_ may still hold the previous page while the skeleton is shown, so its presence alone does
// not prove that its archives are on screen. The banner counts through this method for that
// reason.
QList<ArchiveComptable> ArchivesPage::archivesAffichees() const {
    return page_ && !squelette_ && !erreur_ ? page_->archives : QList<ArchiveComptable>{};
}

// Single place where the view is decided; it can be called at any time and any number of times.
// When the view changes, it closes the subscriptions and the timer of the old one before it builds
// the new one.
void ArchivesPage::refresh() {
    const PermissionView permissions = permissionViewOf(scope_);
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    Vue vue = Vue::liste;
    // The order of the tests matters. Without an establishment the rights are not consulted, and
    // rights still loading are told apart from a missing right, so the user does not see a refusal
    // before the answer is known.
    if (!restoId || restoId->isEmpty()) {
        vue = Vue::sansEtablissement;
    } else if (permissions.phase == PermissionPhase::loading) {
        vue = Vue::chargement;
    } else if (!permissions.strict(PermissionCode::archiveList)) {
        vue = Vue::refus;
    }
    header_->setVisible(vue == Vue::liste);
    // Generating has its own right, separate from reading the list. The button sits in the header,
    // so it stays out of sight in the other views whatever is set here.
    generer_->setVisible(permissions.strict(PermissionCode::archiveGenerate));
    // Staying on the same view keeps its widgets, subscriptions and timer. A change of
    // establishment also ends here, and the list subscription then brings the other archives.
    if (vue == vue_) {
        if (vue == Vue::liste) {
            // The rights changed under the list: its buttons follow.
            buildTable();
        }
        return;
    }
    vue_ = vue;
    // These callbacks write to widgets that setContenu() is about to discard, so they are closed
    // before the exchange. buildList() opens them again.
    listeSub_.close();
    chaineSub_.close();
    filtreSub_.close();
    // Left running, the timer would go on reloading a list that is no longer shown. The pointer
    // must return to null as well, since piloterRafraichissement() creates a timer only when it
    // finds none.
    if (minuterie_) {
        minuterie_->stop();
        minuterie_->deleteLater();
        minuterie_ = nullptr;
    }
    switch (vue) {
        case Vue::sansEtablissement:
            setContenu(new EmptyStateWidget(
                KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                u"Sélectionnez un établissement pour consulter ses archives scellées."_s));
            break;
        case Vue::chargement:
            setContenu(etatsChargement());
            contenu_->setObjectName(u"archivesChargementDroits"_s);
            break;
        case Vue::refus:
            setContenu(
                new EmptyStateWidget(KitIcon::lockOutline, u"Accès non autorisé"_s, kAccesRefuseArchives));
            break;
        // The choice above starts from liste and never yields aucune, which is only the "nothing
        // built yet" mark kept in vue_; it is listed so that the switch covers it.
        case Vue::liste:
        case Vue::aucune:
            buildList();
            break;
    }
}

// Replaces the current view. The old one is hidden at once so that the two never show together,
// and deleted later because the call may come from a signal of one of its own children.
void ArchivesPage::setContenu(QWidget* contenu) {
    if (contenu_) {
        contenu_->hide();
        contenu_->deleteLater();
    }
    // These pointers lead into the view being discarded. The methods that draw or update the list
    // test them for null, which is how they know that no list is in place.
    bandeau_ = nullptr;
    bandeauTexte_ = nullptr;
    chaine_ = nullptr;
    filtreType_ = nullptr;
    filtreStatut_ = nullptr;
    tableHote_ = nullptr;
    table_ = nullptr;
    pagination_ = nullptr;
    paginationHote_ = nullptr;
    contenu_ = contenu;
    contenuHote_->addWidget(contenu, 1);
}

// Works in a strict order: install the empty container, create the widgets and store their
// pointers, reset the list state, then subscribe. The subscriptions fire at once and need all that
// precedes them.
void ArchivesPage::buildList() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* trait = new QFrame;
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"archivesScroll"_s);
    auto* enveloppe = new QWidget;
    auto* pile = new QVBoxLayout(enveloppe);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    trait->setParent(enveloppe);
    trait->setObjectName(u"archivesTrait"_s);
    trait->setFixedHeight(1);
    pile->addWidget(trait);
    pile->addWidget(scroll, 1);
    // Must come before the widgets below are stored, because setContenu() clears the very pointers
    // that they fill.
    setContenu(enveloppe);

    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* colonne = new QVBoxLayout(content);
    colonne->setContentsMargins(space::s24, space::s20, space::s24, 0);
    colonne->setSpacing(space::s16);

    auto* bandeau =
        new KitNotice({.kind = KitNotice::Kind::warning, .objectName = u"archivesBandeau"_s}, content);
    auto* anneau = new Spinner(16, 2.0);
    anneau->setColor(KitNotice::colorsOf(KitNotice::Kind::warning, this).text);
    bandeau->setLeading(anneau);
    bandeau_ = bandeau;
    // Kept apart from the notice so that buildBanner() can rewrite the sentence when the number of
    // archives in progress changes.
    bandeauTexte_ = bandeau->textLabel();
    bandeau_->hide();
    colonne->addWidget(bandeau_);

    // What the publisher's nightly check of the chain found, said here when it failed.
    chaine_ = new KitNotice({.kind = KitNotice::Kind::error,
                             .icon = KitIcon::errorCircle,
                             .title = u"Vérification des chaînes — Échec"_s,
                             .signalIcon = true,
                             .objectName = u"archivesChaine"_s},
                            content);
    // Stays hidden until showChaine() receives a check that explicitly failed.
    chaine_->hide();
    colonne->addWidget(chaine_);

    // Read once, at construction. A later change of user reaches this test only because the
    // listener in the constructor forces a full rebuild.
    if (responsableEtablissement(scope_)) {
        auto* coffre = new QFrame(content);
        coffre->setObjectName(u"archivesCoffre"_s);
        auto* flow = new FlowLayout(coffre, 12, 8);
        flow->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
        auto* icone = new QLabel(coffre);
        icone->setPixmap(
            kitIconForButton(KitIcon::folderZip, 20, c.textSecondary, c.textSecondary).pixmap(20, 20));
        icone->setFixedSize(20, 20);
        flow->addWidget(icone);
        QLabel* texte =
            kitLabel(u"Une archive d'un autre logiciel de caisse ? Tavik vous permet de la stocker ici."_s,
                     t.bodyMedium.withColor(c.textPrimary), coffre, u"archivesCoffreTexte"_s);
        flow->addWidget(texte);
        auto* ouvrir = new QPushButton(u"Ouvrir le coffre d'archives"_s, coffre);
        ouvrir->setObjectName(u"archivesOuvrirCoffre"_s);
        TavikButtonStyles::link(this, &AppColors::accentStrong).applyTo(ouvrir, ButtonKind::text);
        // Mirrors the button's layout so that the chevron comes after the text instead of before
        // it.
        ouvrir->setLayoutDirection(Qt::RightToLeft);
        ouvrir->setIcon(kitIconForButton(KitIcon::chevronRight, 18, c.accentStrong, c.textTertiary));
        connect(ouvrir, &QPushButton::clicked, this, [this] {
            launch(this,
                   scope_.read(appRouterProvider)->router().go(RouteNames::staffComptabiliteCoffreArchives));
        });
        flow->addWidget(ouvrir);
        colonne->addWidget(coffre);
    }

    auto* filtres = new QWidget(content);
    filtres->setObjectName(u"archivesFiltres"_s);
    auto* flowFiltres = new FlowLayout(filtres, 16, 12);
    flowFiltres->setContentsMargins(0, 0, 0, 0);
    const auto liste = [filtres](const QString& nom) {
        auto* combo = new KitDropDown(filtres);
        combo->setObjectName(nom);
        combo->setFixedWidth(240);
        combo->setFixedHeight(40);
        return combo;
    };
    filtreType_ = liste(u"archivesFiltreType"_s);
    // The item data is the enum's integer value, which starts at 0, so -1 cannot collide with a
    // real granularity. This entry must stay first: showFilter() selects index 0 when no type is
    // set.
    filtreType_->addItem(u"Toutes les granularités"_s, -1);
    for (const TypeArchive type : typesArchiveProposes()) {
        filtreType_->addItem(libelleTypeArchive(type), static_cast<int>(type));
    }
    connect(filtreType_, &KitDropDown::activated, this, [this](int index) {
        const int code = filtreType_->itemData(index).toInt();
        const std::optional<TypeArchive> type =
            code < 0 ? std::nullopt : std::optional<TypeArchive>(static_cast<TypeArchive>(code));
        // Applied once the drop-down has finished its own signal, because the change comes back
        // through showFilter() and sets the index of this same drop-down. The scope and the type
        // are copied into the call, and the page as context cancels it if the page is destroyed
        // first.
        QTimer::singleShot(0, this,
                           [scope = scope_, type] { scope.notifier(archivesFiltreProvider).setType(type); });
    });
    flowFiltres->addWidget(etatsGroupeLegende(u"Granularité"_s, filtreType_, filtres));
    filtreStatut_ = liste(u"archivesFiltreStatut"_s);
    filtreStatut_->addItem(u"Tous les statuts"_s, -1);
    for (const StatutArchive statut : statutsArchiveProposes()) {
        filtreStatut_->addItem(libelleStatutArchive(statut), static_cast<int>(statut));
    }
    connect(filtreStatut_, &KitDropDown::activated, this, [this](int index) {
        // Same path as the granularity: "Expirée" carries 3 and becomes StatutArchive::expiree,
        // while "Tous les statuts" carries -1 and clears the filter.
        const int code = filtreStatut_->itemData(index).toInt();
        const std::optional<StatutArchive> statut =
            code < 0 ? std::nullopt : std::optional<StatutArchive>(static_cast<StatutArchive>(code));
        QTimer::singleShot(
            0, this, [scope = scope_, statut] { scope.notifier(archivesFiltreProvider).setStatut(statut); });
    });
    flowFiltres->addWidget(etatsGroupeLegende(u"Statut"_s, filtreStatut_, filtres));
    colonne->addWidget(filtres);

    auto* tableZone = new QWidget(content);
    // The table and the pagination each get a host of their own, so either can be replaced without
    // losing its place in the column.
    tableHote_ = new QVBoxLayout(tableZone);
    tableHote_->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(tableZone);
    auto* paginationZone = new QWidget(content);
    paginationHote_ = new QVBoxLayout(paginationZone);
    paginationHote_->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(paginationZone);
    colonne->addSpacing(space::pageEndShort);
    colonne->addStretch(1);

    // Forgets the list shown before. Without a key, showList() cannot take the first loading value
    // for a refresh of known content, and the skeleton flag makes the table start with placeholder
    // rows.
    page_.reset();
    clePage_.reset();
    erreur_ = nullptr;
    squelette_ = true;
    filtreSub_ = scope_.listen(
        archivesFiltreProvider, [this](const ArchivesFiltre& filtre) { showFilter(filtre); },
        FireImmediately);
    chaineSub_ = scope_.listen(
        archivesChaineProvider, [this](const AsyncValue<EtatChaineArchives>& value) { showChaine(value); },
        FireImmediately);
    // Last of the three, since its first notification draws the table at once, with the filters
    // and the chain notice already in place.
    listeSub_ = scope_.listen(
        archivesListProvider,
        [this](const AsyncValue<PageArchives>& value) {
            showList(value);
            // Receives the provider's value itself, not the page that showList() may have chosen
            // to keep on screen.
            piloterRafraichissement(value);
        },
        FireImmediately);
}

// Copies the provider's filter into the drop-downs, so they also follow a change that did not come
// from them. An unset criterion selects the first entry, and a set one is found by the integer
// stored with its item.
void ArchivesPage::showFilter(const ArchivesFiltre& filtre) {
    if (filtreType_) {
        filtreType_->setCurrentIndex(filtre.type ? filtreType_->findData(static_cast<int>(*filtre.type)) : 0);
    }
    if (filtreStatut_) {
        filtreStatut_->setCurrentIndex(
            filtre.statut ? filtreStatut_->findData(static_cast<int>(*filtre.statut)) : 0);
    }
}

// Turns the provider's value into the state that buildTable() draws. The key, establishment plus
// filter, tells a reload from a different list: a timer reload has the same key and leaves the
// rows in place, while a new status filter changes the key and brings the skeleton.
void ArchivesPage::showList(const AsyncValue<PageArchives>& value) {
    const std::pair<QString, ArchivesFiltre> cle{scope_.read(currentRestoIdProvider).value_or(QString()),
                                                 scope_.read(archivesFiltreProvider)};
    if (value.isLoading()) {
        // A refresh of the same list keeps what shows; a new filter, page or establishment shows
        // the placeholder rows.
        if (clePage_ == cle && (page_ || erreur_)) {
            return;
        }
        // page_ and clePage_ keep their old values here; squelette_ takes precedence wherever the
        // page is read.
        squelette_ = true;
        erreur_ = nullptr;
    } else if (value.hasError()) {
        squelette_ = false;
        erreur_ = value.error();
        // The key is still recorded, so retrying the same list leaves the error view in place
        // until the answer arrives.
        page_.reset();
        clePage_ = cle;
    } else {
        squelette_ = false;
        erreur_ = nullptr;
        // The page and its key are stored together, since the next loading value is compared with
        // this key to decide whether the page may stay on screen.
        page_ = value.value();
        clePage_ = cle;
    }
    buildTable();
}

void ArchivesPage::showChaine(const AsyncValue<EtatChaineArchives>& value) {
    // A reload leaves the notice as it is, so a known failure does not flicker while the check is
    // read again.
    if (!chaine_ || value.isLoading()) {
        return;
    }
    // A check that could not be read says nothing: the list says why the server does not answer.
    const std::optional<EtatChaineArchives> etat = value.valueOrNull();
    // The optional equals false only when it holds false. An unset value, meaning that nothing was
    // checked yet, therefore shows no notice, and neither does a check that could not be read.
    const bool rompue = etat && etat->integre == false;
    if (rompue) {
        chaine_->setText(texteChaineRompue(etat->archiveRompue));
    }
    chaine_->setVisible(rompue);
}

// Starts or stops the automatic reload. Each tick invalidates the list, whose new value returns
// here, and the cycle ends with the first value that has no archive in generation. Only the loaded
// page counts, and a value without data is treated as an empty page.
void ArchivesPage::piloterRafraichissement(const AsyncValue<PageArchives>& value) {
    const QList<ArchiveComptable> archives =
        value.valueOrNull() ? value.valueOrNull()->archives : QList<ArchiveComptable>{};
    const bool enGeneration = std::any_of(archives.begin(), archives.end(), [](const ArchiveComptable& a) {
        return a.statut == StatutArchive::enGeneration;
    });
    // An existing timer is left alone, so repeated values neither restart its period nor create a
    // second one.
    if (enGeneration && !minuterie_) {
        minuterie_ = scope_.read(clockProvider)
                         ->createTimer(this, TimerMode::Repeating, kRafraichissementArchives,
                                       [this] { scope_.invalidate(archivesListProvider); });
        minuterie_->start();
    } else if (!enGeneration && minuterie_) {
        minuterie_->stop();
        // Deleted later because this may run inside the timer's own callback; the null pointer
        // allows a new timer afterwards.
        minuterie_->deleteLater();
        minuterie_ = nullptr;
    }
}

void ArchivesPage::buildBanner() {
    if (!bandeau_) {
        return;
    }
    // Gives an empty list during the skeleton and after an error, which hides the banner in both
    // cases.
    const QList<ArchiveComptable> archives = archivesAffichees();
    const qsizetype enCours = std::count_if(archives.begin(), archives.end(), [](const ArchiveComptable& a) {
        return a.statut == StatutArchive::enGeneration;
    });
    bandeau_->setVisible(enCours > 0);
    if (enCours > 0) {
        bandeauTexte_->setText(texteBandeau(enCours));
    }
}

// Uses the same side margins, spacing and stretch factors as ligneArchive(), which is what lines
// up the titles with cells that sit in separate layouts.
QWidget* ArchivesPage::enteteTable(QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyle style = textStyles(this).labelSmall.weight(700).withColor(c.textSecondary);
    auto* tete = new QWidget(parent);
    tete->setObjectName(u"archivesTableTete"_s);
    // Lets this widget paint the background and rounded corners that the page's style sheet gives
    // to its name.
    tete->setAttribute(Qt::WA_StyledBackground);
    tete->setMinimumHeight(44);
    auto* ligne = new QHBoxLayout(tete);
    ligne->setContentsMargins(space::s16, 0, space::s16, 0);
    ligne->setSpacing(space::s12);
    for (const ColonneArchives& colonne : kColonnesArchives) {
        // A phone keeps the period, status and actions columns, with factors 2, 1 and 2.
        // ligneArchive() must leave out the same four cells.
        if (mobile_ && !colonne.surMobile) {
            continue;
        }
        QLabel* titre = kitLabel(QString::fromUtf16(colonne.titre), style, tete);
        // Other columns also have factor 2, so the title is what identifies this one. It is
        // aligned right because the buttons of each row are pushed to the right.
        if (colonne.largeur == 2 && QStringView(colonne.titre) == u"ACTIONS") {
            titre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        ligne->addWidget(titre, colonne.largeur);
    }
    return tete;
}

// Builds real and placeholder rows alike, so that the skeleton has the same geometry as the list.
// Rights, phone layout and busy state are read once, here; a change in the first two needs a new
// table, while majBoutonsLigne() updates the busy state in place.
QWidget* ArchivesPage::ligneArchive(const ArchiveComptable& archive, bool squelette, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const PermissionView permissions = permissionViewOf(scope_);
    auto* ligne = new QWidget(parent);
    ligne->setObjectName(u"archiveLigne"_s);
    ligne->setProperty("archiveId", archive.id);
    ligne->setMinimumHeight(52);
    auto* rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
    rangee->setSpacing(space::s12);

    auto* periode = new QWidget(ligne);
    auto* colonnePeriode = new QVBoxLayout(periode);
    colonnePeriode->setContentsMargins(0, 0, 0, 0);
    colonnePeriode->setSpacing(space::s2);
    colonnePeriode->addWidget(
        archivesTexteCourt(squelette ? u"Septembre 2026"_s : libellePeriodeArchive(archive),
                           t.bodyMedium.weight(600).withColor(c.textPrimary), periode, u"archivePeriode"_s));
    // A sealed archive needs no explanation; any other state gets a second line, for example for a
    // failure or an expiry.
    if (!squelette && archive.statut != StatutArchive::generee) {
        colonnePeriode->addWidget(archivesTexteCourt(descriptionStatutArchive(archive.statut),
                                                     t.bodySmall.withColor(c.textSecondary), periode,
                                                     u"archiveDescription"_s));
    }
    rangee->addWidget(periode, 2);
    const AppTextStyle courant = t.bodySmall.withColor(c.textSecondary);
    // These cells must keep the order and factors of kColonnesArchives and disappear together on a
    // phone.
    if (!mobile_) {
        rangee->addWidget(kitLabel(archive.numeroArchive, courant, ligne, u"archiveNumero"_s), 1);
        rangee->addWidget(kitLabel(libelleTypeArchive(archive.type), courant, ligne, u"archiveType"_s), 1);
        rangee->addWidget(
            kitLabel(squelette ? u"00/00/0000 à 00h00"_s : formatHorodatageArchive(archive.generatedAt),
                     courant, ligne, u"archiveScelleeLe"_s),
            2);
        rangee->addWidget(kitLabel(squelette ? u"00 Mo"_s : formatTailleArchive(archive.fileSizeBytes),
                                   courant, ligne, u"archiveTaille"_s),
                          1);
    }
    rangee->addWidget(kitLabel(libelleStatutArchive(archive.statut),
                               t.bodySmall.weight(600).withColor(c.textPrimary), ligne, u"archiveStatut"_s),
                      1);

    auto* actions = new QWidget(ligne);
    actions->setObjectName(u"archiveActions"_s);
    auto* ligneActions = new QHBoxLayout(actions);
    ligneActions->setContentsMargins(0, 0, 0, 0);
    ligneActions->setSpacing(space::s8);
    ligneActions->addStretch(1);
    // Placeholder rows are marked as sealed, so the skeleton flag has to be tested too; otherwise
    // their buttons would be enabled.
    const bool scellee = !squelette && archive.statut == StatutArchive::generee;
    // A missing right removes the button, whereas an archive that is not sealed keeps it disabled.
    if (permissions.strict(PermissionCode::archiveVerify)) {
        auto* boutonVerifier = new ArchiveActionButton(KitIcon::verifiedSeal, u"Vérifier l'intégrité"_s,
                                                       ArchiveActionButton::Style::contour, actions);
        boutonVerifier->setObjectName(u"archiveVerifier"_s);
        boutonVerifier->setProperty("archiveId", archive.id);
        boutonVerifier->setEnabled(scellee);
        // A reload can replace the row while a check is running. Reading the set gives the new
        // button the busy state of the one it replaces.
        boutonVerifier->setEnCours(verifications_.contains(archive.id));
        // The archive is captured by value because page_ can be replaced by a reload before the
        // click.
        connect(boutonVerifier, &QAbstractButton::clicked, this,
                [this, archive] { launch(this, this->verify(archive)); });
        ligneActions->addWidget(boutonVerifier);
    }
    if (permissions.strict(PermissionCode::archiveDownload)) {
        auto* boutonTelecharger = new ArchiveActionButton(KitIcon::download, u"Télécharger"_s,
                                                          ArchiveActionButton::Style::plein, actions);
        boutonTelecharger->setObjectName(u"archiveTelecharger"_s);
        boutonTelecharger->setProperty("archiveId", archive.id);
        boutonTelecharger->setEnabled(scellee);
        boutonTelecharger->setEnCours(telechargements_.contains(archive.id));
        connect(boutonTelecharger, &QAbstractButton::clicked, this,
                [this, archive] { launch(this, this->download(archive)); });
        ligneActions->addWidget(boutonTelecharger);
    }
    rangee->addWidget(actions, 2);
    return ligne;
}

// Redraws everything that depends on the list state: an error comes first, then an empty page,
// then the rows or their placeholders. It does nothing outside the list view, so callers need not
// check.
void ArchivesPage::buildTable() {
    if (!tableHote_) {
        return;
    }
    if (table_) {
        // Hidden now and deleted later, since the redraw may start from a button inside this very
        // table.
        table_->hide();
        table_->deleteLater();
        table_ = nullptr;
    }
    QWidget* zone = tableHote_->parentWidget();
    if (erreur_) {
        auto* vue = new QWidget(zone);
        vue->setObjectName(u"archivesErreur"_s);
        auto* colonne = new QVBoxLayout(vue);
        colonne->setContentsMargins(0, space::s24, 0, space::s24);
        colonne->setSpacing(space::s12);
        colonne->addWidget(new EmptyStateWidget(KitIcon::errorCircle, u"Archives indisponibles"_s,
                                                messageChargementArchives(erreur_), vue));
        QPushButton* reessayer = etatsBoutonContour(u"Réessayer"_s, KitIcon::refresh, vue);
        reessayer->setObjectName(u"archivesReessayer"_s);
        // The error view stays up during the new request, because showList() ignores the loading
        // value of a list whose key has not changed.
        connect(reessayer, &QPushButton::clicked, this, [this] { scope_.invalidate(archivesListProvider); });
        colonne->addWidget(reessayer, 0, Qt::AlignHCenter);
        table_ = vue;
    } else if (!squelette_ && page_ && page_->archives.isEmpty()) {
        auto* vide = new EmptyStateWidget(
            KitIcon::box, u"Aucune archive"_s,
            u"Générez votre première archive pour figer et sceller une période."_s, zone);
        vide->setObjectName(u"archivesVide"_s);
        table_ = vide;
    } else {
        auto* bloc = new QFrame(zone);
        bloc->setObjectName(u"archivesTable"_s);
        auto* rangees = new QVBoxLayout(bloc);
        // Leaves room for the frame's border, which the header's own background would otherwise
        // cover.
        rangees->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
        rangees->setSpacing(0);
        rangees->addWidget(enteteTable(bloc));
        QWidget* lignes = bloc;
        SkeletonView* squelette = nullptr;
        if (squelette_) {
            lignes = new QWidget;
            auto* colonne = new QVBoxLayout(lignes);
            colonne->setContentsMargins(0, 0, 0, 0);
            colonne->setSpacing(0);
            for (int i = 0; i < 4; ++i) {
                colonne->addWidget(ligneArchive(archiveFictive(i), true, lignes));
            }
            squelette = new SkeletonView(lignes, bloc);
            squelette->setObjectName(u"archivesSquelette"_s);
            rangees->addWidget(squelette);
        } else {
            // page_ is set at this point: showList() clears the skeleton flag only together with a
            // page or an error, and the error was handled above.
            for (const ArchiveComptable& archive : page_->archives) {
                rangees->addWidget(ligneArchive(archive, false, bloc));
                auto* trait = new QFrame(bloc);
                trait->setObjectName(u"archivesTrait"_s);
                trait->setFixedHeight(1);
                rangees->addWidget(trait);
            }
        }
        table_ = bloc;
    }
    tableHote_->addWidget(table_);
    // Both read the state just drawn, so they are renewed with each table and cannot describe
    // another page.
    buildBanner();
    buildPagination();
}

// Rebuilds the range text and the two buttons. An empty first page shows none of this, but an
// empty page at offset 50 keeps it, so that "Précédent" can lead back.
void ArchivesPage::buildPagination() {
    if (!paginationHote_) {
        return;
    }
    if (pagination_) {
        pagination_->hide();
        // A click on one of these buttons changes the filter and can lead back here before its
        // handler has returned, so it must not be destroyed on the spot.
        pagination_->deleteLater();
        pagination_ = nullptr;
    }
    // Once a page came, unless it is an empty first page.
    if (squelette_ || erreur_ || !page_ || (page_->archives.isEmpty() && page_->offset == 0)) {
        return;
    }
    // The copy goes into the "Suivant" handler, so the next page is requested from the page these
    // buttons were built for, even if page_ changes meanwhile.
    const PageArchives page = *page_;
    pagination_ = new QWidget(paginationHote_->parentWidget());
    pagination_->setObjectName(u"archivesPagination"_s);
    auto* ligne = new QHBoxLayout(pagination_);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(space::s8);
    ligne->addStretch(1);
    // The range is optional; without it the buttons stand alone, still pushed to the right by the
    // stretch.
    if (const std::optional<QString> plage = libellePlageArchives(page.archives.size(), page.offset)) {
        auto* texte = kitLabel(u"Archives "_s + *plage,
                               textStyles(this).bodySmall.withColor(colors(this).textSecondary), pagination_,
                               u"archivesPaginationTexte"_s);
        // On one line beside the buttons while they fit; it wraps at a phone's width.
        ligne->addWidget(texte, 0, Qt::AlignVCenter);
    }
    QPushButton* precedent = etatsBoutonContour(u"Précédent"_s, KitIcon::chevronLeft, pagination_);
    precedent->setObjectName(u"archivesPrecedent"_s);
    precedent->setEnabled(page.offset != 0);
    connect(precedent, &QPushButton::clicked, this,
            [this] { scope_.notifier(archivesFiltreProvider).pagePrecedente(); });
    ligne->addWidget(precedent);
    QPushButton* suivant = etatsBoutonContour(u"Suivant"_s, KitIcon::chevronRight, pagination_);
    suivant->setObjectName(u"archivesSuivant"_s);
    suivant->setEnabled(page.pageSuivante);
    connect(suivant, &QPushButton::clicked, this,
            [this, page] { scope_.notifier(archivesFiltreProvider).pageSuivante(page); });
    ligne->addWidget(suivant);
    paginationHote_->addWidget(pagination_);
}

// Brings the buttons of one archive in line with the two sets without rebuilding the table.
// Callers must change the set first. If the archive is no longer on the page nothing matches, and
// ligneArchive() reads the set when the row comes back.
void ArchivesPage::majBoutonsLigne(const QString& archiveId) {
    for (auto* bouton : findChildren<ArchiveActionButton*>()) {
        if (bouton->property("archiveId").toString() != archiveId) {
            continue;
        }
        if (bouton->objectName() == u"archiveVerifier"_s) {
            bouton->setEnCours(verifications_.contains(archiveId));
        } else {
            // Rows hold only two kinds of these buttons, so one that does not verify is the
            // download button.
            bouton->setEnCours(telechargements_.contains(archiveId));
        }
    }
}

// Opens the generation sheet and waits for its outcome. The establishment is read before the wait,
// so the sheet keeps the one that was selected at the click.
QCoro::Task<> ArchivesPage::openGeneration() {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        co_return;
    }
    // The page can be destroyed while the coroutine is suspended. This pointer then becomes null
    // and must be tested after each wait, before any member is used.
    QPointer<ArchivesPage> alive(this);
    auto ouverture = showGenererArchive(scope_, this, *restoId);
    const std::optional<bool> resultat = co_await ouverture;
    if (!alive) {
        co_return;
    }
    // Reloaded whatever the sheet returned; the success toast needs an explicit true, and no
    // result counts as false.
    scope_.invalidate(archivesListProvider);
    if (resultat.value_or(false)) {
        Toast::success(this, u"Archive scellée"_s, u"L'archive de la période a été constituée et scellée."_s);
    }
}

// Tries the download link first and falls back to fetching the bytes when there is no link or it
// does not open. A link request that throws goes straight to the error text, without the fallback.
// The archive is taken by value so that the coroutine owns it across its waits.
QCoro::Task<> ArchivesPage::download(ArchiveComptable archive) {
    // Ignores a second request for an archive already being downloaded; other archives can be
    // downloaded at the same time.
    if (telechargements_.contains(archive.id)) {
        co_return;
    }
    QPointer<ArchivesPage> alive(this);
    const QString id = archive.id;
    // The set is filled before the buttons are updated, because majBoutonsLigne() reads it.
    telechargements_.insert(id);
    majBoutonsLigne(id);
    std::optional<QString> succes;
    std::optional<QString> echec;
    try {
        // The local shared pointer keeps the API object alive through both requests.
        const std::shared_ptr<ArchivesApi> api = scope_.read(archivesApiProvider);
        auto demandeLien = api->downloadUrl(id);
        const std::optional<QString> lien = co_await demandeLien;
        if (!alive) {
            co_return;
        }
        bool ouvert = false;
        if (lien) {
            // A failure to open the link is logged but not shown: ouvert stays false and the bytes
            // are fetched instead.
            try {
                ouvert = FileOpener::openFromUrl(scope_, *lien);
            } catch (const std::exception&) {
                ErrorReporter::log(u"open archive url failed"_s, log_names::kArchives,
                                   std::current_exception());
            }
        }
        if (ouvert) {
            succes = u"Le téléchargement de l'archive "_s + archive.numeroArchive + u" a démarré."_s;
        } else {
            auto contenu = api->contentBytes(id);
            const QByteArray octets = co_await contenu;
            if (!alive) {
                co_return;
            }
            // The system opens no ".tar.gz": the fetched file is offered for saving rather than
            // dropped.
            auto remise = openOrSaveDocument(scope_, octets, nomFichierArchive(archive), this);
            const FileHandOver issue = co_await remise;
            if (!alive) {
                co_return;
            }
            // Any other outcome sets neither text, so the download ends without a toast.
            if (issue == FileHandOver::opened || issue == FileHandOver::saved) {
                succes = u"L'archive "_s + archive.numeroArchive + u" a été téléchargée."_s;
            } else if (issue == FileHandOver::failed) {
                echec = u"Le téléchargement de l'archive a échoué."_s;
            }
        }
    } catch (const AppException& e) {
        // Expected failures get a text chosen from their kind or status and no log line here;
        // other exceptions are logged and get the general text.
        echec = messageEchecTelechargement(e);
    } catch (const std::exception&) {
        ErrorReporter::log(u"download archive failed"_s, log_names::kArchives, std::current_exception());
        echec = u"Le téléchargement de l'archive a échoué."_s;
    }
    // Needed even after the tests above: a wait that throws jumps to a handler and skips the test
    // that follows it.
    if (!alive) {
        co_return;
    }
    if (succes) {
        Toast::success(this, kToastTelechargement, *succes);
    } else if (echec) {
        Toast::error(this, kToastTelechargement, *echec);
    }
    // Reached after success, failure and silent endings alike, so the button becomes usable again.
    // The early returns skip it only when the page, and the set with it, is gone.
    telechargements_.remove(id);
    majBoutonsLigne(id);
}

// Checks one archive at a time per id, then shows the result in a sheet. The archive is a copy,
// since its row may be replaced during the request.
QCoro::Task<> ArchivesPage::verify(ArchiveComptable archive) {
    if (verifications_.contains(archive.id)) {
        co_return;
    }
    QPointer<ArchivesPage> alive(this);
    const QString id = archive.id;
    verifications_.insert(id);
    majBoutonsLigne(id);
    // Failures are left to attemptAction(), which receives the title, the texts and the log line;
    // this method only has to tell a result from none.
    auto verification =
        attemptAction(this, scope_.read(archivesApiProvider)->verify(id),
                      {.title = kToastVerification,
                       .describe = [](const AppException& e) { return messageEchecVerification(e); },
                       .fault = u"La vérification n'a pas pu aboutir."_s,
                       .faultLine = u"verify archive failed"_s,
                       .faultLogger = log_names::kArchives});
    const std::optional<ArchiveVerification> resultat = co_await verification;
    if (!alive) {
        co_return;
    }
    if (resultat) {
        auto feuille = showArchiveVerification(this, archive, *resultat);
        // The id stays in the set until the sheet is finished, so the same archive cannot be
        // checked again while its result is open.
        co_await feuille;
        if (!alive) {
            co_return;
        }
    }
    // Also reached when the check gave no result, which makes the button available for another
    // try.
    verifications_.remove(id);
    majBoutonsLigne(id);
}

}  // namespace tavik::comptabilite
