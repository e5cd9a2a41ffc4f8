#include "features/staff/qr_codes/pages/qr_codes_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "features/staff/qr_codes/sheets/infos_qr_sheet.h"
#include "features/staff/qr_codes/sheets/pdf_export_sheet.h"
#include "features/staff/qr_codes/sheets/qr_table_map_sheets.h"
#include "features/staff/qr_codes/state/qr_codes_filter.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "features/staff/qr_codes/utils/qr_code_texts.h"
#include "features/staff/qr_codes/widgets/create_qr_code_modal.h"
#include "features/staff/qr_codes/widgets/qr_code_row.h"
#include "features/staff/qr_codes/widgets/qr_codes_stat_card.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>

#include <algorithm>
#include <array>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSkeletonRows = 6;

QString qrCodesPageSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return u"QFrame#qrStatCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }"
           u"QLabel#qrStateBadge { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 2px "
           u"8px; }"
           u"QFrame#qrRowDivider { background: %4; border: none; }"_s.arg(
               sheetColor(c.card), sheetColor(c.border), sheetColor(c.neutralFill), sheetColor(c.divider));
}

QFrame* qrRowDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(u"qrRowDivider"_s);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

QrCodesPage::QrCodesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"qrCodesPage"_s);
    // A tap outside a control takes the focus away from the search field.
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(qrCodesPageSheet(this));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"QR Codes"_s, this);
    auto* map = new IconButton(KitIcon::qrCode, u"Tables sans QR code"_s, header, 40);
    map->setObjectName(u"qrCodesMapSansQr"_s);
    connect(map, &QToolButton::clicked, this, [this] { openUnassignMap(); });
    header->addAction(map);
    auto* plus = new IconButton(KitIcon::plus, u"Créer des QR codes"_s, header, 40);
    plus->setObjectName(u"qrCodesAdd"_s);
    connect(plus, &QToolButton::clicked, this, [this] { openCreation(); });
    header->addAction(plus);
    column->addWidget(header);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"qrCodesScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(space::s16, space::s16, space::s16, 0);
    body->setSpacing(space::s16);

    auto* stats = new QWidget(content);
    auto* flow = new FlowLayout(stats, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    // The codes of the other states have cards of their own, shown while they hold some, so that
    // the cards add up to the total.
    for (const QString& label : {u"TOTAL QR CODES"_s, u"NON LIÉS"_s, u"ASSIGNÉS"_s, u"PERDUS"_s,
                                 u"REMPLACÉS"_s, u"ARCHIVÉS"_s, u"REDIRECTION TEMPORAIRE"_s}) {
        auto* card = new QrCodesStatCard(label, u"0"_s, stats);
        card->setVisible(statCards_.size() < 3);
        statCards_.append(card);
        flow->addWidget(card);
    }
    body->addWidget(stats);

    auto* searchRow = new QWidget(content);
    auto* searchFlow = new FlowLayout(searchRow, 12, 12);
    searchFlow->setContentsMargins(0, 0, 0, 0);
    search_ = new ListSearchField(
        u"Recherchez un étage, un numéro..."_s, QString(), scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(qrCodesFilterProvider).setSearch(text); },
        [scope] { scope.notifier(qrCodesFilterProvider).setSearch(QString()); },
        {.maxLength = 100, .pause = std::chrono::milliseconds(150), .maxWidth = 600}, searchRow);
    search_->setObjectName(u"qrCodesSearch"_s);
    search_->setMinimumWidth(280);
    searchFlow->addWidget(search_);
    auto* print = new QPushButton(u"Imprimer la sélection"_s, searchRow);
    print->setObjectName(u"qrCodesPrint"_s);
    print->setIcon(kitIconForButton(KitIcon::printer, 18, colors(this).white, colors(this).textTertiary));
    TavikButtonStyles::standard().applyTo(print, ButtonKind::filled);
    connect(print, &QPushButton::clicked, this, [this] { openPrint(); });
    searchFlow->addWidget(print);
    body->addWidget(searchRow);

    auto* table = new QWidget(content);
    table->setObjectName(u"qrCodesTable"_s);
    tableColumn_ = new QVBoxLayout(table);
    tableColumn_->setContentsMargins(0, 0, 0, 0);
    tableColumn_->setSpacing(0);
    body->addWidget(table);
    body->addSpacing(space::pageEndShort);
    body->addStretch(1);

    compact_ = isMobile(this);
    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) {
        if (compact_ != isMobile(this)) {
            compact_ = isMobile(this);
            dropRows();
            rebuildTable();
        }
    });
    lastActions_ = scope_.read(qrCodesActionsProvider);
    scope_.listen(qrCodesActionsProvider, this,
                  [this](const QrCodesActionsState& next) { onActionsChanged(next); });
    scope_.listen(
        qrCodesStatsProvider, this, [this](const auto&) { showStats(); }, FireImmediately);
    scope_.listen(
        filteredQrCodesProvider, this, [this](const AsyncValue<QList<QrCode>>& value) { showCodes(value); },
        FireImmediately);
}

QStringList QrCodesPage::idsToPrint() const {
    if (!selected_.isEmpty()) {
        return selected_;
    }
    QStringList all;
    if (const auto& list = scope_.read(qrCodesListProvider).valueOrNull()) {
        for (const QrCode& code : *list) {
            all.append(code.id);
        }
    }
    return all;
}

void QrCodesPage::showStats() {
    const AsyncValue<std::optional<QrStats>> stats = scope_.read(qrCodesStatsProvider);
    QrStats shown;
    if (stats.isData() && stats.value()) {
        shown = *stats.value();
    }
    statCards_[0]->setValue(QString::number(shown.total));
    statCards_[1]->setValue(QString::number(shown.nbVirgin));
    statCards_[2]->setValue(QString::number(shown.nbAssigned));
    const std::array<qint64, 4> others{shown.nbLost, shown.nbReplaced, shown.nbArchived,
                                       shown.nbTempRedirect};
    for (std::size_t i = 0; i < others.size(); ++i) {
        statCards_[int(i) + 3]->setValue(QString::number(others[i]));
        statCards_[int(i) + 3]->setVisible(others[i] > 0);
    }
}

void QrCodesPage::showCodes(const AsyncValue<QList<QrCode>>& value) {
    shown_ = value;
    rebuildTable();
}

void QrCodesPage::rebuildTable() {
    const AsyncValue<QList<QrCode>>& value = shown_;
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        newStateHost();
        placeState(buildSkeleton());
    } else if (value.hasError() && !value.isLoading()) {
        const QString message = failureMessage(value.error(), {.fault = u"Une erreur est survenue."_s});
        auto* error = new RetryErrorState(
            message,
            [scope = scope_] {
                scope.invalidate(qrCodesListProvider);
                scope.invalidate(qrCodesStatsProvider);
            },
            newStateHost());
        error->setObjectName(u"qrCodesError"_s);
        placeState(error);
    } else if (value.hasValue() && value.valueOrNull()->isEmpty()) {
        const bool searching = !scope_.read(qrCodesFilterProvider).searchQuery.trimmed().isEmpty();
        QWidget* host = newStateHost();
        auto* empty = searching
                          ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                                 u"Aucun QR code ne correspond à votre recherche."_s, host)
                          : new EmptyStateWidget(KitIcon::qrCode, u"Aucun QR code"_s,
                                                 u"Créez votre premier QR code avec le bouton +."_s, host);
        empty->setObjectName(u"qrCodesEmpty"_s);
        placeState(empty);
    } else if (value.hasValue()) {
        dropStateHost();
        fillRows(*value.valueOrNull());
    }
}

void QrCodesPage::dropStateHost() {
    if (tableContent_) {
        tableContent_->hide();
        tableContent_->setParent(nullptr);
        tableContent_->deleteLater();
        tableContent_ = nullptr;
    }
}

// The host of the loading, error or empty state, in place of the one before. The rows stay
// built behind it, hidden, for the next codes.
QWidget* QrCodesPage::newStateHost() {
    dropStateHost();
    if (rowsHost_) {
        rowsHost_->hide();
    }
    tableContent_ = new QWidget(tableColumn_->parentWidget());
    auto* column = new QVBoxLayout(tableContent_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tableColumn_->addWidget(tableContent_);
    return tableContent_;
}

void QrCodesPage::placeState(QWidget* state) {
    tableContent_->layout()->addWidget(state);
}

void QrCodesPage::dropRows() {
    if (!rowsHost_) {
        return;
    }
    rowsHost_->hide();
    rowsHost_->setParent(nullptr);
    rowsHost_->deleteLater();
    rowsHost_ = nullptr;
    rowsColumn_ = nullptr;
    header_ = nullptr;
    rows_.clear();
}

// Shows the codes in their order: a row whose code did not change is kept (shown again if a
// search had hidden it), a changed code gets a new row, and the rows of codes left out are
// hidden; those of codes no longer loaded go.
void QrCodesPage::fillRows(const QList<QrCode>& codes) {
    if (!rowsHost_) {
        rowsHost_ = new QWidget(tableColumn_->parentWidget());
        rowsColumn_ = new QVBoxLayout(rowsHost_);
        rowsColumn_->setContentsMargins(0, 0, 0, 0);
        rowsColumn_->setSpacing(0);
        header_ = new QrCodesTableHeader(
            compact_, [this](bool on) { selectAllShown(on); }, rowsHost_);
        rowsColumn_->addWidget(header_);
        rowsColumn_->addWidget(qrRowDivider(rowsHost_));
        tableColumn_->addWidget(rowsHost_);
    }
    QSet<QString> loaded;
    if (const auto& all = scope_.read(qrCodesListProvider).valueOrNull()) {
        for (const QrCode& code : *all) {
            loaded.insert(code.id);
        }
    }
    QHash<QString, const QrCode*> shownCodes;
    shownCodes.reserve(codes.size());
    for (const QrCode& code : codes) {
        shownCodes.insert(code.id, &code);
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        const QrCode* now = shownCodes.value(it.key());
        const bool stale = now ? !(*now == it->row->code()) : !loaded.contains(it.key());
        if (stale) {
            for (QWidget* part : {static_cast<QWidget*>(it->row), static_cast<QWidget*>(it->divider)}) {
                rowsColumn_->removeWidget(part);
                part->hide();
                part->deleteLater();
            }
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    QList<QWidget*> order;
    order.reserve(codes.size() * 2);
    for (const QrCode& code : codes) {
        auto found = rows_.find(code.id);
        if (found == rows_.end()) {
            const QString id = code.id;
            QrCodeRow::Actions actions{
                .selectionChanged = [this, id](bool on) { setSelected(id, on); },
                .tapped = [this, code] { openDetail(code); },
                .assign = [this, id] { assign(id); },
                .unassign = [this,
                             id] { launch(this, scope_.notifier(qrCodesActionsProvider).unassign({id})); },
            };
            ShownRow made;
            made.row = new QrCodeRow(code, selected_.contains(id), compact_, std::move(actions), rowsHost_);
            made.divider = qrRowDivider(rowsHost_);
            found = rows_.insert(id, made);
        } else {
            found->row->setSelected(selected_.contains(code.id));
        }
        order.append(found->row);
        order.append(found->divider);
    }
    // A search only leaves rows out, so the shown rows keep their order in the layout and
    // nothing moves; a new order (or a new row) puts each at its place, the hidden ones after.
    constexpr int kFirstRow = 2;
    const QSet<QWidget*> shownParts(order.begin(), order.end());
    QList<QWidget*> laidOut;
    laidOut.reserve(order.size());
    for (int i = kFirstRow; i < rowsColumn_->count(); ++i) {
        if (QWidget* part = rowsColumn_->itemAt(i)->widget(); shownParts.contains(part)) {
            laidOut.append(part);
        }
    }
    bool changes = laidOut != order;
    for (const ShownRow& entry : std::as_const(rows_)) {
        changes = changes || entry.row->isHidden() == shownCodes.contains(entry.row->code().id);
    }
    // A row shown in a shown table lays out at once every layout above it, and hiding the table
    // meanwhile would walk each of its widgets (twice: hidden, then shown). The table's layout is
    // switched off while the rows change instead, then lays them out once. The focus a row held
    // goes back to it when it still shows.
    const QPointer<QWidget> focused =
        rowsHost_->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    if (changes) {
        rowsColumn_->setEnabled(false);
    }
    if (laidOut != order) {
        for (qsizetype k = 0; k < order.size(); ++k) {
            const int place = kFirstRow + int(k);
            if (rowsColumn_->itemAt(place) && rowsColumn_->itemAt(place)->widget() == order[k]) {
                continue;
            }
            rowsColumn_->removeWidget(order[k]);
            rowsColumn_->insertWidget(place, order[k]);
        }
    }
    for (const ShownRow& entry : std::as_const(rows_)) {
        const bool show = shownCodes.contains(entry.row->code().id);
        entry.row->setVisible(show);
        entry.divider->setVisible(show);
    }
    refreshSelectAll();
    if (changes) {
        rowsColumn_->setEnabled(true);
        rowsColumn_->activate();
    }
    rowsHost_->show();
    if (focused && focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* QrCodesPage::buildSkeleton() {
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new QrCodesTableHeader(
        compact_, [](bool) {}, rows));
    const QrCode sample{.id = u"exemple"_s,
                        .token = u"TOKEN-EXEMPLE"_s,
                        .state = QrState::assigned,
                        .label = u"Étage 1 — Table exemple"_s};
    for (int i = 0; i < kSkeletonRows; ++i) {
        column->addWidget(qrRowDivider(rows));
        column->addWidget(new QrCodeRow(sample, false, compact_, {}, rows));
    }
    auto* skeleton = new SkeletonView(rows);
    skeleton->setObjectName(u"qrCodesSkeleton"_s);
    return skeleton;
}

void QrCodesPage::setSelected(const QString& id, bool selected) {
    selected_.removeAll(id);
    if (selected) {
        selected_.append(id);
    }
    refreshSelectAll();
}

void QrCodesPage::selectAllShown(bool selected) {
    selected_.clear();
    if (selected && shown_.valueOrNull()) {
        for (const QrCode& code : *shown_.valueOrNull()) {
            selected_.append(code.id);
        }
    }
    for (const ShownRow& entry : std::as_const(rows_)) {
        entry.row->setSelected(selected_.contains(entry.row->code().id));
    }
    refreshSelectAll();
}

void QrCodesPage::refreshSelectAll() {
    if (!header_) {
        return;
    }
    // Ticked when the selection is the shown rows: as many codes selected as rows shown, each of
    // them selected (one code selected elsewhere does not tick it over one other row shown).
    const QList<QrCode>* shown = shown_.valueOrNull() ? &*shown_.valueOrNull() : nullptr;
    const bool all = shown && !shown->isEmpty() && selected_.size() == shown->size() &&
                     std::all_of(shown->begin(), shown->end(),
                                 [&](const QrCode& code) { return selected_.contains(code.id); });
    header_->setChecked(all);
}

void QrCodesPage::onActionsChanged(const QrCodesActionsState& next) {
    const QrCodesActionsState previous = lastActions_;
    lastActions_ = next;
    if (next.isData() && next.value() && previous.isLoading()) {
        Toast::success(
            this, u"Enregistré"_s,
            *next.value() == QrMutationKind::assigned ? u"QR code assigné"_s : u"QR code désassigné"_s);
    } else if (next.hasError() && !next.isLoading()) {
        const QrMessage toast = qrActionFailureToast(next.error());
        Toast::error(this, toast.title, toast.detail);
    }
}

void QrCodesPage::assign(const QString& qrId) {
    launch(this, [this, qrId]() -> QCoro::Task<> {
        QPointer<QrCodesPage> self(this);
        auto picking = showTableMapForQrCodeSheet(this, scope_);
        const std::optional<QString> tableId = co_await picking;
        if (!self || !tableId) {
            co_return;
        }
        auto assigning = scope_.notifier(qrCodesActionsProvider).assign({qrId}, *tableId);
        co_await assigning;
    });
}

void QrCodesPage::openCreation() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<QrCodesPage> self(this);
        const Scope scope = scope_;
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        auto showing = showTavikModalAny(this, std::make_unique<CreateQrCodeModal>(scope), options);
        co_await showing;
        if (self) {
            scope.invalidate(qrCodesListProvider);
            scope.invalidate(qrCodesStatsProvider);
        }
    });
}

void QrCodesPage::openUnassignMap() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<QrCodesPage> self(this);
        const Scope scope = scope_;
        auto showing = showTableUnassignMapSheet(this, scope);
        co_await showing;
        if (self) {
            scope.invalidate(qrCodesListProvider);
            scope.invalidate(qrCodesStatsProvider);
        }
    });
}

void QrCodesPage::openPrint() {
    launch(this, showPdfExportSheet(this, scope_, idsToPrint()));
}

void QrCodesPage::openDetail(const QrCode& code) {
    launch(this, showInfosQrSheet(this, scope_, code));
}

}  // namespace tavik::qr_codes
