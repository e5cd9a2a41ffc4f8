/*
 * Shows the accounting entries of one journal of the current establishment over a period, with
 * their totals, and lets the user reverse an entry or close a fiscal year. Data comes down through
 * nested subscriptions: the establishment starts the journal list, and the list builds the view,
 * which starts the fiscal years and the entries. Filters go the other way: a handler writes
 * members such as debut_, q_ or offset_, and watchEcritures turns them into a key and listens
 * again if it differs. The last answers stay in page_ and exercices_, so cards can be rebuilt
 * without a new read. Code that replaces the view calls forgetJournauxView first, because late
 * calls rely on its null pointers. Reversal and closing are coroutines that test that the page
 * still exists after each wait, then invalidate providers so the screen follows fresh reads.
 */
#include "features/staff/comptabilite/socle_compta/pages/journaux_ecritures_page.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "core/utils/money.h"
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"
#include "features/staff/comptabilite/socle_compta/sheets/cloture_exercice_dialog.h"
#include "features/staff/comptabilite/socle_compta/sheets/contre_passation_motif_dialog.h"
#include "features/staff/comptabilite/socle_compta/utils/contre_passation_regles.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"
#include "features/staff/comptabilite/socle_compta/widgets/exercices_cloture_band.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_chip_style.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_ecriture_tile.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_erreur_vue.h"
#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_shell.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <typeinfo>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::comptabilite {

namespace {

// Title and message travel together, so that a known failure replaces both texts and never mixes
// one of its own with the caller's.
struct JournauxErreurTextes {
    QString title;
    QString message;
};

// The kinds a journal page knows; any other failure keeps the caller's texts.
JournauxErreurTextes journauxErreurTextes(const std::exception_ptr& error, const QString& title,
                                          const QString& message) {
    // An exception_ptr cannot be inspected directly, so it is thrown again and sorted by the
    // handlers. It must not be null: both callers come here only after hasError() is true.
    try {
        std::rethrow_exception(error);
    } catch (const NotFoundException&) {
        return {u"Journal introuvable"_s,
                u"Ce journal n'existe pas ou n'appartient pas à cet établissement."_s};
    } catch (const ForbiddenException&) {
        return {u"Accès refusé"_s, u"Vous n'avez pas accès aux journaux comptables de cet établissement."_s};
    } catch (const NetworkException&) {
        return {u"Connexion impossible"_s, u"Vérifiez votre réseau et réessayez."_s};
    } catch (...) {
        // Not a failure this page names: its own default texts.
    }
    return {title, message};
}

// Captions and figures stay on one line by default; full sentences pass true, so that they wrap
// instead of widening the page.
QLabel* journauxTexte(const QString& text, const AppTextStyle& style, QWidget* parent, bool wrap = false) {
    return kitLabel(text, style, parent, wrap ? LabelWrap::wrap : LabelWrap::oneLine);
}

}  // namespace

JournauxEcrituresPage::JournauxEcrituresPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"journauxEcrituresPage"_s);
    const AppColors& c = colors(this);
    // One sheet for the page: chips, cards, bands and blocks are styled by name, never one by one.
    setStyleSheet(
        socleComptaChipRules(this, u"journalChip"_s) + SocleComptaEcritureTile::styleSheetFor(this) +
        u"QWidget#ecrituresTotaux { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(tile) "; background: %2; }"
        "QWidget#ecrituresTotaux[alerte=\"true\"] { border-color: %3; }"
        "QWidget#exerciceBand { border-radius: " TAVIK_SHEET_RADIUS(card) "; background: %4; }"
        "QWidget#ecritureSkeletonBlock { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(tile) "; background: %2; }"_s.arg(
            sheetColor(c.border), sheetColor(c.surfaceRaised), sheetColor(c.error),
            sheetColor(c.surfaceMuted)));
    // The first period runs from the first of the current month to today: on 17 March it is 1 to
    // 17 March, and on the 1st both ends are the same day. The conversion to local time comes
    // before date(), otherwise the hours around midnight could give the neighbouring day.
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    debut_ = QDate(today.year(), today.month(), 1);
    fin_ = today;
    frame_ = new QVBoxLayout(this);
    frame_->setContentsMargins(0, 0, 0, 0);
    // The width can change while no view is built, so each pointer is tested. The cards are made
    // again from page_, with no new read.
    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass width) {
        refreshPeriodeLabel();
        if (filters_) {
            filters_->setDirection(width == WidthClass::mobile ? QBoxLayout::TopToBottom
                                                               : QBoxLayout::LeftToRight);
        }
        if (viewColumn_) {
            setViewMargins(viewColumn_, width == WidthClass::mobile);
        }
        if (page_) {
            setEntries(buildEntries(*page_));
        }
    });
    // This comes last because FireImmediately runs showResto before the constructor ends, and
    // showResto needs frame_ and, for the button's label, debut_ and fin_.
    scope_.listen(
        currentRestoIdProvider, this, [this](const std::optional<QString>& restoId) { showResto(restoId); },
        FireImmediately);
}

void JournauxEcrituresPage::showResto(const std::optional<QString>& restoId) {
    restoId_ = restoId;
    // The journal subscription closes before anything is taken down, so that an answer for the
    // former establishment cannot fill the new page.
    journauxSub_.close();
    forgetJournauxView();
    journaux_.clear();
    // The open or folded choices are keyed by entry id and belong to the former establishment.
    // forgetJournauxView leaves them alone, so they survive a rebuild of the view within one
    // establishment.
    ouvertures_.clear();
    periode_ = nullptr;
    // The old body goes with the old shell. Left set, the pointer would make the next setBody hide
    // and delete a widget that is already on its way out.
    body_ = nullptr;
    if (shell_) {
        // deleteLater waits for the event loop; hiding at once keeps the old shell from showing
        // beside the new one.
        shell_->hide();
        shell_->deleteLater();
    }
    const QString title = u"Journaux et écritures"_s;
    const QString subtitle =
        u"Vos écritures comptables, journal par journal : ventes, achats, banque, caisse, opérations diverses."_s;
    auto* body = new QWidget;
    bodyLayout_ = new QVBoxLayout(body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    // Without an establishment nothing is listened to, and periode_ stays null, which makes
    // refreshPeriodeLabel do nothing.
    if (!restoId) {
        shell_ = new SocleComptaShell(scope_, title, subtitle, body, {}, std::nullopt, this);
        frame_->addWidget(shell_);
        setBody(
            new EmptyStateWidget(KitIcon::storefront, u"Aucun établissement sélectionné"_s,
                                 u"Sélectionnez un établissement pour consulter ses journaux comptables."_s));
        return;
    }
    // The period in force, a quiet button that opens the range picker.
    periode_ = new KitButton;
    periode_->setObjectName(u"journauxPeriode"_s);
    TavikButtonStyles::cancel(this).applyTo(periode_, ButtonKind::outlined);
    periode_->setIcon(
        kitIconForButton(KitIcon::calendar, 18, colors(this).textSecondary, colors(this).textTertiary));
    connect(periode_, &QPushButton::clicked, this, [this] { choosePeriode(); });
    refreshPeriodeLabel();
    shell_ = new SocleComptaShell(scope_, title, subtitle, body, {periode_}, std::nullopt, this);
    frame_->addWidget(shell_);
    // Started once the shell and bodyLayout_ are in place, since showJournaux can run inside this
    // call and puts its content there through setBody.
    journauxSub_ = scope_.listen(
        journauxComptablesProvider(*restoId),
        [this](const AsyncValue<QList<JournalComptable>>& value) { showJournaux(value); }, FireImmediately);
}

// The body holds one widget at a time, and the layout takes ownership of the new one. When the
// journal view is what gets replaced, forgetJournauxView must have run before, or the page would
// keep pointers to widgets about to be deleted.
void JournauxEcrituresPage::setBody(QWidget* content) {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = content;
    bodyLayout_->addWidget(content);
}

void JournauxEcrituresPage::forgetJournauxView() {
    // Its widgets go with the body that holds them; a new view makes its own.
    exercicesSub_.close();
    ecrituresSub_.close();
    // With no followed key, the next watchEcritures subscribes even if the filters give the same
    // key as before.
    cleSuivie_.reset();
    exercices_.reset();
    page_.reset();
    // The cards are dropped here too, so that setEnCours does not reach those of a view being
    // removed.
    tiles_.clear();
    chips_ = nullptr;
    filters_ = nullptr;
    search_ = nullptr;
    brouillons_ = nullptr;
    bandHost_ = nullptr;
    band_ = nullptr;
    exercicesBand_ = nullptr;
    entriesHost_ = nullptr;
    entries_ = nullptr;
    viewColumn_ = nullptr;
}

void JournauxEcrituresPage::showJournaux(const AsyncValue<QList<JournalComptable>>& value) {
    // The spinner is for a first load only. When a list or an error is already there and a new
    // read is under way, this branch and the error one are both passed over, so what the user sees
    // is not wiped during a refresh.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        forgetJournauxView();
        auto* waiting = new QWidget;
        auto* column = new QVBoxLayout(waiting);
        auto* ring = new Spinner(32, 3.0, waiting);
        ring->setColor(colors(this).primary);
        column->addWidget(ring, 0, Qt::AlignCenter);
        setBody(waiting);
    } else if (value.hasError() && !value.isLoading()) {
        forgetJournauxView();
        const JournauxErreurTextes texts = journauxErreurTextes(
            value.error(), u"Journaux indisponibles"_s, u"La liste des journaux n'a pas pu être chargée."_s);
        // The retry holds copies of the scope and of the establishment id, so it does not read the
        // page when clicked. Invalidating makes the provider read again, and journauxSub_, still
        // open, brings the answer back to showJournaux. restoId_ has a value here because this
        // listener starts only with an establishment.
        setBody(new SocleComptaErreurVue(texts.title, texts.message, [scope = scope_, resto = *restoId_] {
            scope.invalidate(journauxComptablesProvider(resto));
        }));
    } else if (value.isData()) {
        journaux_ = value.value();
        // An empty list removes the whole view; search_ is then null, and a later list with
        // journals builds a new one.
        if (journaux_.isEmpty()) {
            forgetJournauxView();
            setBody(new EmptyStateWidget(KitIcon::menuBook, u"Aucun journal comptable"_s,
                                         u"Cet établissement n'a pas encore de journal comptable."_s));
            return;
        }
        // search_ doubles as the sign that the view exists: buildJournauxView sets it and
        // forgetJournauxView clears it. A refreshed list therefore reuses the view, and only the
        // chips are redone.
        if (!search_) {
            setBody(buildJournauxView());
        }
        // The chips follow the list; the search field is kept as the user left it.
        QLayout* flow = chips_->layout();
        // takeAt gives back the layout item without freeing it or its widget, hence the two
        // deletions. Until the event loop runs, the old chips are still children of chips_ and
        // refreshChips may find them; they are hidden, so checking them shows nothing.
        while (QLayoutItem* item = flow->takeAt(0)) {
            if (QWidget* chip = item->widget()) {
                chip->hide();
                chip->deleteLater();
            }
            delete item;
        }
        for (const JournalComptable& journal : journaux_) {
            auto* chip = new QPushButton(
                journal.code + u" · "_s + journal.libelle + (journal.actif ? QString() : u" (inactif)"_s),
                chips_);
            chip->setObjectName(u"journalChip"_s);
            chip->setCheckable(true);
            chip->setCursor(Qt::PointingHandCursor);
            // The id kept on the chip is what refreshChips compares with the journal on show.
            chip->setProperty("journalId", journal.id);
            connect(chip, &QPushButton::clicked, this, [this, id = journal.id] {
                // A click flips a checkable button by itself, so a click on the journal already
                // shown would leave it unchecked; refreshChips sets every chip right again. Such a
                // click also goes back to the first page, through filtreChange.
                journalChoisi_ = id;
                refreshChips();
                filtreChange();
            });
            flow->addWidget(chip);
        }
        // Both calls go through journalAffiche and need journaux_ up to date. If the chosen
        // journal has left the list, the chips and the entries fall back together to the first
        // one.
        refreshChips();
        watchEcritures();
    }
}

void JournauxEcrituresPage::setViewMargins(QVBoxLayout* column, bool mobile) {
    // A phone keeps its narrow width for the cards, whose first line holds a date, a number and a chip.
    const int side = mobile ? 16 : 24;
    column->setContentsMargins(side, space::s20, side, space::s24);
}

// Builds the column from top to bottom: chips, filters, fiscal year message, fiscal years to
// close, entries. The message and the entries get an empty slot of their own, so that they can be
// replaced later without losing their place in the column.
QWidget* JournauxEcrituresPage::buildJournauxView() {
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"journauxScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    viewColumn_ = column;
    setViewMargins(column, isMobile(this));
    column->setSpacing(space::s16);

    chips_ = new QWidget(content);
    chips_->setObjectName(u"journauxChips"_s);
    auto* flow = new FlowLayout(chips_, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips_);

    auto* filtersBox = new QWidget(content);
    filters_ = new QBoxLayout(isMobile(this) ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, filtersBox);
    filters_->setContentsMargins(0, 0, 0, 0);
    filters_->setSpacing(space::s16);
    search_ = new ListSearchField(
        u"Recherchez un libellé, un numéro de pièce…"_s, QString(), scope_.read(clockProvider),
        [this](const QString& text) {
            const QString trimmed = text.trimmed();
            // Blank text counts as no search: "  " gives nullopt and " VT-12 " gives "VT-12".
            // Adding a space thus produces the same key, and watchEcritures does not read again.
            q_ = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
            filtreChange();
        },
        [this] {
            q_.reset();
            filtreChange();
        },
        {.maxLength = 80, .pause = 350ms, .maxWidth = 520}, filtersBox);
    filters_->addWidget(search_, 1);
    brouillons_ = new QCheckBox(u"Inclure les brouillons"_s, filtersBox);
    brouillons_->setObjectName(u"journauxBrouillons"_s);
    connect(brouillons_, &QCheckBox::toggled, this, [this](bool on) {
        inclureBrouillons_ = on;
        filtreChange();
    });
    filters_->addWidget(brouillons_, 0, Qt::AlignVCenter);
    filters_->addStretch(0);
    column->addWidget(filtersBox);

    auto* bandSlot = new QWidget(content);
    // This slot stays in the column while refreshBand adds and removes the message in it; with no
    // message it is simply empty.
    bandHost_ = new QVBoxLayout(bandSlot);
    bandHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bandSlot);
    exercicesBand_ = new ExercicesClotureBand(
        [this](const ExerciceComptable& exercice) { cloturerExercice(exercice); }, content);
    column->addWidget(exercicesBand_);

    auto* entriesSlot = new QWidget(content);
    // setEntries swaps the skeleton, the error, the empty state and the list inside this slot, and
    // buildEntries uses its widget as the parent of what it makes.
    entriesHost_ = new QVBoxLayout(entriesSlot);
    entriesHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(entriesSlot);
    // The stretch takes the spare height, so that a short list stays at the top instead of
    // spreading out.
    column->addStretch(1);

    // Last step of the build: FireImmediately can call showExercices at once, and it fills
    // bandHost_ and exercicesBand_, which must already exist.
    exercicesSub_ = scope_.listen(
        exercicesComptablesProvider(*restoId_),
        [this](const AsyncValue<QList<ExerciceComptable>>& value) { showExercices(value); }, FireImmediately);
    return scroll;
}

// The choice is checked against the current list instead of being trusted. With b chosen, the list
// a, b gives b, while a, c gives a. The choice itself is not erased, so b is shown again if it
// comes back. An empty list gives a null string, which watchEcritures never uses because it
// returns first.
QString JournauxEcrituresPage::journalAffiche() const {
    if (journalChoisi_) {
        for (const JournalComptable& journal : journaux_) {
            if (journal.id == *journalChoisi_) {
                return journal.id;
            }
        }
    }
    return journaux_.isEmpty() ? QString() : journaux_.first().id;
}

void JournauxEcrituresPage::refreshChips() {
    if (!chips_) {
        return;
    }
    const QString shown = journalAffiche();
    for (QPushButton* chip : chips_->findChildren<QPushButton*>(u"journalChip"_s)) {
        // setChecked does not emit clicked, so marking the chips does not call back into the
        // chip's handler.
        chip->setChecked(chip->property("journalId").toString() == shown);
    }
}

// Gathers everything that decides which entries are read; equal keys mean the same read. The
// filters come from the members, but the establishment and the journal are parameters, so that
// contrePasser can name those of the reversed entry rather than those shown when the answer comes.
EcrituresJournalCle JournauxEcrituresPage::cle(const QString& restoId, const QString& journalId) const {
    return EcrituresJournalCle{.restoId = restoId,
                               .journalId = journalId,
                               .dateDebut = debut_,
                               .dateFin = fin_,
                               .q = q_,
                               .inclureBrouillons = inclureBrouillons_,
                               .offset = offset_,
                               .limit = kPageSize};
}

// A filter change goes back to the first page: an offset of 100 kept while a search leaves 3
// entries would point past the end. The pager handlers call watchEcritures directly, as they set
// the offset themselves.
void JournauxEcrituresPage::filtreChange() {
    offset_ = 0;
    watchEcritures();
}

void JournauxEcrituresPage::watchEcritures() {
    // A filter can change while the journal list is loading, empty or in error. There is then no
    // journal to read or no slot to show it in; showJournaux calls this again once the list is
    // there.
    if (!restoId_ || journaux_.isEmpty() || !entriesHost_) {
        return;
    }
    const EcrituresJournalCle key = cle(*restoId_, journalAffiche());
    // The same key with a live subscription is left as it is, so a refreshed journal list does not
    // restart the entries.
    if (cleSuivie_ == key && ecrituresSub_.isActive()) {
        return;
    }
    // The key is stored before listening, because showEcritures can run inside the call and its
    // retry button relies on it.
    cleSuivie_ = key;
    ecrituresSub_ = scope_.listen(
        ecrituresJournalProvider(key),
        [this](const AsyncValue<JournalEcrituresPage>& value) { showEcritures(value); }, FireImmediately);
}

void JournauxEcrituresPage::showEcritures(const AsyncValue<JournalEcrituresPage>& value) {
    // Another key loads with the skeleton; the same key read again keeps what shows until it answers.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        // Without this reset, a change of width or of fiscal years during the load would bring the
        // former entries back over the skeleton.
        page_.reset();
        setEntries(buildSkeleton());
    } else if (value.hasError() && !value.isLoading()) {
        // The same holds for an error: no older page may be rebuilt over it.
        page_.reset();
        const JournauxErreurTextes texts =
            journauxErreurTextes(value.error(), u"Écritures indisponibles"_s,
                                 u"Les écritures de ce journal n'ont pas pu être chargées."_s);
        setEntries(new SocleComptaErreurVue(texts.title, texts.message, [this] {
            // The key is read at the moment of the click, so the retry concerns the entries
            // followed then; if the view has been forgotten, it does nothing.
            if (cleSuivie_) {
                scope_.invalidate(ecrituresJournalProvider(*cleSuivie_));
            }
        }));
    } else if (value.isData()) {
        // Kept before building, since later rebuilds for a new width or new fiscal years start
        // from this copy.
        page_ = value.value();
        setEntries(buildEntries(*page_));
    }
}

void JournauxEcrituresPage::showExercices(const AsyncValue<QList<ExerciceComptable>>& value) {
    // Loading and failure both become nullopt, that is, years not known, which is not the same as
    // a known empty list.
    const std::optional<QList<ExerciceComptable>> next =
        value.isData() ? std::optional<QList<ExerciceComptable>>(value.value()) : std::nullopt;
    // An answer that changes nothing stops here, which spares a rebuild of all the cards. The
    // first loading state also ends here, as exercices_ starts empty.
    if (next == exercices_) {
        return;
    }
    exercices_ = next;
    refreshBand();
    if (exercicesBand_) {
        exercicesBand_->setExercices(exercices_.value_or(QList<ExerciceComptable>()));
    }
    // The reasons under the cards follow the fiscal years.
    if (page_) {
        setEntries(buildEntries(*page_));
    }
}

std::optional<QString> JournauxEcrituresPage::blocage() const {
    return blocageGlobal(exercices_.value_or(QList<ExerciceComptable>()), scope_.read(clockProvider)->now());
}

void JournauxEcrituresPage::refreshBand() {
    if (!bandHost_) {
        return;
    }
    if (band_) {
        band_->hide();
        band_->deleteLater();
        band_ = nullptr;
    }
    // As long as the years are unknown no message is shown, because blocage() would then judge an
    // empty list and not the real years.
    const std::optional<QString> texte = exercices_ ? blocage() : std::nullopt;
    if (!texte) {
        return;
    }
    const AppColors& c = colors(this);
    band_ = new QWidget(bandHost_->parentWidget());
    band_->setObjectName(u"exerciceBand"_s);
    // Lets a plain QWidget paint the background that the page's style sheet gives it.
    band_->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(band_);
    line->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    line->setSpacing(space::s10);
    auto* icon = new QLabel(band_);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 20, c.textSecondary));
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(journauxTexte(*texte, textStyles(this).bodySmall.withColor(c.textPrimary), band_, true),
                    1);
    bandHost_->addWidget(band_);
}

void JournauxEcrituresPage::setEntries(QWidget* content) {
    // With no slot nobody would own the new widget, so it is freed here. Callers hand over their
    // content and must not use it afterwards.
    if (!entriesHost_) {
        content->deleteLater();
        return;
    }
    // The new list shows before the one it replaces goes: for a pass of the layouts in between the
    // page would hold neither, and its scrolling area, cut to the short page, would send the user
    // back to its top when the entries are read again (after a reversal).
    entriesHost_->addWidget(content);
    // A new widget counts as hidden until it is shown, and keepFocusOnItsEntry tests the
    // visibility of the reversal button: without this call it would find the button hidden and
    // fall back to the card.
    content->show();
    if (entries_) {
        // The focus moves before hide(), which would take it away from the old list. When the
        // content comes from buildEntries, tiles_ already holds the new cards, while entries_
        // still points to the old list.
        keepFocusOnItsEntry(entries_);
        entries_->hide();
        entries_->deleteLater();
    }
    entries_ = content;
}

void JournauxEcrituresPage::keepFocusOnItsEntry(QWidget* former) {
    // The window's focusWidget() remembers its last focused child even while another window is
    // active, so the place is found again when the window comes back to the front.
    QWidget* focus = window()->focusWidget();
    if (!focus || !former->isAncestorOf(focus)) {
        return;
    }
    // The focus a hidden list loses would go to the next control of the page, and the scrolling
    // area would follow it there: it goes to the same entry in the new list, its reversal button,
    // or, the entry now reversed, the card itself, from which Tab goes on to the next entry.
    QString id;
    // Climbs from the focused control, a reversal button for instance, to the card around it, and
    // stops at the old list itself.
    for (QWidget* up = focus; up && up != former; up = up->parentWidget()) {
        if (auto* tile = qobject_cast<SocleComptaEcritureTile*>(up)) {
            id = tile->ecriture().id;
            break;
        }
    }
    // The focus was in the list but in no card, on the pager for example: there is no entry to
    // find again, and Qt's usual behaviour applies.
    if (id.isEmpty()) {
        return;
    }
    for (const QPointer<SocleComptaEcritureTile>& tile : tiles_) {
        if (tile && tile->ecriture().id == id) {
            QPushButton* button = tile->contrePasserButton();
            if (button && button->isEnabled() && button->isVisibleTo(this)) {
                button->setFocus(Qt::OtherFocusReason);
            } else {
                tile->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
    // The entry is not in the new list, after a change of page or filter for instance. Dropping
    // the focus avoids the jump to the next control described above.
    focus->clearFocus();
}

// The texts in these blocks are samples and come from no entry. The fixed height makes the
// placeholder 4 x 76 = 304 pixels tall plus three gaps, whatever the font.
QWidget* JournauxEcrituresPage::buildSkeleton() {
    auto* blocks = new QWidget;
    auto* column = new QVBoxLayout(blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    for (int i = 0; i < 4; ++i) {
        auto* block = new QWidget(blocks);
        block->setObjectName(u"ecritureSkeletonBlock"_s);
        block->setAttribute(Qt::WA_StyledBackground);
        block->setFixedHeight(76);
        auto* inside = new QVBoxLayout(block);
        inside->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        inside->addWidget(new QLabel(u"01/03/2025   VT-0001"_s, block));
        inside->addWidget(new QLabel(u"Ventes du jour — caisse"_s, block));
        column->addWidget(block);
    }
    auto* skeleton = new SkeletonView(blocks);
    skeleton->setObjectName(u"ecrituresSkeleton"_s);
    return skeleton;
}

QWidget* JournauxEcrituresPage::buildEntries(const JournalEcrituresPage& page) {
    // Only the pointers go: the old cards stay on screen, owned by the old list, until setEntries
    // has put the new one in place.
    tiles_.clear();
    // Created under the slot from the start, the new widgets belong to the page and its style
    // sheet at once instead of being top-level for a moment.
    QWidget* parent = entriesHost_ ? entriesHost_->parentWidget() : nullptr;
    if (page.ecritures.isEmpty()) {
        return new EmptyStateWidget(KitIcon::receipt, u"Aucune écriture"_s,
                                    u"Aucune écriture dans ce journal sur la période choisie."_s, parent);
    }
    const AppColors& c = colors(this);
    auto* area = new QWidget(parent);
    area->setObjectName(u"ecrituresListe"_s);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    column->addWidget(buildTotaux(page));

    // The years and the general block are worked out once, since they are the same for every entry
    // of the page.
    const QList<ExerciceComptable> exercices = exercices_.value_or(QList<ExerciceComptable>());
    const std::optional<QString> bloque = blocage();
    // The two ids are copied into the actions below: a reversal confirmed later then refreshes the
    // journal its entry came from, even if the user has moved to another.
    const QString restoId = restoId_.value_or(QString());
    const QString journalId = journalAffiche();
    for (const EcritureJournal& ecriture : page.ecritures) {
        // A card gets either an action or a reason why there is none, never both: with a reason,
        // the action stays an empty function.
        const std::optional<QString> raison = raisonNonContrePassable(ecriture, exercices, bloque);
        SocleComptaEcritureTile::Action action;
        if (!raison) {
            // The entry is captured by value, because page_, which holds the original, can be
            // replaced while the card or the reason dialog is still there.
            action = [this, restoId, journalId, ecriture] { contrePasser(restoId, journalId, ecriture); };
        }
        // enCours_ is compared for each card, so that a list rebuilt while a reversal is being
        // sent still marks the right one.
        auto* tile = new SocleComptaEcritureTile(ecriture, std::move(action), raison,
                                                 enCours_ && *enCours_ == ecriture.id, area);
        // Only a choice the user made is applied again; an entry with no record keeps the card's
        // own default. The connection below records the choices, which is how they outlast the
        // cards.
        if (const auto choix = ouvertures_.constFind(ecriture.id); choix != ouvertures_.constEnd()) {
            tile->setOpenChoice(*choix);
        }
        connect(tile, &SocleComptaEcritureTile::openChosen, this,
                [this, id = ecriture.id](bool open) { ouvertures_.insert(id, open); });
        tiles_.append(tile);
        column->addWidget(tile);
    }
    column->addWidget(journauxTexte(
        u"Les montants sont ceux enregistrés dans chaque compte : hors taxe sur les comptes de charges et de "
        u"produits (classes 6 et 7), toutes taxes comprises sur les comptes de tiers et de trésorerie "
        u"(classes 4 "
        u"et 5), et le montant de la taxe sur les comptes de TVA (445…)."_s,
        textStyles(this).bodySmall.withColor(c.textSecondary), area, true));

    auto* pager = new PaginationBar(area);
    // A page that reports a limit of 0 or less falls back to kPageSize for the display.
    pager->setPosition(page.offset, page.ecritures.size(), page.totalCount,
                       page.limit > 0 ? page.limit : kPageSize);
    connect(pager, &PaginationBar::previousRequested, this, [this] {
        // The offset never goes below zero: with pages of 50, going back from 100 gives 50, and
        // from 30 gives 0, not -20.
        offset_ = std::max(0, offset_ - kPageSize);
        watchEcritures();
    });
    connect(pager, &PaginationBar::nextRequested, this, [this] {
        offset_ += kPageSize;
        watchEcritures();
    });
    column->addWidget(pager);
    return area;
}

QWidget* JournauxEcrituresPage::buildTotaux(const JournalEcrituresPage& page) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const int n = page.nbDesequilibrees();
    // The sums cover the entries received, so the captions name the page when some are left out:
    // 50 of 120 is partial, and so is a last page of 20 out of 120, while 12 of 12 stands for the
    // whole period.
    const bool partielle = page.ecritures.size() < page.totalCount;
    auto* band = new QWidget;
    band->setObjectName(u"ecrituresTotaux"_s);
    band->setAttribute(Qt::WA_StyledBackground);
    // Set before the band is first drawn, so the alerte="true" rule of the style sheet applies
    // without a new polish. It depends only on the count of unbalanced entries.
    band->setProperty("alerte", n >= 1);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
    column->setSpacing(space::s10);

    auto* figures = new QWidget(band);
    auto* flow = new FlowLayout(figures, 24, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    // Adds one caption with its value to the flow. The name goes to the value's label, so that it
    // can be found apart from the caption.
    const auto addFigure = [&](const QString& caption, const QString& value, const QString& name) {
        auto* figure = new QWidget(figures);
        auto* inside = new QVBoxLayout(figure);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(space::s2);
        inside->addWidget(
            journauxTexte(caption, t.labelSmall.weight(600).withColor(c.textSecondary), figure));
        auto* valueLabel = journauxTexte(value, t.titleLarge.weight(700).withColor(c.textPrimary), figure);
        valueLabel->setObjectName(name);
        inside->addWidget(valueLabel);
        flow->addWidget(figure);
    };
    // Amounts are compared as whole cents, 1234.56 being 123456, so the equality test below is
    // exact.
    const qint64 debit = montantEnCentimes(page.totalDebit);
    const qint64 credit = montantEnCentimes(page.totalCredit);
    addFigure(partielle ? u"TOTAL DÉBIT — PAGE AFFICHÉE"_s : u"TOTAL DÉBIT — PÉRIODE"_s,
              formatCentimesEuros(debit) + u" €"_s, u"totauxDebit"_s);
    addFigure(partielle ? u"TOTAL CRÉDIT — PAGE AFFICHÉE"_s : u"TOTAL CRÉDIT — PÉRIODE"_s,
              formatCentimesEuros(credit) + u" €"_s, u"totauxCredit"_s);
    // This is the count for the whole period even when the two sums beside it cover one page; the
    // sentence added at the end for a partial page states both numbers.
    addFigure(u"ÉCRITURES"_s, QString::number(page.totalCount), u"totauxNombre"_s);
    column->addWidget(figures);

    QString phrase;
    AppTextStyle style = t.bodySmall.withColor(c.textSecondary);
    // The count of unbalanced entries matters before the sums: with one entry 10 too high in debit
    // and another 10 too high in credit, the totals agree and yet two entries are wrong. Equal
    // totals are good news only when n is 0.
    if (n == 0 && debit == credit) {
        phrase = u"Débit et crédit se répondent au centime."_s;
    } else if (n == 0) {
        phrase = u"Débit et crédit ne se répondent pas sur cet ensemble."_s;
        style = t.bodySmall.withColor(c.error);
    } else if (n == 1) {
        phrase = u"1 écriture de cette page est déséquilibrée : débit et crédit ne se répondent pas."_s;
        style = t.bodySmall.weight(600).withColor(c.error);
    } else {
        phrase =
            u"%1 écritures de cette page sont déséquilibrées : débit et crédit ne se répondent pas."_s.arg(n);
        style = t.bodySmall.weight(600).withColor(c.error);
    }
    auto* phraseLabel = journauxTexte(phrase, style, band, true);
    phraseLabel->setObjectName(u"totauxPhrase"_s);
    column->addWidget(phraseLabel);
    if (partielle) {
        column->addWidget(
            journauxTexte(u"Ces totaux portent sur les %1 écritures affichées, pas sur les %2 de la "
                          u"période."_s.arg(page.ecritures.size())
                              .arg(page.totalCount),
                          t.bodySmall.withColor(c.textSecondary), band, true));
    }
    return band;
}

void JournauxEcrituresPage::refreshPeriodeLabel() {
    if (periode_) {
        // A phone gets the label in its mobile form, which is why the width watcher calls this
        // again.
        periode_->setFullText(libellePeriode(debut_, fin_, isMobile(this)));
    }
}

void JournauxEcrituresPage::choosePeriode() {
    launch(this, [this]() -> QCoro::Task<> {
        // The user can leave the page while the picker is open. This pointer turns null when the
        // page is destroyed, whereas the captured this would dangle.
        QPointer<JournauxEcrituresPage> self(this);
        auto picking = showDateRangePicker(this, QDateTime(debut_, QTime(0, 0)), QDateTime(fin_, QTime(0, 0)),
                                           ConventionJournee::civileMinuit);
        const std::optional<DateRangeSelection> chosen = co_await picking;
        // self is tested first, as no member may be touched once the page is gone. A picker closed
        // without a choice leaves the period and the current page of entries as they were.
        if (!self || !chosen) {
            co_return;
        }
        debut_ = chosen->start.date();
        fin_ = chosen->end.date();
        refreshPeriodeLabel();
        filtreChange();
    });
}

// Updates the cards in place, with no rebuild. Cards made later read enCours_ in buildEntries, so
// both ways agree. nullopt clears the mark everywhere.
void JournauxEcrituresPage::setEnCours(const std::optional<QString>& ecritureId) {
    enCours_ = ecritureId;
    for (const QPointer<SocleComptaEcritureTile>& tile : tiles_) {
        if (tile) {
            tile->setEnCours(ecritureId && tile->ecriture().id == *ecritureId);
        }
    }
}

void JournauxEcrituresPage::contrePasser(const QString& restoId, const QString& journalId,
                                         const EcritureJournal& ecriture) {
    // One reversal at a time on the page: other buttons do nothing while one is sent.
    if (enCours_) {
        return;
    }
    launch(this, [this, restoId, journalId, ecriture]() -> QCoro::Task<> {
        QPointer<JournauxEcrituresPage> self(this);
        // Worked out before the wait and kept for both the dialog and the final toast, so that
        // they name the entry in the same words.
        const QString identite = libelleIdentiteEcriture(ecriture);
        auto asking = demanderMotifContrePassation(this, identite, ecriture.libelle);
        const std::optional<QString> motif = co_await asking;
        // enCours_ is tested a second time because it is set only after the dialog is answered:
        // another reversal may have started in the meantime.
        if (!self || !motif || enCours_) {
            co_return;
        }
        setEnCours(ecriture.id);
        const Scope scope = scope_;
        try {
            // Sent once: a lost answer is reported as a failure, never posted again.
            auto sending = scope.read(socleComptaApiProvider)->contrePasser(ecriture.id, *motif);
            const ContrePassationResultat resultat = co_await sending;
            if (self) {
                Toast::success(this, u"Écriture contre-passée"_s,
                               u"L'écriture "_s + identite +
                                   u" est conservée et marquée contre-passée. L’écriture inverse "_s +
                                   resultat.newNumeroEcriture + u" a été ajoutée."_s);
                // The key joins the journal and establishment of the click with the filters in
                // force now. When it is the key on screen, the cards stay until the new answer
                // arrives, and the entry then shows as reversed. The fiscal years are read again
                // as well.
                scope.invalidate(ecrituresJournalProvider(cle(restoId, journalId)));
                scope.invalidate(exercicesComptablesProvider(restoId));
            }
        } catch (const AppException& error) {
            // Not the runner: a fault of ours is printed to the debug console only, never reported.
            if (self) {
                Toast::error(this, u"Contre-passation impossible"_s,
                             messageErreurContrePassation(error.code(), error.statusCode()));
            }
        } catch (const std::exception& error) {
            qDebug().noquote() << u"Contre-passation — erreur inattendue : "_s +
                                      QString::fromUtf8(error.what()) + u"\n"_s +
                                      QString::fromLatin1(typeid(error).name());
            if (self) {
                Toast::error(this, u"Contre-passation impossible"_s,
                             u"La contre-passation n'a pas abouti. Réessayez plus tard."_s);
            }
        }
        // Reached after a success and after either handler, so that a failure does not leave the
        // other reversal buttons idle.
        if (self) {
            setEnCours(std::nullopt);
        }
    });
}

// The closing of a fiscal year that is over: what it would do is read first and shown; only the
// user's confirmation sends it, once.
void JournauxEcrituresPage::cloturerExercice(const ExerciceComptable& exercice) {
    // One closing at a time; the mark is set before the coroutine starts, so a second click during
    // the first read is already ignored.
    if (clotureEnCours_ || !restoId_) {
        return;
    }
    // The year is taken in local time: in Paris, a start stored as 31 December 2024 at 23:00 UTC
    // is 1 January 2025, hence year 2025 and not 2024.
    const int annee = exercice.dateDebut.toLocalTime().date().year();
    clotureEnCours_ = annee;
    exercicesBand_->setEnCours(annee);
    launch(this, [this, annee, restoId = *restoId_]() -> QCoro::Task<> {
        QPointer<JournauxEcrituresPage> self(this);
        // This copy lives in the coroutine and does not depend on the page, so the fiscal years
        // can be invalidated after the send even if the user has left.
        const Scope scope = scope_;
        // A refusal of the closing (the books changed since, the year closed from elsewhere) is
        // told in the server's own words.
        const FailureText echec{.title = u"Clôture impossible"_s,
                                .codes = {{u"LIVRES_INCOMPLETS"_s, std::nullopt},
                                          {u"ECRITURES_DESEQUILIBREES"_s, std::nullopt},
                                          {u"EXERCICE_CLOTURE"_s, std::nullopt},
                                          {u"EXERCICE_EN_COURS"_s, std::nullopt},
                                          {u"EXERCICE_PRECEDENT_OUVERT"_s, std::nullopt}}};
        auto lecture =
            attemptAction(this, scope.read(socleComptaApiProvider)->lireCloture(restoId, annee), echec);
        const std::optional<ClotureExercice> bilan = co_await lecture;
        bool confirme = false;
        // If the read gave nothing, there is no summary to show: confirme stays false and no
        // closing is sent.
        if (self && bilan) {
            auto demande = demanderClotureExercice(this, *bilan);
            confirme = co_await demande;
        }
        if (self && confirme) {
            auto envoi =
                attemptAction(this, scope.read(socleComptaApiProvider)->cloturer(restoId, annee), echec);
            const std::optional<ClotureExercice> cloture = co_await envoi;
            if (self && cloture) {
                // The message names two years: closing 2024 announces that the opening balances of
                // 2025 are final.
                Toast::success(
                    this, u"Exercice %1 clôturé"_s.arg(annee),
                    u"Ses écritures ne changent plus, et les à-nouveaux de %1 sont définitifs."_s.arg(annee +
                                                                                                      1));
            }
            // Read again whatever the answer: the year's state and the opening it gives.
            scope.invalidate(exercicesComptablesProvider(restoId));
            // The key belongs to the page and so needs it alive, unlike the line above. It is read
            // now, so the entries refreshed are those followed at this moment and not those of the
            // click.
            if (self && cleSuivie_) {
                scope.invalidate(ecrituresJournalProvider(*cleSuivie_));
            }
        }
        if (self) {
            // Runs after a failed read, a cancelled dialog, a refusal or a success, so a new
            // closing can be asked for. The band is tested because a change of establishment
            // during the wait may have removed it.
            clotureEnCours_.reset();
            if (exercicesBand_) {
                exercicesBand_->setEnCours(std::nullopt);
            }
        }
    });
}

}  // namespace tavik::comptabilite
