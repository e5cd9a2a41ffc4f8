#include "features/admin/pages/admin_sante_comptable_page.h"

#include "features/admin/sheets/admin_outbox_entry_sheet.h"
#include "features/admin/state/admin_outbox_providers.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_outbox_widgets.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_section_title.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QHashFunctions>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

struct OutboxStatusChoice {
    QString label;
    std::optional<QString> statut;
};

const QList<OutboxStatusChoice>& outboxStatusChoices() {
    static const QList<OutboxStatusChoice> choices{{u"En échec"_s, u"FAILED"_s},
                                                   {u"En attente"_s, u"PENDING"_s},
                                                   {u"En cours"_s, u"IN_PROGRESS"_s},
                                                   {u"Générées"_s, u"DONE"_s},
                                                   {u"Toutes les écritures"_s, std::nullopt}};
    return choices;
}

// A card's height before it is built: a cause of one line, at a desktop width.
constexpr int kEntryCardEstimate = 210;

// What a card shows: a refill keeps the card of an item whose shown fields did not change.
size_t entryCardStamp(const AdminOutboxEntry& entry) {
    return qHashMulti(0, entry.sourceType, entry.restoNom.value_or(QString()), entry.restoNom.has_value(),
                      entry.status, entry.lastError.value_or(QString()), entry.lastError.has_value(),
                      entry.createdAt, entry.doneAt.value_or(QDateTime()), entry.retryCount,
                      entry.maxRetries);
}

}  // namespace

AdminSanteComptablePage::AdminSanteComptablePage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminSanteComptablePage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Santé comptable"_s, nullptr, this));
    QWidget* body = nullptr;
    QVBoxLayout* column = adminScrollBody(this, layout, body);
    countersArea_ = new QVBoxLayout;
    column->addLayout(countersArea_);
    column->addSpacing(space::s18);
    auto* filters = new AdminPanelCard(body, 16);
    auto* filtersRow = new QHBoxLayout;
    statut_ = new KitDropDown(filters);
    statut_->setObjectName(u"adminOutboxStatut"_s);
    statut_->setAccessibleName(u"Statut"_s);
    statut_->setMinimumHeight(40);
    for (const OutboxStatusChoice& choice : outboxStatusChoices()) {
        statut_->addItem(choice.label, choice.statut ? QVariant(*choice.statut) : QVariant());
    }
    connect(statut_, &KitDropDown::activated, this,
            [this](int index) { onStatutChanged(outboxStatusChoices().at(index).statut); });
    filtersRow->addWidget(statut_, 2);
    filtersRow->addStretch(3);
    filters->column()->addLayout(filtersRow);
    column->addWidget(filters);
    column->addSpacing(space::s18);
    listArea_ = new QVBoxLayout;
    column->addLayout(listArea_);
    column->addStretch(1);
    countersDesktop_ = isDesktop(this);
    scope_.listen(
        adminOutboxStatsProvider, this,
        [this](const AsyncValue<AdminOutboxStats>& value) { showStats(value); }, FireImmediately);
    scope_.listen(adminOutboxActionsProvider, this,
                  [this](const AdminOutboxActionsState&) { followActions(); });
    watchList();
}

void AdminSanteComptablePage::setArea(QVBoxLayout* area, QPointer<QWidget>& current, QWidget* content) {
    if (current) {
        current->hide();
        current->deleteLater();
    }
    // Built under the area's widget: a move there would style the whole subtree again.
    if (content->parentWidget() != area->parentWidget()) {
        content->setParent(area->parentWidget());
    }
    area->addWidget(content);
    current = content;
}

void AdminSanteComptablePage::onStatutChanged(std::optional<QString> statut) {
    const AdminOutboxFilter next = filter_.withStatut(std::move(statut));
    if (next == filter_) {
        return;
    }
    filter_ = next;
    watchList();
    // The tiles follow the filter in place.
    for (AdminOutboxCounterTile* tile : std::as_const(tiles_)) {
        tile->setSelected(filter_.statut == tile->statut());
    }
}

void AdminSanteComptablePage::goToPage(int offset) {
    filter_ = filter_.withOffset(std::max(0, offset));
    watchList();
}

void AdminSanteComptablePage::watchList() {
    for (int i = 0; i < outboxStatusChoices().size(); ++i) {
        if (outboxStatusChoices().at(i).statut == filter_.statut) {
            statut_->setCurrentIndex(i);
        }
    }
    entries_.reset();
    listSubscription_ = scope_.listen(
        adminOutboxListProvider(filter_),
        [this](const AsyncValue<QList<AdminOutboxEntry>>& value) { showList(value); }, FireImmediately);
}

void AdminSanteComptablePage::showStats(const AsyncValue<AdminOutboxStats>& value) {
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        return;
    }
    if (value.isLoading()) {
        stats_.reset();
        batch_ = nullptr;
        tiles_.clear();
        setArea(countersArea_, counters_, new AdminLoadingBlock);
    } else if (value.hasError()) {
        stats_.reset();
        batch_ = nullptr;
        tiles_.clear();
        setArea(countersArea_, counters_,
                new AdminErrorBlock([this] { scope_.invalidate(adminOutboxStatsProvider); }));
    } else {
        stats_ = value.value();
        showCounters();
    }
    // The footer's total follows the counters.
    if (entries_) {
        showEntries();
    }
}

void AdminSanteComptablePage::showCounters() {
    if (!stats_) {
        return;
    }
    const AdminOutboxStats& stats = *stats_;
    const AppColors& c = colors(this);
    countersDesktop_ = isDesktop(this);
    auto* card = new AdminPanelCard(countersArea_->parentWidget(), 16);
    card->setObjectName(u"adminOutboxCounters"_s);
    card->column()->setSpacing(space::s14);
    batch_ = new KitButton(u"Traiter le lot"_s, card);
    batch_->setObjectName(u"adminOutboxBatch"_s);
    TavikButtonStyles::standard().applyTo(batch_, ButtonKind::filled);
    batch_->setIcon(kitIconForButton(KitIcon::playCircle, 18, c.onPrimary, c.textTertiary));
    batch_->setSpinnerStyle(16, c.onPrimary);
    connect(batch_, &QPushButton::clicked, this, [this] { traiterLeLot(); });
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new AdminSectionTitle(u"Écritures comptables à générer"_s, card), 1);
    if (countersDesktop_) {
        titleRow->addWidget(batch_, 0, Qt::AlignVCenter);
    }
    card->column()->addLayout(titleRow);
    auto* sentence = new WrapLabel(
        stats.failed < 1
            ? u"Aucune écriture en échec. Les ventes, remboursements et achats produisent bien leur "
              "écriture."_s
            : u"%1 écriture(s) manquent : tant qu'elles ne sont pas générées, les journaux comptables "
              "sont incomplets."_s.arg(stats.failed),
        card);
    sentence->setObjectName(u"adminOutboxSentence"_s);
    sentence->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(stats.failed < 1 ? c.textTertiary : c.danger).applyTo(sentence);
    card->column()->addWidget(sentence);
    struct TileSpec {
        QString label;
        qint64 count;
        std::optional<QColor> color;
        QString statut;
    };
    const QList<TileSpec> tiles{{u"En échec"_s, stats.failed, c.danger, u"FAILED"_s},
                                {u"En attente"_s, stats.pending, c.warning, u"PENDING"_s},
                                {u"En cours"_s, stats.inProgress, std::nullopt, u"IN_PROGRESS"_s},
                                {u"Générées"_s, stats.done, c.success, u"DONE"_s}};
    QBoxLayout* tileLayout = countersDesktop_ ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                              : static_cast<QBoxLayout*>(new QVBoxLayout);
    tileLayout->setSpacing(countersDesktop_ ? space::s12 : space::s10);
    tiles_.clear();
    for (const TileSpec& tile : tiles) {
        auto* shown = new AdminOutboxCounterTile(
            tile.label, tile.count, tile.color, tile.statut, filter_.statut == tile.statut,
            [this, s = tile.statut] { onStatutChanged(s); }, card);
        tiles_.append(shown);
        tileLayout->addWidget(shown, 1);
    }
    card->column()->addLayout(tileLayout);
    if (!countersDesktop_) {
        card->column()->addSpacing(0);
        card->column()->addWidget(batch_);
    }
    setArea(countersArea_, counters_, card);
    followActions();
}

void AdminSanteComptablePage::showList(const AsyncValue<QList<AdminOutboxEntry>>& value) {
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        return;
    }
    if (value.isLoading()) {
        cards_ = nullptr;
        entries_.reset();
        setArea(listArea_, list_, new AdminLoadingBlock);
    } else if (value.hasError()) {
        cards_ = nullptr;
        entries_.reset();
        setArea(listArea_, list_,
                new AdminErrorBlock([this] { scope_.invalidate(adminOutboxListProvider(filter_)); }));
    } else {
        entries_ = value.value();
        showEntries();
    }
}

void AdminSanteComptablePage::showEntries() {
    const QList<AdminOutboxEntry>& entries = *entries_;
    QWidget* area = listArea_->parentWidget();
    if (entries.isEmpty()) {
        auto* empty = new QWidget(area);
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, space::s24, 0, space::s24);
        const bool failed = filter_.statut == u"FAILED"_s;
        column->addWidget(
            new EmptyStateWidget(failed ? KitIcon::verifiedSeal : KitIcon::inbox,
                                 failed ? u"Aucune écriture en échec"_s : u"Aucune écriture"_s,
                                 failed ? u"Toutes les opérations ont produit leur écriture comptable."_s
                                        : u"Rien à afficher pour ce filtre."_s,
                                 empty));
        cards_ = nullptr;
        setArea(listArea_, list_, empty);
        return;
    }
    const qint64 total =
        stats_ ? adminOutboxTotalFor(*stats_, filter_.statut) : qint64(filter_.offset) + entries.size();
    const auto footer = [this, total](QWidget* parent) {
        return new AdminPaginationFooter(
            filter_.offset, filter_.limit, total, [this] { goToPage(filter_.offset - filter_.limit); },
            [this] { goToPage(filter_.offset + filter_.limit); }, parent);
    };
    const bool refill = cards_ && list_ && footer_ && cards_->parentWidget() == list_.data();
    if (refill) {
        // A new answer for the page shown (a reload, the counters' total): the cards whose item
        // did not change stay, the footer follows.
        QWidget* next = footer(list_);
        delete list_->layout()->replaceWidget(footer_, next);
        footer_->hide();
        footer_->deleteLater();
        footer_ = next;
    } else {
        // A page's cards are built as they come near the view: each measures its texts, its cause
        // among them, at every width a layout asks.
        auto* content = new QWidget(area);
        content->setObjectName(u"adminOutboxList"_s);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s12);
        cards_ = new LazyColumn(content);
        cards_->setObjectName(u"adminOutboxCards"_s);
        cards_->setSpacing(space::s12);
        cards_->setRowHeights(nullptr, kEntryCardEstimate);
        column->addWidget(cards_);
        column->addSpacing(space::s4);
        footer_ = footer(content);
        column->addWidget(footer_);
        setArea(listArea_, list_, content);
    }
    QList<LazyColumn::Entry> rows;
    rows.reserve(entries.size());
    for (const AdminOutboxEntry& entry : entries) {
        rows.append({.key = entry.id,
                     .stamp = entryCardStamp(entry),
                     .build = [this, entry](QWidget* parent) -> QWidget* {
                         const QString id = entry.id;
                         auto* card = new AdminOutboxEntryCard(
                             entry, [this, id] { ouvrirDetail(id); },
                             [this, id] { launch(this, relancerEcriture(this, scope_, id)); }, parent);
                         const AdminOutboxActionsState actions = scope_.read(adminOutboxActionsProvider);
                         card->followActions(actions.isIdle(), actions.relanceEnCoursId == id);
                         return card;
                     }});
    }
    cards_->setEntries(std::move(rows));
    followActions();
}

void AdminSanteComptablePage::followActions() {
    const AdminOutboxActionsState actions = scope_.read(adminOutboxActionsProvider);
    if (batch_) {
        batch_->setBusy(actions.lotEnCours);
        batch_->setEnabled(actions.isIdle() && stats_ && stats_->pending != 0);
    }
    // The cards not built yet follow as they are built.
    for (int i = 0; cards_ && i < cards_->count(); ++i) {
        if (auto* card = qobject_cast<AdminOutboxEntryCard*>(cards_->rowAt(i))) {
            card->followActions(actions.isIdle(), actions.relanceEnCoursId == card->entryId());
        }
    }
}

void AdminSanteComptablePage::traiterLeLot() {
    launch(this, [](QPointer<AdminSanteComptablePage> page, Scope scope) -> QCoro::Task<> {
        ConfirmQuestion question;
        question.title = u"Reprendre les écritures en attente ?"_s;
        question.message =
            u"Tavik va retenter la génération de 25 écritures au plus, les plus anciennes d'abord. "
            "Celles qui échouent encore restent dans la file avec leur cause. Aucune écriture déjà "
            "générée n'est touchée."_s;
        question.confirmLabel = u"Traiter le lot"_s;
        auto asking = showConfirmDialog(page, question);
        const bool confirmed = co_await asking;
        if (!confirmed || !page) {
            co_return;
        }
        auto processing = scope.notifier(adminOutboxActionsProvider).traiterLeLot();
        const AdminOutboxLotResultat outcome = co_await processing;
        if (!page) {
            co_return;
        }
        if (outcome.erreur) {
            Toast::error(page, u"Traitement impossible"_s, *outcome.erreur);
            co_return;
        }
        const AdminOutboxBatchResult& r = *outcome.resultat;
        if (r.processed == 0) {
            Toast::info(page, u"Rien à reprendre"_s, u"Aucune écriture n'attendait d'être générée."_s);
        } else if (r.failed < 1) {
            Toast::success(page, u"%1 écriture(s) générée(s)"_s.arg(r.succeeded), u"La file est à jour."_s);
        } else {
            Toast::warning(page, u"%1 écriture(s) générée(s)"_s.arg(r.succeeded),
                           u"%1 ont encore échoué — leur cause est dans la liste."_s.arg(r.failed));
        }
    }(QPointer<AdminSanteComptablePage>(this), scope_));
}

void AdminSanteComptablePage::ouvrirDetail(const QString& id) {
    // The item as the page shows it now: a kept card may have been built from an earlier answer.
    if (!entries_) {
        return;
    }
    const auto it = std::find_if(entries_->cbegin(), entries_->cend(),
                                 [&id](const AdminOutboxEntry& entry) { return entry.id == id; });
    if (it == entries_->cend()) {
        return;
    }
    const AdminOutboxEntry& entry = *it;
    TavikModalOptions options;
    options.isScrollControlled = true;
    launch(this, showTavikModalAny(
                     this, std::make_unique<AdminOutboxEntrySheet>(scope_, entry, isMobile(this)), options));
}

void AdminSanteComptablePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (stats_ && isDesktop(this) != countersDesktop_) {
        showCounters();
    }
}

}  // namespace tavik::admin
