/*
 * Shows the accounting exports of the current establishment and downloads them as files. Control
 * starts in rebuild, which checks the rights and the establishment, then listens to the fiscal
 * years; their answer leads to listenToSummary, whose own answer leads to renderContent. The
 * user's choices live in page members, and selection turns them into one period with its dates,
 * shared by the summary, the cards, the table and the downloads. A render builds a new view and
 * remplacer swaps it in, so state that must last stays out of the widgets. The downloads are
 * coroutines that check the page still exists after a wait.
 */
#include "features/staff/comptabilite/pages/export_compta_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/comptabilite/data/balance_grand_livre_api.h"
#include "features/staff/comptabilite/data/export_compta_api.h"
#include "features/staff/comptabilite/sheets/export_ca3_disclaimer_modal.h"
#include "features/staff/comptabilite/sheets/info_exports_compta_sheet.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/state/export_compta_providers.h"
#include "features/staff/comptabilite/utils/export_periode_options.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "features/staff/comptabilite/widgets/livres_incomplets_notice.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/safe_file_name.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_header_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// Shared by the FEC, CSV and CA3 failures and by the summary's toast, so that a plain 403 reads
// the same in these places.
const QString kAccesRefuseExport = u"Vous n'avez pas accès à cet export pour cet établissement."_s;
const QString kEchecRemiseFichier = u"Le fichier n'a pas pu être ouvert ni enregistré. Réessayez."_s;

// One row of the table and what its download needs: the texts of the row, those of the toasts, and
// the parts of the file name. The list below fills it by position, so a field added or moved here
// has to be added or moved in each entry there.
struct ExportDoc {
    ExportKind kind;
    // Ends the object names of the row and of its button, as in "exportRang-fec" and
    // "exportTelecharger-fec", and is set as the "exportDoc" property of the chip that can stand
    // in for the button.
    QString cle;  // object names
    QString label;
    QString format;
    KitIcon icone;
    QString titreToast;
    QString succes;
    // Empty for the FEC, whose file takes the name given by the server's summary instead.
    QString prefixe;  // file name: prefix, suffix, extension
    QString extension;
};

// The documents in the order of the table's rows. That order must also be the order of the
// ExportKind values, because exportDoc uses the kind as an index into this list; a kind added
// without its entry at the same position would pick the wrong document or run past the end.
const QList<ExportDoc>& exportDocs() {
    static const QList<ExportDoc> docs{
        {ExportKind::fec,
         u"fec"_s,
         u"FEC"_s,
         u".txt · norme DGFiP"_s,
         KitIcon::document,
         u"Export FEC"_s,
         u"Le fichier FEC a été généré."_s,
         {},
         {}},
        {ExportKind::journalVentes, u"journalVentes"_s, u"Journal des ventes"_s, u".csv"_s, KitIcon::till,
         u"Journal des ventes"_s, u"Le journal des ventes a été généré."_s, u"journal-ventes_"_s, u".csv"_s},
        {ExportKind::journalAchats, u"journalAchats"_s, u"Journal des achats"_s, u".csv"_s,
         KitIcon::shoppingCart, u"Journal des achats"_s, u"Le journal des achats a été généré."_s,
         u"journal-achats_"_s, u".csv"_s},
        {ExportKind::recapTva, u"recapTva"_s, u"Récap TVA"_s, u".csv"_s, KitIcon::receipt, u"Récap TVA"_s,
         u"Le récapitulatif TVA a été généré."_s, u"recap-tva_"_s, u".csv"_s},
        {ExportKind::ca3, u"ca3"_s, u"CA3 (pré-remplissage partiel)"_s, u".pdf"_s, KitIcon::pictureAsPdf,
         u"CA3"_s, u"Le pré-remplissage CA3 a été généré."_s, u"CA3_pre-remplissage_"_s, u".pdf"_s},
    };
    return docs;
}

// The reference points into the static list, so it stays valid after the call.
const ExportDoc& exportDoc(ExportKind kind) {
    return exportDocs()[static_cast<int>(kind)];
}

// An error without a code gives an empty text, which matches none of the codes compared below, so
// the choice of message falls through to the status.
QString codeDe(const AppException& e) {
    return e.code().value_or(QString());
}

// Goes by the HTTP status alone, unlike the CSV and CA3 messages, which look at the error code
// first.
QString messageEchecFec(const AppException& e) {
    if (e.statusCode() == 404) {
        return u"Établissement ou exercice comptable introuvable."_s;
    }
    if (e.statusCode() == 403) {
        return kAccesRefuseExport;
    }
    return u"Le téléchargement du FEC a échoué. Réessayez plus tard."_s;
}

// The code is tested before the status because it says more: a 403 with RESTO_NON_AUTORISE names
// the establishment's data, one with PERMISSION_REFUSEE names the missing authorisation, and a 403
// with neither gets the general refusal. Moving the status test up would hide the first two.
QString messageEchecCsv(const AppException& e) {
    const QString code = codeDe(e);
    if (code == u"PLAGE_DATES_INVALIDE") {
        return u"La période sélectionnée est invalide."_s;
    }
    if (code == u"RESTO_NON_AUTORISE") {
        return u"Vous n'avez pas accès aux données comptables de cet établissement."_s;
    }
    if (code == u"PERMISSION_REFUSEE") {
        return u"Vous n'avez pas l'autorisation de télécharger cet export."_s;
    }
    if (e.statusCode() == 403) {
        return kAccesRefuseExport;
    }
    if (e.statusCode() == 404) {
        return u"Aucune donnée comptable pour cette période."_s;
    }
    return u"Le téléchargement a échoué. Réessayez plus tard."_s;
}

// Two of the messages can be reached by a code or by a status, hence the shared texts: a 422
// without a known code reads like PERIODE_NON_CIVILE, and a 404 reads like
// AUCUNE_ECRITURE_VALIDEE. The code wins when both are there, so a 404 carrying PERIODE_NON_CIVILE
// speaks of the period, not of missing postings.
QString messageEchecCa3(const AppException& e) {
    const QString code = codeDe(e);
    const QString nonCivile = u"La CA3 ne peut être générée que sur un mois ou trimestre civil complet."_s;
    const QString rien = u"Aucune écriture comptable validée pour cette période. Rien à exporter."_s;
    if (code == u"PERIODE_NON_CIVILE") {
        return nonCivile;
    }
    if (code == u"AUCUNE_ECRITURE_VALIDEE") {
        return rien;
    }
    if (e.statusCode() == 403) {
        return kAccesRefuseExport;
    }
    if (e.statusCode() == 404) {
        return rien;
    }
    if (e.statusCode() == 422) {
        return nonCivile;
    }
    return u"Le téléchargement de la CA3 a échoué. Réessayez plus tard."_s;
}

// The three CSV documents share the default branch, so a new kind gets the CSV wording unless it
// is given a case of its own.
QString messageEchec(ExportKind kind, const AppException& e) {
    switch (kind) {
        case ExportKind::fec:
            return messageEchecFec(e);
        case ExportKind::ca3:
            return messageEchecCa3(e);
        default:
            return messageEchecCsv(e);
    }
}

// The pack has its own 403 text because it is kept for the manager; barreControles shows its
// button under responsableEtablissement, and this message covers a refusal that comes from the
// server all the same.
QString messageEchecPack(const AppException& e) {
    if (codeDe(e) == u"RESTO_NON_AUTORISE") {
        return u"Vous n'avez pas accès aux données comptables de cet établissement."_s;
    }
    if (e.statusCode() == 403) {
        return u"Le pack comptable est réservé au gérant de cet établissement."_s;
    }
    if (e.statusCode() == 404) {
        return u"Établissement introuvable."_s;
    }
    return u"Le téléchargement du pack a échoué. Réessayez plus tard."_s;
}

// A "2025-03-01" text as "01/03/2025" (or "01/03/25" compact); the text itself when it does not read.
QString dateAffichee(const QString& jour, bool compact) {
    // A day that does not exist, such as "2025-02-30", gives an invalid date and is shown as it
    // came.
    const QDate date = QDate::fromString(jour, Qt::ISODate);
    return date.isValid() ? formatDateNumeriqueFr(date, compact) : jour;
}

QFrame* exportTrait(QWidget* parent) {
    auto* trait = new KitDivider(parent, &AppColors::border);
    trait->setObjectName(u"exportTrait"_s);
    return trait;
}

}  // namespace

ExportComptaPage::ExportComptaPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"exportComptaPage"_s);
    // The months offered when no fiscal year is usable. They must be set before the rebuild at the
    // end of the constructor, since drawing the page reads them.
    optionsMois_ = ca3PeriodeOptions(scope_.read(clockProvider)->now());
    const AppColors& c = colors(this);
    // Without this attribute a QWidget subclass does not paint the background given by a style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    // One sheet for the page's cards, rows and chips, set once: they are styled by name.
    setStyleSheet(
        u"QWidget#exportComptaPage { background: %1; }"
        "QFrame#exportCarte, QFrame#exportTable { background: %2; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(tile) "; "
        "}"
        "QWidget#exportTableTete { background: %4; border-top-left-radius: " TAVIK_SHEET_RADIUS(tile) "; border-top-right-radius: "
        TAVIK_SHEET_RADIUS(tile) "; }"
        "QFrame#exportChip { background: %4; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"_s.arg(
            sheetColor(c.background), sheetColor(c.surface), sheetColor(c.border),
            sheetColor(c.surfaceMuted)));
    racine_ = new QVBoxLayout(this);
    racine_->setContentsMargins(0, 0, 0, 0);
    racine_->setSpacing(0);
    // A change of rights or of establishment starts over through rebuild, since what was loaded
    // may no longer be the user's to see. A change of user or of width class only redraws: the
    // data stays good, while the pack button, the card widths and the table's columns may differ.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(currentUserProvider, this, [this](const auto&) { renderContent(); });
    new WidthClassWatcher(this, [this](WidthClass) { renderContent(); });
    // Comes last because it draws into the root layout and may call back into the page before it
    // returns.
    rebuild();
}

// A press that no child handles takes the focus away from the field or list that held it, then
// goes on with the usual handling.
void ExportComptaPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Makes the given view the page's only content and its child, so the page owns it from here on.
// Callers pass a newly built widget; the former view is destroyed, along with the buttons and
// lists in it, once control is back in the event loop.
void ExportComptaPage::remplacer(QWidget* vue) {
    if (vue_) {
        // Out of the page at once (a click may still be running in it), deleted later.
        vue_->hide();
        vue_->setParent(nullptr);
        vue_->deleteLater();
    }
    vue->setParent(this);
    vue_ = vue;
    racine_->addWidget(vue);
}

// Starts the page over for the current rights and establishment. The subscriptions are closed
// before the state is cleared, so that a late answer for the former establishment cannot fill it
// again. The chosen fiscal year and period are kept: selection falls back by itself when they do
// not fit the new list.
void ExportComptaPage::rebuild() {
    abonnementExercices_.close();
    abonnementSummary_.close();
    exercices_.reset();
    summary_.reset();
    cleSummary_.clear();
    restoId_.reset();
    // Drawn before the checks below so that each early return leaves a fitting view: loading,
    // access refused, or no establishment, as restoId_ has just been cleared. When the checks
    // pass, the listener's first call replaces it.
    renderContent();
    const PermissionView permissions = permissionViewOf(scope_);
    if (permissions.phase == PermissionPhase::loading || !permissions.strict(PermissionCode::fecExport)) {
        return;
    }
    const std::optional<QString> resto = scope_.read(currentRestoIdProvider);
    if (!resto || resto->isEmpty()) {
        return;
    }
    restoId_ = resto;
    abonnementExercices_ = scope_.listen(
        fecExercicesProvider(*restoId_),
        [this](const AsyncValue<QList<FecExercice>>& valeur) {
            exercices_ = valeur;
            // A first load has no list to choose from, so the skeleton is drawn and the summary
            // waits. A refresh goes on with the list it has, and a failure goes on too:
            // exercicesLisibles then gives an empty list and the page works by months.
            if (valeur.isLoading() && !valeur.isRefreshing()) {
                renderContent();
                return;
            }
            listenToSummary();
        },
        FireImmediately);
}

// The fiscal years the page can work with, or an empty list while they are missing, failed or
// unreadable. Callers need no error handling of their own: an empty list means choosing by month.
QList<FecExercice> ExportComptaPage::exercicesLisibles() const {
    if (!exercices_ || !exercices_->hasValue() || exercices_->hasError()) {
        return {};
    }
    const QList<FecExercice>& liste = *exercices_->valueOrNull();
    // A fiscal year whose dates do not read makes the list unusable: the page offers the months.
    try {
        // The results are dropped on purpose: the calls are made so that an unreadable date throws
        // here, once, rather than later while the bounds or labels are worked out. One bad year
        // out of three discards the three.
        for (const FecExercice& e : liste) {
            dateDebutJour(e);
            dateFinJour(e);
        }
    } catch (const ExerciceDateError& e) {
        qWarning("ExportComptaPage: fiscal years not usable: %s", e.what());
        return {};
    }
    return liste;
}

// Sets the default period on first use and keeps it, so that later calls agree with one another
// even if the clock has moved on in between. This write is why selection and the methods built on
// it are not const.
QString ExportComptaPage::periodeChoisie() {
    if (!periode_) {
        periode_ = defaultCa3Periode(scope_.read(clockProvider)->now());
    }
    return *periode_;
}

// Works out the period in force from the user's choices and the loaded fiscal years. It is
// computed anew at each call instead of being stored, so a refreshed list takes effect at once;
// code that waits must therefore keep its own copy. The dates returned always belong to the
// returned period, which may differ from the one the user asked for.
ExportComptaPage::Selection ExportComptaPage::selection() {
    const QDateTime maintenant = scope_.read(clockProvider)->now();
    Selection s;
    s.exercices = exercicesLisibles();
    // The choice is held as an id and looked up again, since the list may have been reloaded. An
    // id that is no longer there is passed over and the default year applies.
    for (const FecExercice& e : s.exercices) {
        if (exerciceChoisi_ && e.id == *exerciceChoisi_) {
            s.exercice = e;
            break;
        }
    }
    if (!s.exercice) {
        s.exercice = exerciceParDefaut(s.exercices, maintenant);
    }
    // With a fiscal year, the wanted period is first fitted to that year, and the bounds are then
    // taken from the fitted period, not from the wanted one. The member periode_ is left as it
    // was.
    if (s.exercice) {
        s.periode = periodeRetenue(*s.exercice, periodeChoisie(), maintenant);
        const auto [debut, fin] = bornesPeriode(*s.exercice, s.periode);
        s.dateDebut = debut;
        s.dateFin = fin;
        return s;
    }
    // Without a fiscal year, only a listed month is accepted. A period left from elsewhere, for
    // instance the whole-year value after the list of years failed, is not among the options and
    // gives way to the default month.
    const QString voulue = periodeChoisie();
    const bool offerte = std::any_of(optionsMois_.begin(), optionsMois_.end(),
                                     [&](const Ca3PeriodeOption& o) { return o.value == voulue; });
    s.periode = offerte ? voulue : defaultCa3Periode(maintenant);
    const auto [debut, fin] = bornesMois(s.periode);
    s.dateDebut = debut;
    s.dateFin = fin;
    return s;
}

// True when the whole fiscal year is selected rather than a month of it. It implies that
// s.exercice is set, which the callers rely on when they read its id after this test.
bool ExportComptaPage::exerciceEntier(const Selection& s) const {
    return s.exercice && s.periode == QStringView(kPeriodeExercice);
}

// With a fiscal year the options are computed for that year and the present time; otherwise they
// are the months prepared in the constructor.
QList<Ca3PeriodeOption> ExportComptaPage::optionsOffertes(const Selection& s) {
    return s.exercice ? fecPeriodeOptions(*s.exercice, scope_.read(clockProvider)->now()) : optionsMois_;
}

// The whole year is named after the year itself, without a search through the options. A period
// that no option matches is shown by its raw value, so the card is not left blank.
QString ExportComptaPage::periodeLabel(const Selection& s) {
    if (exerciceEntier(s)) {
        return libelleExercice(*s.exercice);
    }
    for (const Ca3PeriodeOption& o : optionsOffertes(s)) {
        if (o.value == s.periode) {
            return o.label;
        }
    }
    return s.periode;
}

void ExportComptaPage::chooseExercice(const QString& id) {
    exerciceChoisi_ = id;
    // Goes back to the whole year, because a month picked in the former fiscal year need not exist
    // in the new one.
    periode_ = QString::fromUtf16(kPeriodeExercice);
    listenToSummary();
}

void ExportComptaPage::choosePeriode(const QString& valeur) {
    periode_ = valeur;
    listenToSummary();
}

// Makes the summary subscription follow the selection. It is called when the fiscal years answer
// and after each choice by the user, and it ends in a render, either directly or through the
// listener.
void ExportComptaPage::listenToSummary() {
    if (!restoId_) {
        return;
    }
    const Selection s = selection();
    // Identifies what is being listened to: "exercice|" and the id for a whole year, or the two
    // dates for a month, such as "2025-03-01|2025-03-31". The prefix keeps the two forms apart.
    // The establishment is not part of the key because rebuild clears the key whenever the
    // establishment changes.
    const QString cle = exerciceEntier(s) ? QString(u"exercice|"_s + s.exercice->id)
                                          : QString(s.dateDebut + u'|' + s.dateFin);
    // The same period is already followed, as after a refresh of the fiscal years: a redraw is
    // enough, for the labels and options may have changed, and the figures are not asked for
    // again.
    if (cle == cleSummary_ && abonnementSummary_.isActive()) {
        renderContent();
        return;
    }
    // Key and summary are set before listening, because the listener can run within the call to
    // listen. Clearing the summary makes the page show its skeleton instead of the former period's
    // figures under the new period's name.
    cleSummary_ = cle;
    summary_.reset();
    const auto ecoute = [this](const AsyncValue<FecSummary>& valeur) {
        summary_ = valeur;
        renderContent();
    };
    // A whole year is asked for by its id, a month by its dates. The retry button in vueErreur
    // makes the same distinction, and the two must stay in step or a retry would invalidate an
    // entry nobody listens to.
    if (exerciceEntier(s)) {
        abonnementSummary_ =
            scope_.listen(fecSummaryExerciceProvider(FecSummaryExerciceCle{s.exercice->id, *restoId_}),
                          ecoute, FireImmediately);
    } else {
        abonnementSummary_ = scope_.listen(
            fecSummaryProvider(FecSummaryCle{s.dateDebut, s.dateFin, *restoId_}), ecoute, FireImmediately);
    }
}

// Picks the view for the current state and replaces the one on screen. The order of the tests
// matters: rights still loading must not read as refused, and a missing right must be told before
// a missing establishment. corps reads restoId_ without testing it and relies on the check made
// here.
void ExportComptaPage::renderContent() {
    // Turned back on at the very end, so it is true only while real figures are on screen, not for
    // a skeleton, an error or an empty state.
    resumeAffiche_ = false;
    const PermissionView permissions = permissionViewOf(scope_);
    if (permissions.phase == PermissionPhase::loading) {
        remplacer(etatsChargement());
        return;
    }
    if (!permissions.strict(PermissionCode::fecExport)) {
        remplacer(etatsCentre(new EmptyStateWidget(
            KitIcon::lockOutline, u"Accès non autorisé"_s,
            u"Vous n'avez pas l'autorisation de télécharger les exports comptables de cet établissement."_s)));
        return;
    }
    if (!restoId_) {
        remplacer(etatsCentre(
            new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                                 u"Sélectionnez un établissement pour consulter ses exports comptables."_s)));
        return;
    }
    // A failed list of fiscal years does not count as waiting, so the page goes on by months
    // instead of keeping its skeleton.
    const bool exercicesEnAttente = !exercices_ || (exercices_->isLoading() && !exercices_->isRefreshing());
    if (exercicesEnAttente || !summary_) {
        remplacer(corps(FecSummary::placeholder(), true));
        return;
    }
    const AsyncValue<FecSummary>& summary = *summary_;
    if (summary.isLoading() && !summary.isRefreshing()) {
        remplacer(corps(FecSummary::placeholder(), true));
        return;
    }
    // A reload of the same entry keeps what was shown until its answer.
    if (summary.hasError() && (!summary.isLoading() || !summary.hasValue())) {
        remplacer(vueErreur());
        toasterErreurSummary(summary.error());
        return;
    }
    // The value can be read without a test here: a first load and a failure with nothing to show
    // have both returned above.
    remplacer(corps(*summary.valueOrNull(), false));
    resumeAffiche_ = true;
}

QWidget* ExportComptaPage::vueErreur() {
    auto* vue = new QWidget;
    auto* column = new QVBoxLayout(vue);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(barreTitre(vue));
    column->addWidget(exportTrait(vue));
    column->addWidget(
        etatsVueErreur(
            u"Export indisponible"_s,
            u"Les exports comptables n'ont pas pu être chargés pour cette période."_s,
            [this] {
                // The selection is read at the time of the click, not when the view was built, so
                // the entry invalidated is that of the period then in force. The running
                // subscription brings the new answer to renderContent.
                if (!restoId_) {
                    return;
                }
                const Selection s = selection();
                if (exerciceEntier(s)) {
                    scope_.invalidate(
                        fecSummaryExerciceProvider(FecSummaryExerciceCle{s.exercice->id, *restoId_}));
                } else {
                    scope_.invalidate(fecSummaryProvider(FecSummaryCle{s.dateDebut, s.dateFin, *restoId_}));
                }
            },
            vue),
        1);
    return vue;
}

// Tells a failed summary in a toast, on top of the error view.
void ExportComptaPage::toasterErreurSummary(const std::exception_ptr& erreur) {
    // One toast per failure: a rebuild over the same failure (a new width) shows no second one.
    if (erreur == dernierToast_) {
        return;
    }
    // Two exception pointers are equal when they refer to the same exception object, so a retry
    // that fails with a new exception gets its own toast, even for the same cause.
    dernierToast_ = erreur;
    QString texte;
    try {
        std::rethrow_exception(erreur);
    } catch (const AppException& e) {
        texte = e.statusCode() == 404 ? u"Établissement ou exercice comptable introuvable."_s
                : e.statusCode() == 403
                    ? kAccesRefuseExport
                    : u"Le chargement des exports comptables a échoué. Réessayez plus tard."_s;
    } catch (...) {
        return;
    }
    QPointer<ExportComptaPage> page(this);
    // Put off to the next turn of the event loop, because the failure can arrive while the
    // constructor is still running and the page is not yet visible. A page hidden or gone by then
    // shows nothing.
    QTimer::singleShot(0, this, [page, texte] {
        if (page && page->isVisible()) {
            Toast::error(page, u"Export comptable"_s, texte);
        }
    });
}

QWidget* ExportComptaPage::barreTitre(QWidget* parent) {
    auto* aide = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, nullptr);
    aide->setObjectName(u"exportAide"_s);
    connect(aide, &QToolButton::clicked, this, [this] { launch(this, showInfoExportsComptaHelp(this)); });
    auto* barre = new ListHeaderBar(u"Export comptable"_s, {aide}, parent);
    barre->setObjectName(u"exportTitre"_s);
    barre->setMinimumHeight(60);
    return barre;
}

// Builds the normal view, for real figures and for the skeleton alike. With placeholder figures
// the title and the control bar are still real, so the user can change the period while the
// summary loads.
QWidget* ExportComptaPage::corps(const FecSummary& summary, bool squelette) {
    const Selection s = selection();
    auto* corps = new QWidget;
    auto* corpsColumn = new QVBoxLayout(corps);
    corpsColumn->setContentsMargins(0, 0, 0, 0);
    corpsColumn->setSpacing(0);
    corpsColumn->addWidget(barreTitre(corps));
    corpsColumn->addWidget(exportTrait(corps));
    corpsColumn->addWidget(barreControles(s, corps));
    corpsColumn->addWidget(exportTrait(corps));
    // The period's postings the books still lack, which its files lack too.
    auto* incomplets = new LivresIncompletsNotice(scope_, corps);
    incomplets->suivre({s.dateDebut, s.dateFin, *restoId_});
    corpsColumn->addWidget(incomplets);

    auto* scroll = new CenteredScrollColumn(1300);
    scroll->setObjectName(u"exportScroll"_s);
    QVBoxLayout* column = scroll->column();
    column->setSpacing(space::s24);
    QWidget* contenu = column->parentWidget();
    column->addWidget(cartes(s, summary, contenu));
    column->addWidget(tableDocuments(s, contenu));
    column->addSpacing(space::s40);
    column->addStretch(1);
    etatsContenuOuSquelette(corpsColumn, scroll, squelette, u"exportSquelette"_s);
    return corps;
}

// Builds the bar with the fiscal year, the period and, for the manager, the pack button. The
// fiscal-year list is left out when there is no year, and the period list then holds the months.
QWidget* ExportComptaPage::barreControles(const Selection& s, QWidget* parent) {
    auto* bande = new QWidget(parent);
    bande->setObjectName(u"exportControles"_s);
    bande->setMinimumHeight(85);
    auto* flow = new FlowLayout(bande, 24, 16);
    flow->setContentsMargins(space::s24, space::s16, space::s24, space::s16);
    const auto liste = [](const QString& nom) {
        auto* combo = new KitDropDown;
        combo->setObjectName(nom);
        combo->setMinimumWidth(200);
        combo->setFixedHeight(40);
        combo->setSizeAdjustPolicy(KitDropDown::AdjustToContents);
        return combo;
    };
    if (s.exercice) {
        KitDropDown* exercices = liste(u"exportExercice"_s);
        for (const FecExercice& e : s.exercices) {
            exercices->addItem(libelleExercice(e), e.id);
        }
        // The current entry is set before the signal is connected, so showing the selection does
        // not count as a choice. The period list below follows the same order.
        exercices->setCurrentIndex(exercices->findData(s.exercice->id));
        connect(exercices, &KitDropDown::activated, this, [this, exercices](int index) {
            const QString id = exercices->itemData(index).toString();
            if (!id.isEmpty()) {
                // Later: the list goes with the view this choice replaces.
                QTimer::singleShot(0, this, [this, id] { chooseExercice(id); });
            }
        });
        flow->addWidget(etatsGroupeLegende(u"EXERCICE"_s, exercices, bande));
    }
    KitDropDown* periodes = liste(u"exportPeriode"_s);
    for (const Ca3PeriodeOption& o : optionsOffertes(s)) {
        periodes->addItem(o.label, o.value);
    }
    periodes->setCurrentIndex(periodes->findData(s.periode));
    connect(periodes, &KitDropDown::activated, this, [this, periodes](int index) {
        const QString valeur = periodes->itemData(index).toString();
        if (!valeur.isEmpty()) {
            // Put off for the same reason as the fiscal year: the choice leads to a new view,
            // which destroys the list whose signal is being handled. The value is copied into the
            // call, so it does not depend on the list.
            QTimer::singleShot(0, this, [this, valeur] { choosePeriode(valeur); });
        }
    });
    flow->addWidget(etatsGroupeLegende(u"PÉRIODE"_s, periodes, bande));

    // The former view and its button still exist while this one is being built. Forgetting that
    // button here keeps refreshPack away from it when the user is no longer the manager and no new
    // one is made.
    boutonPack_.clear();
    if (responsableEtablissement(scope_)) {
        QPushButton* pack = etatsBoutonContour(u"Pack comptable"_s, KitIcon::download, bande);
        pack->setObjectName(u"exportPack"_s);
        pack->setMinimumHeight(40);
        spinnerPack_ = new Spinner(16, 2.0, pack);
        spinnerPack_->setColor(colors(this).textSecondary);
        // Places the 16-pixel spinner over the button's icon; 12 from the top centres it in the
        // minimum height of 40, as 12 + 16 + 12 = 40.
        spinnerPack_->move(14, 12);
        connect(pack, &QPushButton::clicked, this,
                [this] { launch(this, [this] { return downloadPack(); }); });
        boutonPack_ = pack;
        flow->addWidget(pack);
        // The new button takes on the page's state at once. A view rebuilt during a download,
        // after a change of width for example, thus shows "Génération…" and stays disabled.
        refreshPack();
    }
    return bande;
}

// Brings the pack button in line with the selection and with packEnCours_. It is called when the
// button is created and at both ends of a download, and does nothing when there is no button.
void ExportComptaPage::refreshPack() {
    if (!boutonPack_) {
        return;
    }
    const Selection s = selection();
    const bool mois = !exerciceEntier(s);
    // Two conditions, both needed: a month is selected, since the pack does not exist for a whole
    // year, and no pack is under way.
    boutonPack_->setEnabled(mois && !packEnCours_);
    boutonPack_->setText(packEnCours_ ? u"Génération…"_s : u"Pack comptable"_s);
    const AppColors& c = colors(this);
    // While the pack is prepared the icon is drawn transparent rather than removed, which keeps
    // its space in the button for the spinner and the text in place.
    boutonPack_->setIcon(packEnCours_
                             ? kitIconForButton(KitIcon::download, 18, Qt::transparent, Qt::transparent)
                             : kitIconForButton(KitIcon::download, 18, c.textPrimary, c.textTertiary));
    if (spinnerPack_) {
        spinnerPack_->setVisible(packEnCours_);
    }
    boutonPack_->setToolTip(
        mois ? u"Le fichier du mois à envoyer à votre expert-comptable : FEC, balance et, si elle est "
               u"finalisée, "
               u"déclaration de TVA, dans une archive ZIP."_s
             : u"Le pack comptable se prépare mois par mois : choisissez un mois dans PÉRIODE."_s);
}

QWidget* ExportComptaPage::cartes(const Selection& s, const FecSummary& summary, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    auto* bloc = new QWidget(parent);
    bloc->setObjectName(u"exportCartes"_s);
    auto* flow = new FlowLayout(bloc, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setEqualLineHeights(true);
    // Adds one card. The object name goes to the label with the figure, since the frames share the
    // name the style sheet uses. An empty last text leaves its line out.
    const auto carte = [&](const QString& nom, const QString& legende, const QString& valeur,
                           const QString& dessous) {
        auto* cadre = new QFrame(bloc);
        cadre->setObjectName(u"exportCarte"_s);
        cadre->setFixedWidth(mobile ? 170 : 300);
        auto* column = new QVBoxLayout(cadre);
        column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        column->setSpacing(space::s6);
        QLabel* caption = etatsTexte(legende, cadre);
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(caption);
        column->addWidget(caption);
        QLabel* chiffre = etatsTexte(valeur, cadre);
        chiffre->setObjectName(nom);
        AppTextStyle grand = t.titleLarge.weight(700).withColor(c.textPrimary);
        if (mobile) {
            grand.size = 18;
        }
        grand.applyTo(chiffre);
        column->addWidget(chiffre);
        if (!dessous.isEmpty()) {
            QLabel* ligne = etatsTexte(dessous, cadre);
            t.bodySmall.withColor(c.textSecondary).applyTo(ligne);
            column->addWidget(ligne);
        }
        // Cards of one line are given equal heights, so the spare room of a card without a third
        // line goes to the bottom and the texts stay aligned at the top.
        column->addStretch(1);
        flow->addWidget(cadre);
    };
    // The dates are added for a whole year only; a month is shown by its label alone.
    carte(u"exportPeriodeCouverte"_s, u"PÉRIODE COUVERTE"_s, periodeLabel(s),
          exerciceEntier(s) ? QString(u"du "_s + dateAffichee(s.dateDebut, mobile) + u" au "_s +
                                      dateAffichee(s.dateFin, mobile))
                            : QString());
    carte(u"exportEcritures"_s, u"ÉCRITURES"_s, QString::number(summary.nbEcritures),
          u"écritures comptables"_s);
    carte(u"exportVolume"_s, u"VOLUME ESTIMÉ"_s, formatBytes(summary.tailleEstimeeOctets), QString());
    return bloc;
}

QWidget* ExportComptaPage::tableDocuments(const Selection& s, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool mobile = isMobile(this);
    auto* table = new QFrame(parent);
    table->setObjectName(u"exportTable"_s);
    table->setMaximumWidth(1300);
    auto* column = new QVBoxLayout(table);
    // A hairline margin keeps the header and the rows from covering the frame's border.
    column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
    column->setSpacing(0);
    auto* tete = new QWidget(table);
    tete->setObjectName(u"exportTableTete"_s);
    tete->setAttribute(Qt::WA_StyledBackground);
    tete->setFixedHeight(45);
    auto* teteLigne = new QHBoxLayout(tete);
    teteLigne->setContentsMargins(space::s16, 0, space::s16, 0);
    teteLigne->setSpacing(space::s12);
    // The stretch given here must match that of the rows below, 3 for the document, 2 for the
    // format and 1 for the action, or the headings drift from their columns. On mobile the format
    // goes from both, which leaves 3 and 1.
    const auto entete = [&](const QString& texte, int part, Qt::Alignment alignement) {
        auto* label = new QLabel(texte, tete);
        label->setAlignment(alignement | Qt::AlignVCenter);
        t.labelSmall.weight(700).withColor(c.textSecondary).applyTo(label);
        teteLigne->addWidget(label, part);
    };
    entete(u"DOCUMENT"_s, 3, Qt::AlignLeft);
    if (!mobile) {
        entete(u"FORMAT"_s, 2, Qt::AlignLeft);
    }
    entete(u"ACTIONS"_s, 1, Qt::AlignRight);
    column->addWidget(tete);
    for (const ExportDoc& doc : exportDocs()) {
        column->addWidget(exportTrait(table));
        auto* rang = new QWidget(table);
        rang->setObjectName(u"exportRang-"_s + doc.cle);
        rang->setMinimumHeight(56);
        auto* ligne = new QHBoxLayout(rang);
        ligne->setContentsMargins(space::s16, space::s8, space::s16, space::s8);
        ligne->setSpacing(space::s12);
        auto* document = new QHBoxLayout;
        document->setSpacing(space::s10);
        auto* icone = new QLabel(rang);
        icone->setPixmap(kitIconPixmap(doc.icone, 20, c.accent));
        document->addWidget(icone, 0, Qt::AlignVCenter);
        QLabel* label = etatsTexte(doc.label, rang);
        t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(label);
        document->addWidget(label, 1);
        ligne->addLayout(document, 3);
        if (!mobile) {
            QLabel* format = etatsTexte(doc.format, rang);
            t.bodySmall.withColor(c.textSecondary).applyTo(format);
            ligne->addWidget(format, 2);
        }
        auto* action = new QHBoxLayout;
        action->addStretch(1);
        action->addWidget(actionDocument(doc.kind, s, rang));
        ligne->addLayout(action, 1);
        column->addWidget(rang);
    }
    return table;
}

// Gives the button that downloads a document, or a chip with the reason why it cannot be
// downloaded now. With a whole year selected and the CA3 right held, the FEC has its button and
// the four others show "Par mois".
QWidget* ExportComptaPage::actionDocument(ExportKind kind, const Selection& s, QWidget* parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const ExportDoc& doc = exportDoc(kind);
    const auto puce = [&](KitIcon icone, const QString& texte, const QString& bulle) {
        auto* chip = new QFrame(parent);
        chip->setObjectName(u"exportChip"_s);
        chip->setProperty("exportDoc", doc.cle);
        chip->setToolTip(bulle);
        auto* ligne = new QHBoxLayout(chip);
        ligne->setContentsMargins(space::s10, space::s4, space::s10, space::s4);
        ligne->setSpacing(space::s6);
        auto* icon = new QLabel(chip);
        icon->setPixmap(kitIconPixmap(icone, 14, c.textSecondary));
        ligne->addWidget(icon);
        auto* label = new QLabel(texte, chip);
        t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(label);
        ligne->addWidget(label);
        return chip;
    };
    // Tested before the period, so a user without the right is not told to pick a month that would
    // not help.
    if (kind == ExportKind::ca3 && !permissionViewOf(scope_).strict(PermissionCode::ca3Read)) {
        return puce(KitIcon::lockOutline, u"Non autorisé"_s, QString());
    }
    if (kind != ExportKind::fec && exerciceEntier(s)) {
        return puce(
            KitIcon::calendar, u"Par mois"_s,
            kind == ExportKind::ca3
                ? u"La déclaration de TVA se prépare mois par mois : choisissez un mois dans PÉRIODE."_s
                : u"Ce document se télécharge mois par mois : choisissez un mois dans PÉRIODE. Pour tout "
                  u"l'exercice, remettez le FEC."_s);
    }
    const bool mobile = isMobile(this);
    // On mobile the button is an icon alone, hence the tooltip and the accessible name, which
    // carry its meaning there.
    QPushButton* bouton =
        etatsBoutonContour(mobile ? QString() : u"Télécharger"_s, KitIcon::download, parent);
    bouton->setObjectName(u"exportTelecharger-"_s + doc.cle);
    bouton->setToolTip(u"Télécharger"_s);
    bouton->setAccessibleName(u"Télécharger"_s);
    connect(bouton, &QPushButton::clicked, this,
            [this, kind] { launch(this, [this, kind] { return download(kind); }); });
    return bouton;
}

// Fetches one document for the selected period and hands it over to the user; the CA3 first asks
// for a confirmation. An AppException from the fetch or the hand-over becomes a toast in the words
// of the kind concerned.
QCoro::Task<> ExportComptaPage::download(ExportKind kind) {
    QPointer<ExportComptaPage> page(this);
    // Selection and establishment are copied before the first wait. The user can change either
    // while the dialog is open or the server works, and the file must match the period it was
    // asked for and the name it is given.
    const Selection s = selection();
    const QString restoId = restoId_.value_or(QString());
    const ExportDoc doc = exportDoc(kind);
    if (kind == ExportKind::ca3) {
        // The warning names only what the period's books hold nothing for; unread, all of it. The
        // accounts cleared within the period count: they were moved.
        std::optional<BalanceComptable> balance;
        // The balance serves the warning alone, so failing to read it does not stop the export:
        // the optional stays empty and the full warning is shown. Unexpected errors are logged as
        // well.
        try {
            auto lecture =
                scope_.read(balanceGrandLivreApiProvider)->balance(s.dateDebut, s.dateFin, restoId, true);
            balance = co_await lecture;
        } catch (const AppException&) {
            // Told by the full warning.
        } catch (const std::exception&) {
            ErrorReporter::log(u"Balance illisible pour l'avertissement CA3"_s, log_names::kTavik,
                               std::current_exception());
        }
        if (!page) {
            co_return;
        }
        auto avertissement = showExportCa3Disclaimer(this, rubriquesCa3Absentes(balance));
        const bool confirme = co_await avertissement;
        // Declining ends the download silently, as it is the user's own choice. The page is tested
        // too, because it can go away while the dialog is open.
        if (!confirme || !page) {
            co_return;
        }
    }
    QString nom;
    if (kind == ExportKind::fec) {
        // Only the last component of the server's name: the file lands in the temporary folder.
        const QString serveur =
            summary_ && summary_->hasValue() ? summary_->valueOrNull()->nomFichier : QString();
        // Without a summary to read the name from, "FEC.txt" is the fallback given.
        nom = safeBaseName(serveur, u"FEC.txt"_s);
    } else {
        // The other files are named here from prefix, period and extension, for instance
        // "journal-ventes_" and ".csv" around the period. Under a fiscal year the middle part
        // comes from suffixeFichier.
        nom = doc.prefixe + (s.exercice ? suffixeFichier(*s.exercice, s.periode) : s.periode) + doc.extension;
    }
    std::optional<QString> echec;
    try {
        const std::shared_ptr<ExportComptaApi> api = scope_.read(exportComptaApiProvider);
        QByteArray octets;
        // The FEC is the one document fetched for a whole year, by the year's id. The last branch
        // takes whatever kind is not named before it, so a new kind needs its own branch ahead of
        // it or it would fetch the CA3.
        if (kind == ExportKind::fec && exerciceEntier(s)) {
            auto lecture = api->downloadFecExerciceBytes(s.exercice->id, restoId);
            octets = co_await lecture;
        } else if (kind == ExportKind::fec) {
            auto lecture = api->downloadFecBytes(s.dateDebut, s.dateFin, restoId);
            octets = co_await lecture;
        } else if (kind == ExportKind::journalVentes) {
            auto lecture = api->downloadJournalVentesBytes(s.dateDebut, s.dateFin, restoId);
            octets = co_await lecture;
        } else if (kind == ExportKind::journalAchats) {
            auto lecture = api->downloadJournalAchatsBytes(s.dateDebut, s.dateFin, restoId);
            octets = co_await lecture;
        } else if (kind == ExportKind::recapTva) {
            auto lecture = api->downloadRecapTvaBytes(s.dateDebut, s.dateFin, restoId);
            octets = co_await lecture;
        } else {
            auto lecture = api->downloadCa3PartialBytes(s.dateDebut, s.dateFin, restoId);
            octets = co_await lecture;
        }
        // Nothing of the page may be used after a wait until this test has passed; the locals live
        // in the coroutine and remain usable.
        if (!page) {
            co_return;
        }
        // A success only for a file the user received: opened, or saved where they chose.
        auto remise = handOverDocument(scope_, octets, nom, this);
        const DocumentHandOver issue = co_await remise;
        if (!page) {
            co_return;
        }
        announceHandOver(this, doc.titreToast, doc.succes, issue, kEchecRemiseFichier);
    } catch (const AppException& e) {
        echec = messageEchec(kind, e);
    }
    // The text was worked out without the page, which may have gone during the wait; the toast
    // needs it as parent.
    if (echec && page) {
        Toast::error(this, doc.titreToast, *echec);
    }
}

// Fetches the month's ZIP and hands it over, with packEnCours_ marking the time in between.
QCoro::Task<> ExportComptaPage::downloadPack() {
    const Selection s = selection();
    // The button is normally disabled in the first two cases, but the method does not count on it.
    // The flag is set below before the first wait, so a second call made meanwhile ends here.
    if (packEnCours_ || exerciceEntier(s) || !restoId_) {
        co_return;
    }
    QPointer<ExportComptaPage> page(this);
    // The label is kept now so that the success message names the month asked for, even if another
    // is selected by the time the file arrives.
    const QString libelle = periodeLabel(s);
    const QString mois = s.periode;
    const QString nom = u"pack-comptable-"_s + mois + u".zip"_s;
    const QString restoId = *restoId_;
    packEnCours_ = true;
    refreshPack();
    std::optional<QString> echec;
    try {
        auto lecture = scope_.read(packComptableApiProvider)->downloadZipBytes(mois, restoId);
        const QByteArray octets = co_await lecture;
        if (page) {
            auto remise = handOverDocument(scope_, octets, nom, this);
            const DocumentHandOver issue = co_await remise;
            if (page) {
                announceHandOver(this, u"Pack comptable"_s,
                                 u"Le pack comptable de la période "_s + libelle + u" a été généré."_s, issue,
                                 u"Le pack n'a pas pu être ouvert ni enregistré. Réessayez."_s);
            }
        }
    } catch (const AppException& e) {
        echec = messageEchecPack(e);
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in ExportComptaPage::downloadPack"_s, log_names::kTavik,
                           std::current_exception());
        echec = u"Le téléchargement a échoué. Réessayez plus tard."_s;
    }
    if (!page) {
        co_return;
    }
    if (echec) {
        Toast::error(this, u"Pack comptable"_s, *echec);
    }
    // Reached after success and failure alike. The button refreshed is the one now on screen,
    // which may not be the one that was clicked if the view was rebuilt meanwhile.
    packEnCours_ = false;
    refreshPack();
}

}  // namespace tavik::comptabilite
