/*
 * Shows one establishment's archive vault: figure cards, a search field and a table of documents
 * with their actions. rebuild is the hub: it drops the subscriptions, chooses between the
 * no-establishment, loading, refused and normal views, and in the last case builds the body before
 * listening to the figures and the list. Those listeners feed showStats and showList, which
 * replace the cards and the table and leave the search field in place. The actions are coroutines
 * that wait on sheets, dialogs or the server; acceptance, import and deletion end by calling
 * reessayer, which makes both providers load again.
 */
#include "features/staff/comptabilite/pages/coffre_archive_heritees_page.h"

#include "core/api/app_exception.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/sheets/legacy_disclaimer_modal.h"
#include "features/staff/comptabilite/sheets/legacy_document_apercu_sheet.h"
#include "features/staff/comptabilite/sheets/legacy_document_proprietes_sheet.h"
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "features/staff/comptabilite/widgets/coffre_square_button.h"
#include "features/staff/comptabilite/widgets/legacy_documents_table.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_header_bar.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Card widths in pixels. Three wide cards with their two 12-pixel gaps need 924 pixels; with less
// room the flow layout wraps them onto another line.
constexpr int kLargeurCarte = 300;
constexpr int kLargeurCarteTelephone = 170;

// The toasts of the terms and import flows.
QString descriptionEchecCoffre(const AppException& e) {
    // Recognised by its type, before any status code is looked at.
    if (dynamic_cast<const NetworkException*>(&e)) {
        return u"Connexion impossible. Vérifiez votre réseau et réessayez."_s;
    }
    if (e.statusCode() == 403) {
        return u"Vous n'avez pas accès au coffre d'archives de cet établissement."_s;
    }
    return u"Le coffre d'archives n'a pas pu être chargé. Réessayez plus tard."_s;
}

// The precise codes are tested before the status. A 403 that carries
// LEGACY_DISCLAIMER_NOT_ACCEPTED therefore asks the user to accept the conditions, and does not
// speak of a missing permission.
QString descriptionEchecSuppression(const AppException& e) {
    if (e.code() == u"LEGACY_DOCUMENT_PERIODE_DECLAREE"_s) {
        return u"La période couverte par ce document est déjà déclarée à la TVA : il fait partie du dossier "
               u"justificatif de cette déclaration et doit y rester."_s;
    }
    if (e.code() == u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s) {
        return u"Vous devez accepter les conditions du coffre d'archives avant de gérer vos documents."_s;
    }
    if (e.statusCode() == 403) {
        return u"Vous n'avez pas l'autorisation de retirer ce document du coffre."_s;
    }
    if (e.statusCode() == 404) {
        return u"Ce document n'est plus dans le coffre."_s;
    }
    return u"La suppression a échoué. Réessayez plus tard."_s;
}

// The vault's conditions could not be read: the server's refusal in the vault's words.
FailureText echecCoffre() {
    return {.title = u"Coffre d'archives"_s,
            .describe = [](const AppException& e) { return descriptionEchecCoffre(e); }};
}

// Places the widget in the middle of a new host, which becomes its parent. The host has no parent
// yet; remplacer gives it one.
QWidget* centre(QWidget* contenu) {
    auto* hote = new QWidget;
    auto* colonne = new QVBoxLayout(hote);
    colonne->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    colonne->addStretch(1);
    contenu->setParent(hote);
    colonne->addWidget(contenu, 0, Qt::AlignHCenter);
    colonne->addStretch(1);
    return hote;
}

}  // namespace

CoffreArchiveHeriteesPage::CoffreArchiveHeriteesPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"coffreArchiveHeriteesPage"_s);
    const AppColors& c = colors(this);
    // One sheet for the page's figures cards and its documents' table.
    setStyleSheet(
        u"QWidget#coffreCarte { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            tile) "; }\n"_s.arg(sheetColor(c.surface), sheetColor(c.border)) +
        legacyDocumentsTableRules(c));
    racine_ = new QVBoxLayout(this);
    racine_->setContentsMargins(0, 0, 0, 0);
    racine_->setSpacing(0);
    // Permissions decide which buttons and views exist, and the establishment decides which vault
    // is read, so a change in either one starts the page over.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { rebuild(); });
    // Replays the last states received, with no new request. Both are empty while a message or the
    // loading view stands in place of the body, and nothing is redrawn then.
    new WidthClassWatcher(this, [this](WidthClass) {
        // The cards narrow and the table keeps its title and actions on a phone; the search field
        // the user may be typing in stays.
        if (stats_) {
            showStats(*stats_);
        }
        if (liste_) {
            showList(*liste_);
        }
    });
    // The two listeners above are registered without FireImmediately, so the first view is built
    // by this call.
    rebuild();
}

void CoffreArchiveHeriteesPage::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    // Built anew at each paint because its end point is the page's current height.
    QLinearGradient fond(0, 0, 0, height());
    fond.setColorAt(0, c.backgroundRaised);
    fond.setColorAt(1, c.background);
    painter.fillRect(rect(), fond);
}

// A press on an empty part of the page takes the focus away from the field that has it, such as
// the search field.
void CoffreArchiveHeriteesPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Swaps the view that fills the page. The old one is hidden at once but deleted later, because the
// call may come from a signal of a widget inside it.
void CoffreArchiveHeriteesPage::remplacer(QWidget* vue) {
    if (vue_) {
        vue_->hide();
        vue_->deleteLater();
    }
    vue_ = vue;
    vue->setParent(this);
    racine_->addWidget(vue, 1);
    // Changing a widget's parent hides it in Qt, so it has to be shown again.
    vue->show();
}

// The subscriptions are closed first, so that no late answer is drawn into a body that is being
// taken down. The saved states go too: they belong to the former establishment or permissions.
void CoffreArchiveHeriteesPage::rebuild() {
    abonnementStats_.close();
    abonnementListe_.close();
    stats_.reset();
    liste_.reset();
    // The parts of the body go with it; a new body makes its own.
    search_ = nullptr;
    cartes_ = nullptr;
    tableHote_ = nullptr;
    table_ = nullptr;
    const std::optional<QString> resto = scope_.read(currentRestoIdProvider);
    if (!resto || resto->isEmpty()) {
        restoId_.clear();
        remplacer(centre(
            new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                                 u"Sélectionnez un établissement pour consulter son coffre d'archives."_s)));
        return;
    }
    const PermissionView permissions = permissionViewOf(scope_);
    // Loading is told apart from a refusal, so nobody reads "Accès non autorisé" while the
    // permissions are still on their way.
    if (permissions.phase == PermissionPhase::loading) {
        remplacer(centre(new Spinner(32, 3.0)));
        return;
    }
    if (!permissions.strict(PermissionCode::archiveList)) {
        remplacer(centre(new EmptyStateWidget(
            KitIcon::lockOutline, u"Accès non autorisé"_s,
            u"Vous n'avez pas l'autorisation de consulter le coffre d'archives de cet établissement."_s)));
        return;
    }
    restoId_ = *resto;
    // The body must exist before the subscriptions below: FireImmediately can call showStats and
    // showList during listen, and they draw into cartes_ and tableHote_, which buildBody sets.
    remplacer(buildBody());
    abonnementStats_ = scope_.listen(
        legacyDocumentsStatsProvider(restoId_),
        [this](const AsyncValue<LegacyDocumentStats>& valeur) { showStats(valeur); }, FireImmediately);
    listenToList();
}

// Builds the frame of the vault and leaves the cards and the table empty for showStats and
// showList to fill. The permissions are read once here; a later change goes through rebuild.
QWidget* CoffreArchiveHeriteesPage::buildBody() {
    const PermissionView permissions = permissionViewOf(scope_);
    QList<QWidget*> actions;
    // Without this permission the import button is not created at all, instead of being shown
    // disabled.
    if (permissions.strict(PermissionCode::archiveGenerate)) {
        auto* bouton = new CoffreSquareButton(KitIcon::plus, u"Importer un document"_s, 40);
        bouton->setObjectName(u"coffreImporter"_s);
        connect(bouton, &QToolButton::clicked, this,
                [this] { launch(this, [this] { return importDocuments(); }); });
        actions.append(bouton);
    }
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(u"coffreScroll"_s);
    auto* shell = new SocleComptaShell(
        scope_, u"Coffre d'archives"_s,
        u"Vos documents légaux et fiscaux des éditeurs précédents, conservés en sécurité chez Tavik."_s,
        scroll, actions, RouteNames::staffComptabiliteArchives);
    // The shell's header may have no back button, hence the test.
    if (IconButton* retour = shell->header()->backButton()) {
        retour->setToolTip(u"Retour aux archives scellées"_s);
    }
    auto* contenu = new QWidget;
    transparentScrollArea(contenu, scroll);
    // The body paints nothing either: the sheet's rounded corners show through it.
    contenu->setAutoFillBackground(false);
    auto* colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    colonne->setSpacing(space::s20);

    cartes_ = new QWidget(contenu);
    cartes_->setObjectName(u"coffreCartes"_s);
    auto* flux = new FlowLayout(cartes_, 12, 12);
    flux->setContentsMargins(0, 0, 0, 0);
    // The period's card has no caption: the cards of a row stand as tall as each other.
    flux->setEqualLineHeights(true);
    colonne->addWidget(cartes_);

    search_ = new ListSearchField(
        u"Recherchez un titre, une note..."_s, QString(), scope_.read(clockProvider),
        [this](const QString& texte) {
            // An empty text becomes "no query", so that erasing a search returns to the same
            // provider entry as the full list. Typing "bilan" and then erasing it goes from the
            // query "bilan" to nullopt, not to an empty string.
            const std::optional<QString> suivante =
                texte.isEmpty() ? std::nullopt : std::optional<QString>(texte);
            // Listening again resets the table, so a text that leaves the query as it was must not
            // trigger it.
            if (suivante != query_) {
                query_ = suivante;
                listenToList();
            }
        },
        [this] {
            // Without a query the full list is already being listened to and nothing needs to
            // change.
            if (query_) {
                query_.reset();
                listenToList();
            }
        },
        {.maxLength = 100, .pause = std::chrono::milliseconds(150), .maxWidth = 600}, contenu);
    search_->setObjectName(u"coffreRecherche"_s);
    colonne->addWidget(search_);

    // A fixed place for the table: showTable swaps what is inside this host, so the layout around
    // it and the search field above are not touched.
    auto* hote = new QWidget(contenu);
    tableHote_ = new QVBoxLayout(hote);
    tableHote_->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(hote);
    colonne->addSpacing(space::pageEnd);
    colonne->addStretch(1);
    return shell;
}

// Moves the subscription to the entry of the current query. Clearing liste_ makes showList treat
// the next state as new content; otherwise the rows of the previous search could be kept as if
// they were being refreshed. The figures are not affected, as they do not depend on the query.
void CoffreArchiveHeriteesPage::listenToList() {
    abonnementListe_.close();
    liste_.reset();
    abonnementListe_ = scope_.listen(
        legacyDocumentsListProvider(LegacyDocumentsListKey{query_, restoId_}),
        [this](const AsyncValue<LegacyDocumentList>& valeur) { showList(valeur); }, FireImmediately);
}

void CoffreArchiveHeriteesPage::showCards(const QString& total, const QString& volume, const QString& periode,
                                          bool chargement) {
    // There are no cards to fill while a message or the loading view is displayed.
    if (!cartes_) {
        return;
    }
    // The cast relies on buildBody having given this widget a FlowLayout; a change of layout there
    // must be made here too.
    auto* flux = static_cast<FlowLayout*>(cartes_->layout());
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately:
    // the widget through deleteLater, the item at once.
    while (QLayoutItem* item = flux->takeAt(0)) {
        if (QWidget* ancien = item->widget()) {
            ancien->hide();
            ancien->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool telephone = isMobile(this);
    const int largeur = telephone ? kLargeurCarteTelephone : kLargeurCarte;
    // Builds one card and adds it to the flow. It captures by reference, which holds because it is
    // called only before showCards returns. An empty caption leaves out the third line of text.
    const auto carte = [&](const QString& etiquette, const QString& valeur, const QString& legende,
                           const QString& nom) {
        auto* boite = new QWidget(cartes_);
        boite->setObjectName(u"coffreCarte"_s);
        // Lets this plain widget paint the background and border that the page's style sheet gives
        // to coffreCarte.
        boite->setAttribute(Qt::WA_StyledBackground);
        boite->setFixedWidth(largeur);
        auto* colonne = new QVBoxLayout(boite);
        colonne->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        colonne->setSpacing(space::s6);
        auto* label = new WrapLabel(etiquette, boite);
        label->setWordWrap(true);
        t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(label);
        colonne->addWidget(label);
        auto* chiffre = new WrapLabel(valeur, boite);
        chiffre->setObjectName(nom);
        chiffre->setWordWrap(true);
        AppTextStyle grand = t.titleLarge.weight(700).withColor(c.textPrimary);
        // The smaller figure suits the narrower phone card, where a long period such as "00/0000 →
        // 00/0000" has little room.
        grand.size = telephone ? 18 : 24;
        grand.applyTo(chiffre);
        colonne->addWidget(chiffre);
        if (!legende.isEmpty()) {
            auto* sous = new WrapLabel(legende, boite);
            sous->setWordWrap(true);
            t.bodySmall.withColor(c.textSecondary).applyTo(sous);
            colonne->addWidget(sous);
        }
        // A card made taller by its row keeps its texts at the top.
        colonne->addStretch(1);
        QWidget* montre = boite;
        if (chargement) {
            // The skeleton takes the card's place in the flow, so it needs the fixed width as
            // well.
            montre = new SkeletonView(boite, cartes_);
            montre->setFixedWidth(largeur);
        }
        flux->addWidget(montre);
    };
    carte(u"TOTAL DOCUMENTS"_s, total, u"documents importés"_s, u"coffreTotalDocuments"_s);
    carte(u"VOLUME TOTAL"_s, volume, u"stockés en sécurité"_s, u"coffreVolumeTotal"_s);
    carte(u"PÉRIODE COUVERTE"_s, periode, QString(), u"coffrePeriodeCouverte"_s);
}

// Keeps the state for a later change of width, then chooses between placeholder, figures and
// dashes.
void CoffreArchiveHeriteesPage::showStats(const AsyncValue<LegacyDocumentStats>& valeur) {
    stats_ = valeur;
    if (valeur.isLoading() && !valeur.hasValue() && !valeur.hasError()) {
        // These texts are not figures: they give the skeleton shapes about as wide as real values.
        // They serve a first load, when there is neither a value nor an error to show.
        showCards(u"00"_s, u"000 Mo"_s, u"00/0000 → 00/0000"_s, true);
    } else if (valeur.hasValue() && !(valeur.hasError() && !valeur.isLoading())) {
        // Earlier figures stay visible during a reload, even one that follows an error. Once the
        // state settles on an error they give way to the dashes below, even if an old value is
        // still attached.
        const LegacyDocumentStats& s = valeur.value();
        showCards(QString::number(s.totalCount), formatBytes(s.totalSizeBytes),
                  formatPeriode(s.periodeCoverage.earliest, s.periodeCoverage.latest), false);
    } else if (valeur.hasError()) {
        // The table says what failed.
        showCards(u"—"_s, u"—"_s, u"—"_s, false);
    }
}

// Puts a new widget in the table's place, be it a table, a skeleton, an empty state or an error.
// The former one is deleted later because one of its own buttons may have led here.
void CoffreArchiveHeriteesPage::showTable(QWidget* contenu) {
    if (table_) {
        table_->hide();
        table_->deleteLater();
    }
    table_ = contenu;
    if (tableHote_) {
        tableHote_->addWidget(contenu);
    }
}

// Builds the table with the actions the permissions allow. The callbacks copy the document into
// the task they start, and the coroutines take it by value, so an action can go on after a reload
// has replaced the table and its documents.
QWidget* CoffreArchiveHeriteesPage::tableDocuments(const QList<LegacyDocument>& documents, bool placeholder) {
    const PermissionView permissions = permissionViewOf(scope_);
    LegacyDocumentsTableConfig config{
        .telephone = isMobile(this),
        .placeholder = placeholder,
        .peutTelecharger = permissions.strict(PermissionCode::archiveDownload),
        .peutSupprimer = permissions.strict(PermissionCode::archiveDelete),
        .apercu = [this](const LegacyDocument& d) { launch(this, [this, d] { return apercu(d); }); },
        .download = [this](const LegacyDocument& d) { launch(this, [this, d] { return download(d); }); },
        .proprietes = [this](const LegacyDocument& d) { launch(this, [this, d] { return proprietes(d); }); },
        .supprimer = [this](const LegacyDocument& d) { launch(this, [this, d] { return supprimer(d); }); }};
    auto* table = new LegacyDocumentsTable(documents, std::move(config));
    if (!placeholder) {
        return table;
    }
    // Placeholder rows are wrapped in a skeleton, so that they read as loading and not as
    // documents.
    return new SkeletonView(table);
}

void CoffreArchiveHeriteesPage::showList(const AsyncValue<LegacyDocumentList>& valeur) {
    // Has to be worked out before liste_ is overwritten on the next line, since it asks whether a
    // state had already been received for this subscription.
    const bool memeContenu = liste_.has_value() && valeur.isRefreshing();
    liste_ = valeur;
    // First load of this entry, with nothing to keep on screen.
    if (valeur.isLoading() && !valeur.hasValue() && !valeur.hasError()) {
        showTable(tableDocuments(LegacyDocumentsTable::placeholderDocuments(), true));
        return;
    }
    if (memeContenu && !table_.isNull()) {
        // A reload of the same entry keeps what shows until its answer comes.
        return;
    }
    // A settled error replaces the table even when an older value is attached. An error that is
    // being retried with a value at hand falls through, and the documents are shown.
    if (valeur.hasError() && !(valeur.isLoading() && valeur.hasValue())) {
        showTable(blocErreur(valeur.error()));
        return;
    }
    documents_ = valeur.value().items;
    // An answer without documents gets its own message instead of a bare table heading.
    if (documents_.isEmpty()) {
        auto* vide =
            new EmptyStateWidget(KitIcon::folderOpen, u"Aucun document"_s,
                                 u"Aucun document n'a encore été importé dans votre coffre d'archives."_s);
        vide->setObjectName(u"coffreVide"_s);
        showTable(vide);
        return;
    }
    showTable(tableDocuments(documents_, false));
}

// Turns a failed load into an icon, two texts and one button. The defaults describe a general
// failure and the branches below refine them.
QWidget* CoffreArchiveHeriteesPage::blocErreur(const std::exception_ptr& erreur) {
    struct TexteErreur {
        KitIcon icone = KitIcon::errorCircle;
        QString titre;
        QString message;
        bool conditions = false;
    } texte{.titre = u"Coffre indisponible"_s,
            .message = u"Le coffre d'archives n'a pas pu être chargé pour cet établissement."_s};
    try {
        // Rethrowing is the way to learn the type held by an exception_ptr. The pointer must not
        // be null; showList calls this only when the state has an error.
        std::rethrow_exception(erreur);
    } catch (const AppException& e) {
        // The code is tested before the exception types, so a refusal due to unaccepted conditions
        // offers to accept them even if it also arrives as a ForbiddenException.
        if (e.code() == u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s) {
            // Replaces all four fields, while the other branches change the texts alone and keep
            // the error icon and the retry button.
            texte = {
                KitIcon::document, u"Conditions d'utilisation à accepter"_s,
                u"Avant d'utiliser le coffre d'archives, lisez et acceptez ses conditions d'utilisation."_s,
                true};
        } else if (dynamic_cast<const ForbiddenException*>(&e)) {
            texte.titre = u"Accès refusé"_s;
            texte.message = u"Vous n'avez pas accès au coffre d'archives de cet établissement."_s;
        } else if (dynamic_cast<const NetworkException*>(&e)) {
            texte.titre = u"Connexion impossible"_s;
            texte.message = u"Vérifiez votre réseau et réessayez."_s;
        }
    } catch (const std::exception&) {
        // Anything else is the generic failure above.
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* bloc = new QWidget;
    bloc->setObjectName(u"coffreErreur"_s);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(space::s16, space::s32, space::s16, space::s32);
    colonne->setSpacing(space::s10);
    auto* icone = new QLabel(bloc);
    icone->setPixmap(kitIconPixmap(texte.icone, 48, texte.conditions ? c.accent : c.error));
    icone->setAlignment(Qt::AlignCenter);
    colonne->addWidget(icone);
    auto* titre = new WrapLabel(texte.titre, bloc);
    titre->setObjectName(u"coffreErreurTitre"_s);
    titre->setWordWrap(true);
    titre->setAlignment(Qt::AlignCenter);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    colonne->addWidget(titre);
    auto* message = new WrapLabel(texte.message, bloc);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(message);
    colonne->addWidget(message);
    colonne->addSpacing(space::s6);
    QPushButton* bouton = nullptr;
    // Trying again would meet the same refusal until the conditions are accepted, so this case
    // leads to them and the others offer a retry.
    if (texte.conditions) {
        bouton = new QPushButton(u"Lire et accepter les conditions"_s, bloc);
        bouton->setObjectName(u"coffre-lire-accepter-conditions"_s);
        bouton->setIcon(kitIconForButton(KitIcon::article, 18, c.white, c.white));
        TavikButtonStyles::standard().applyTo(bouton, ButtonKind::filled);
        // The block can be rebuilt while an acceptance is still open; the new button then starts
        // disabled like the one it replaces.
        bouton->setEnabled(!busy_);
        connect(bouton, &QPushButton::clicked, this,
                [this] { launch(this, [this] { return readAndAcceptConditions(); }); });
    } else {
        bouton = new QPushButton(u"Réessayer"_s, bloc);
        bouton->setObjectName(u"coffreReessayer"_s);
        bouton->setIcon(kitIconForButton(KitIcon::refresh, 18, c.textSecondary, c.textTertiary));
        TavikButtonStyles::standard().applyTo(bouton, ButtonKind::outlined);
        connect(bouton, &QPushButton::clicked, this, [this] { reessayer(); });
    }
    colonne->addWidget(bouton, 0, Qt::AlignHCenter);
    return bloc;
}

// Invalidates the two entries the page listens to, with the same keys as its subscriptions. These
// remain open, so the new answers arrive through showStats and showList.
void CoffreArchiveHeriteesPage::reessayer() {
    if (restoId_.isEmpty()) {
        return;
    }
    scope_.invalidate(legacyDocumentsStatsProvider(restoId_));
    scope_.invalidate(legacyDocumentsListProvider(LegacyDocumentsListKey{query_, restoId_}));
}

QCoro::Task<> CoffreArchiveHeriteesPage::readAndAcceptConditions() {
    // One acceptance at a time: a second click while the conditions are open ends here.
    if (busy_) {
        co_return;
    }
    QPointer<CoffreArchiveHeriteesPage> page(this);
    busy_ = true;
    if (auto* bouton = findChild<QPushButton*>(u"coffre-lire-accepter-conditions"_s)) {
        bouton->setEnabled(false);
    }
    const QString restoId = restoId_;
    auto acceptation = legacyDisclaimerAccepted(scope_, this, restoId, echecCoffre());
    if (co_await acceptation) {
        reessayer();
    }
    if (page) {
        busy_ = false;
        // Looked up again by name instead of reusing the earlier pointer, because the error block
        // may have been replaced during the wait. No button is found if the list has since loaded.
        if (auto* bouton = findChild<QPushButton*>(u"coffre-lire-accepter-conditions"_s)) {
            bouton->setEnabled(true);
        }
    }
}

QCoro::Task<> CoffreArchiveHeriteesPage::importDocuments() {
    QPointer<CoffreArchiveHeriteesPage> page(this);
    // Taken once, so that the acceptance and the import concern the same establishment even if
    // another one is selected in between.
    const QString restoId = restoId_;
    auto acceptation = legacyDisclaimerAccepted(scope_, this, restoId, echecCoffre());
    // Without acceptance the upload sheet does not open and the import ends here.
    if (!co_await acceptation) {
        co_return;
    }
    auto feuille = showLegacyDocumentUploadSheet(scope_, this, restoId);
    const bool importe = co_await feuille;
    // The page may have been closed while the sheet was open; the QPointer is then null and there
    // is nothing left to refresh.
    if (importe && page) {
        Toast::success(this, u"Document importé"_s, u"Le document a été ajouté à votre coffre d'archives."_s);
        reessayer();
    }
}

QCoro::Task<> CoffreArchiveHeriteesPage::download(LegacyDocument document) {
    QPointer<CoffreArchiveHeriteesPage> page(this);
    // The address is requested from the document's id at the time of the click; the list entry
    // itself holds none.
    auto lecture = attemptAction(
        this, scope_.read(legacyDocumentsApiProvider)->downloadUrl(document.id),
        {.title = u"Téléchargement"_s,
         .codes = {{u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s,
                    u"Vous devez accepter les conditions d'utilisation du coffre d'archives."_s}},
         .other = u"Le téléchargement a échoué. Réessayez plus tard."_s});
    const std::optional<QString> adresse = co_await lecture;
    // Opens nothing when no address came back or when the page closed during the request.
    if (adresse && page) {
        // Only https addresses leave the application; the outcome is not followed.
        FileOpener::openFromUrl(scope_, *adresse);
    }
}

// Asks first, then sends the removal, then reloads the figures and the list. The page is checked
// after both waits because it can be closed during either one.
QCoro::Task<> CoffreArchiveHeriteesPage::supprimer(LegacyDocument document) {
    QPointer<CoffreArchiveHeriteesPage> page(this);
    auto question = confirmerSuppressionDocumentLegacy(this, document);
    const bool confirme = co_await question;
    if (!confirme || !page) {
        co_return;
    }
    // A refusal is put into words by descriptionEchecSuppression, which tells a period already
    // declared from a missing permission or a document that is already gone.
    auto retrait =
        attemptAction(this, scope_.read(legacyDocumentsApiProvider)->remove(document.id),
                      {.title = u"Suppression impossible"_s,
                       .describe = [](const AppException& e) { return descriptionEchecSuppression(e); }});
    const bool retire = co_await retrait;
    if (retire && page) {
        // The title comes from the coroutine's own copy of the document, so it is still available
        // once the row has gone.
        Toast::success(this, u"Document retiré"_s,
                       u"« "_s + document.titre + u" » ne figure plus dans votre coffre d'archives."_s);
        reessayer();
    }
}

// Viewing changes nothing in the vault, so no reload follows the closing of the sheet.
QCoro::Task<> CoffreArchiveHeriteesPage::apercu(LegacyDocument document) {
    auto feuille = showLegacyDocumentApercuSheet(scope_, this, std::move(document));
    co_await feuille;
}

QCoro::Task<> CoffreArchiveHeriteesPage::proprietes(LegacyDocument document) {
    // Read before the sheet opens and passed to it as a plain value: a permission that changes
    // meanwhile does not alter an open sheet.
    const bool peutTelecharger = permissionViewOf(scope_).strict(PermissionCode::archiveDownload);
    QPointer<CoffreArchiveHeriteesPage> page(this);
    // Must come before the call below, which moves the document into the sheet; the download
    // callback needs a copy of its own.
    const LegacyDocument copie = document;
    auto feuille =
        showLegacyDocumentProprietesSheet(scope_, this, std::move(document), peutTelecharger, [page, copie] {
            // The sheet calls this later, when the page may already be closed.
            if (page) {
                // Starts the download as a separate task, so it does not depend on the sheet's own
                // task still waiting.
                launch(page.data(), [p = page.data(), copie] { return p->download(copie); });
            }
        });
    co_await feuille;
}

// Asks for confirmation and returns the answer; the removal itself is left to the caller. The
// question states the retention period and the date from which removal is provided for: with
// dureeLegaleAnnees at 10 it reads "de 10 ans", followed by the date in peutEtreSupprimeLe.
QCoro::Task<bool> confirmerSuppressionDocumentLegacy(QWidget* context, LegacyDocument document) {
    ConfirmQuestion question{
        .title = u"Retirer ce document du coffre ?"_s,
        .message = u"« "_s + document.titre +
                   u" » sera retiré de votre coffre d'archives. Ce document relève "_s +
                   u"d'une obligation de conservation de "_s + QString::number(document.dureeLegaleAnnees) +
                   u" ans : son retrait n'est prévu qu'à partir du "_s +
                   formatDateNumeriqueFr(document.peutEtreSupprimeLe) +
                   u". La copie de stockage est conservée et l'opération est enregistrée dans le journal des "
                   u"événements."_s,
        .confirmLabel = u"Supprimer"_s,
        .cancelLabel = u"Annuler"_s,
        .isDestructive = true};
    auto demande = showConfirmDialog(context, question, false);
    co_return co_await demande;
}

}  // namespace tavik::comptabilite
