/*
 * Shows contact requests as a filtered, paged list, laid out as a table on desktop widths and as
 * cards on narrower ones. User choices of status, period or page end in setFilter(), which stores
 * the new filter and calls watch() to sync the controls and subscribe to the provider for that
 * filter. Answers arrive in show(), which puts a loading block, an error block or rows in the
 * result slot. The last rows are kept in shown_, so crossing the desktop breakpoint redraws them
 * without a new request. The widgets and the result slot must exist before the first watch().
 */
#include "features/admin/pages/admin_prospects_page.h"

#include "core/utils/business_day.h"
#include "features/admin/sheets/admin_prospect_detail_sheet.h"
#include "features/admin/state/admin_providers.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_in_view_scroll_bar.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_restos_views.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "features/admin/widgets/admin_status_displays.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kProspectsTableMinWidth = 1020;
constexpr int kProspectsColumnGap = space::item;

struct ProspectsColumn {
    QString header;
    int width;
};

// The order is a contract: prospectsTable() picks each cell's width by its position here, from 0
// for the date to 6 for the status chip. Inserting or moving a column means updating those indexes
// and the order in which the cells are added.
const QList<ProspectsColumn>& prospectsColumns() {
    static const QList<ProspectsColumn> columns{
        {u"REÇUE LE"_s, 110}, {u"ÉTABLISSEMENT"_s, 220}, {u"CONTACT"_s, 190}, {u"VILLE"_s, 130},
        {u"TYPE"_s, 120},     {u"TÉLÉPHONE"_s, 130},     {u"STATUT"_s, 120},
    };
    return columns;
}

// Converts to the machine's time zone before formatting, so the day can differ from the stored
// one: 23:30 UTC on 31/12 reads as 01/01 of the next year in a UTC+1 zone. An invalid date gives
// an empty string.
QString localDay(const QDateTime& instant) {
    return instant.toLocalTime().toString(u"dd/MM/yyyy"_s);
}

// Builds a header and one clickable line per lead inside a sideways scroll area. Header and lines
// are separate layouts, so they align only because they share the same column widths, side margins
// and gap; change these in both places.
QWidget* prospectsTable(const QList<AdminLeadRow>& leads,
                        const std::function<void(const AdminLeadRow&)>& onOpen, QWidget* parent) {
    auto* card = new AdminPanelCard(parent, 1);
    card->setObjectName(u"adminProspectsTable"_s);
    auto* scroll = framelessScrollArea(card);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* table = new QWidget(scroll);
    // Adds up the fixed part, the gaps between columns (six for seven columns) and then the column
    // widths. The widths alone come to 110 + 220 + 190 + 130 + 120 + 130 + 120 = 1020, so with the
    // 32 added here the sum already exceeds the 1020 minimum, and the columns decide the width.
    int columnsWidth = 32 + kProspectsColumnGap * int(prospectsColumns().size() - 1);
    for (const ProspectsColumn& col : prospectsColumns()) {
        columnsWidth += col.width;
    }
    // At least 1020, and never narrower than its columns: a narrower table scrolls sideways.
    table->setMinimumWidth(std::max(kProspectsTableMinWidth, columnsWidth));
    scroll->setWidget(table);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const AppColors& c = colors(parent);
    AppTextStyle headerStyle = textStyles(parent).bodySmall.weight(600).withColor(c.textSecondary);
    headerStyle.letterSpacing = 0.5;
    const AppTextStyle cell = textStyles(parent).bodyMedium.withColor(c.textPrimary);
    auto* header = new QWidget(table);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    headerRow->setSpacing(kProspectsColumnGap);
    for (const ProspectsColumn& col : prospectsColumns()) {
        auto* label = adminCellText(col.header, headerStyle, header);
        label->setFixedWidth(col.width);
        headerRow->addWidget(label);
    }
    // The stretch takes the surplus when the table is wider than its columns. Each line ends with
    // one too; without both, the extra space would be spread differently and cells would drift
    // from their headers.
    headerRow->addStretch(1);
    column->addWidget(header);
    for (const AdminLeadRow& lead : leads) {
        column->addWidget(adminTableDivider(table));
        // The click handler holds its own copies of the callback and the lead, because both
        // parameters are references that may be gone by the time someone clicks.
        auto* line = new TapArea([onOpen, lead] { onOpen(lead); }, table);
        line->setObjectName(u"adminProspectRow"_s);
        line->setAccessibleName(lead.establishmentName);
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
        cells->setSpacing(kProspectsColumnGap);
        // Gives a cell the width of the column at that index and appends it to the line. The index
        // sets only the width; the position comes from the order of the calls, so the two must
        // agree.
        const auto fixed = [&](QWidget* w, int index) {
            w->setFixedWidth(prospectsColumns().at(index).width);
            cells->addWidget(w);
        };
        fixed(adminCellText(localDay(lead.createdAt), cell, line), 0);
        fixed(adminCellText(lead.establishmentName, cell.weight(600), line), 1);
        auto* contact = new QWidget(line);
        auto* contactColumn = new QVBoxLayout(contact);
        contactColumn->setContentsMargins(0, 0, 0, 0);
        contactColumn->setSpacing(space::s2);
        contactColumn->addWidget(
            adminCellText(lead.firstName + u' ' + lead.lastName, cell.weight(600), contact));
        AppTextStyle small = cell.withColor(c.textSecondary);
        small.size = 12;
        contactColumn->addWidget(adminCellText(lead.email, small, contact));
        fixed(contact, 2);
        fixed(adminCellText(lead.city, cell, line), 3);
        fixed(adminCellText(lead.establishmentType, cell, line), 4);
        fixed(adminCellText(lead.phone, cell, line), 5);
        const AdminStatusDisplay display = prospectStatutDisplay(parent, lead.status);
        auto* chipBox = new QWidget(line);
        auto* chipRow = new QHBoxLayout(chipBox);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->addWidget(new AdminStatusChip(display.label, display.color, chipBox));
        chipRow->addStretch(1);
        fixed(chipBox, 6);
        cells->addStretch(1);
        column->addWidget(line);
    }
    card->column()->addWidget(scroll);
    // Must come after the loop: the size hint then counts the header, the dividers and every line.
    // Taken earlier, it would leave out the lines not yet added. The height is not updated later,
    // which is enough because showRows() builds a new table each time.
    scroll->setFixedHeight(table->sizeHint().height());
    AdminInViewScrollBar::follow(scroll);
    return card;
}

// Narrow-width counterpart of prospectsTable(), with the same leads and the same callback. Each
// lead becomes a card with its name, contact and city, then chips, then label and value lines, so
// nothing depends on fixed column widths.
QWidget* prospectsCards(const QList<AdminLeadRow>& leads,
                        const std::function<void(const AdminLeadRow&)>& onOpen, QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(u"adminProspectsCards"_s);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    const AppColors& c = colors(parent);
    const AppTextStyle body = textStyles(parent).bodyMedium.withColor(c.textPrimary);
    for (const AdminLeadRow& lead : leads) {
        auto* card = new AdminPanelCard(list, 16);
        card->setObjectName(u"adminProspectCard"_s);
        auto* tap = new TapArea([onOpen, lead] { onOpen(lead); }, card);
        tap->setAccessibleName(lead.establishmentName);
        auto* inner = new QVBoxLayout(tap);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(space::s4);
        inner->addWidget(adminCellText(lead.establishmentName, body.weight(700), tap));
        inner->addWidget(adminCellText(lead.firstName + u' ' + lead.lastName + u" · "_s + lead.city,
                                       body.withColor(c.textSecondary), tap));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(space::s8);
        const AdminStatusDisplay display = prospectStatutDisplay(parent, lead.status);
        chips->addWidget(new AdminStatusChip(display.label, display.color, tap));
        chips->addWidget(new AdminStatusChip(lead.establishmentType, std::nullopt, tap));
        chips->addStretch(1);
        inner->addLayout(chips);
        const QList<std::pair<QString, QString>> lines{{u"Reçue le"_s, localDay(lead.createdAt)},
                                                       {u"Téléphone"_s, lead.phone},
                                                       {u"E-mail"_s, lead.email}};
        // The label keeps its natural width and the value takes the rest, aligned right, so the
        // values of a card share one right edge.
        for (const auto& [label, value] : lines) {
            auto* line = new QHBoxLayout;
            line->setContentsMargins(0, space::s2, 0, space::s2);
            line->setSpacing(space::s12);
            line->addWidget(adminCellText(label, body.withColor(c.textSecondary), tap), 0);
            auto* shown = adminCellText(value, body.weight(600), tap);
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(shown, 1);
            inner->addLayout(line);
        }
        card->column()->addWidget(tap);
        column->addWidget(card);
    }
    return list;
}

}  // namespace

// Order matters here. adminScrollBody() sets body, which the filter card needs as parent, and the
// controls and result slot are ready before watch(), which writes to the controls and may deliver
// a first state to show() straight away.
AdminProspectsPage::AdminProspectsPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminProspectsPage"_s);
    const AppColors& c = colors(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Prospects"_s, nullptr, this));
    QWidget* body = nullptr;
    QVBoxLayout* column = adminScrollBody(this, layout, body);

    filtersCard_ = new AdminPanelCard(body, 16);
    statut_ = new KitDropDown(filtersCard_);
    statut_->setObjectName(u"adminProspectsStatut"_s);
    statut_->setAccessibleName(u"Statut"_s);
    // The invalid QVariant marks "no status": the handler below turns it into an empty optional.
    // The order of the three items must match the indexes 0, 1 and 2 that watch() selects.
    statut_->addItem(u"Toutes les demandes"_s, QVariant());
    statut_->addItem(u"À traiter"_s, u"NEW"_s);
    statut_->addItem(u"Traitées"_s, u"HANDLED"_s);
    statut_->setMinimumHeight(40);
    connect(statut_, &KitDropDown::activated, this, [this](int index) {
        const QVariant value = statut_->itemData(index);
        setFilter(
            filter_.withStatut(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt));
    });
    periode_ = new TapArea([this] { choisirPeriode(); }, filtersCard_);
    periode_->setObjectName(u"adminProspectsPeriode"_s);
    periode_->setAccessibleName(u"Période"_s);
    periode_->setMinimumHeight(40);
    auto* periodeRow = new QHBoxLayout(periode_);
    periodeRow->setContentsMargins(space::s12, space::s6, space::s12, space::s6);
    periodeRow->setSpacing(space::s8);
    auto* calendar = new QLabel(periode_);
    calendar->setPixmap(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
    periodeRow->addWidget(calendar);
    auto* periodeText = new ElidedLabel(u"Toute la période"_s, 1, periode_);
    periodeText->setObjectName(u"adminProspectsPeriodeText"_s);
    periodeText_ = periodeText;
    periodeRow->addWidget(periodeText, 1);
    auto* arrow = new QLabel(periode_);
    arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 18, c.textSecondary));
    periodeRow->addWidget(arrow);
    effacer_ = new QPushButton(u"Effacer les filtres"_s, filtersCard_);
    effacer_->setObjectName(u"adminProspectsEffacer"_s);
    TavikButtonStyles::small().applyTo(effacer_, ButtonKind::text);
    // A default filter replaces the whole value, so status, period and page position are all reset
    // at once.
    connect(effacer_, &QPushButton::clicked, this, [this] { setFilter(AdminLeadsFilter{}); });
    column->addWidget(filtersCard_);
    column->addSpacing(space::s18);
    result_.place(this, column);
    placeFilters();
    watch();
}

// Moves the same three controls between one row and a stack, so their selection and text survive
// the change. Called on every resize, it returns at once while the layout mode stays the same.
void AdminProspectsPage::placeFilters() {
    const bool desktop = isDesktop(this);
    if (filtersDesktop_ == desktop) {
        return;
    }
    filtersDesktop_ = desktop;
    // The cast relies on the constructor, which stores an AdminPanelCard in filtersCard_.
    QVBoxLayout* card = static_cast<AdminPanelCard*>(filtersCard_)->column();
    while (QLayoutItem* item = card->takeAt(0)) {
        // Deletes only the layout items, including the nested desktop row. The controls are
        // children of the card, not of the layout, so they stay alive and can be added again
        // below.
        delete item;
    }
    if (desktop) {
        auto* row = new QHBoxLayout;
        row->setSpacing(space::s12);
        row->addWidget(statut_, 2);
        row->addWidget(periode_, 3);
        row->addWidget(effacer_, 0);
        card->addLayout(row);
    } else {
        card->setSpacing(space::s12);
        card->addWidget(statut_);
        card->addWidget(periode_);
        card->addWidget(effacer_, 0, Qt::AlignRight);
    }
}

// Common entry point for filter changes. An equal filter is dropped, so repeating a choice does
// not blank the list or subscribe again. The filter is stored first because watch() reads filter_.
void AdminProspectsPage::setFilter(AdminLeadsFilter filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = std::move(filter);
    watch();
}

// Brings the controls in line with filter_, then listens to the provider for that filter. The
// period text needs both dates; with one missing it falls back to the whole period.
void AdminProspectsPage::watch() {
    statut_->setCurrentIndex(!filter_.statut                 ? 0
                             : *filter_.statut == u"NEW"     ? 1
                             : *filter_.statut == u"HANDLED" ? 2
                                                             : 0);
    periodeText_->setText(filter_.dateFrom && filter_.dateTo
                              ? u"Du "_s + filter_.dateFrom->toString(u"dd/MM/yyyy"_s) + u" au "_s +
                                    filter_.dateTo->toString(u"dd/MM/yyyy"_s)
                              : u"Toute la période"_s);
    effacer_->setEnabled(filter_.hasActiveFilters());
    // Forgets the previous filter's rows, otherwise a resize during loading would draw them over
    // the loading block. It has to precede listen(), since an immediate answer can fill shown_
    // again.
    shown_.reset();
    subscription_ = scope_.listen(
        adminLeadsProvider(filter_), [this](const AsyncValue<AdminLeadListResponse>& value) { show(value); },
        FireImmediately);
}

void AdminProspectsPage::show(const AsyncValue<AdminLeadListResponse>& value) {
    // A reload of the same filter keeps what shows until it answers.
    if (value.isLoading() && (value.hasValue() || value.hasError())) {
        return;
    }
    if (value.isLoading()) {
        result_.replace(new AdminLoadingBlock);
    } else if (value.hasError()) {
        // With no rows remembered, a later resize leaves the error block in place. The retry
        // action reads filter_ when clicked and invalidates the provider for that filter.
        shown_.reset();
        result_.replace(new AdminErrorBlock([this] { scope_.invalidate(adminLeadsProvider(filter_)); }));
    } else {
        showRows(value.value());
    }
}

// Also called by resizeEvent() to redraw known rows. Both the rows and the layout mode are
// recorded before the early return for an empty list, so that an empty result is not rebuilt on
// each resize.
void AdminProspectsPage::showRows(const AdminLeadListResponse& page) {
    shown_ = page;
    shownDesktop_ = isDesktop(this);
    if (page.items.isEmpty()) {
        result_.replace(adminEmptyResult(KitIcon::mail, u"Aucune demande"_s,
                                         filter_.hasActiveFilters()
                                             ? u"Aucune demande ne correspond aux filtres."_s
                                             : u"Aucune demande de contact pour le moment."_s));
        return;
    }
    QWidget* content = nullptr;
    QVBoxLayout* column = adminResultColumn(u"adminProspectsResult"_s, content);
    const auto onOpen = [this](const AdminLeadRow& lead) { open(lead); };
    column->addWidget(shownDesktop_ ? prospectsTable(page.items, onOpen, content)
                                    : prospectsCards(page.items, onOpen, content));
    column->addWidget(new AdminPaginationFooter(
        filter_.offset, filter_.limit, page.totalCount,
        [this] { setFilter(filter_.withOffset(std::max(0, filter_.offset - filter_.limit))); },
        [this] { setFilter(filter_.withOffset(filter_.offset + filter_.limit)); }, content));
    result_.replace(content);
}

// The lambda captures nothing and takes its data as parameters, which are copied into the
// coroutine and outlive the suspension; captures would live in the temporary lambda object.
void AdminProspectsPage::choisirPeriode() {
    launch(this,
           [](QPointer<AdminProspectsPage> page, std::optional<QDateTime> from,
              std::optional<QDateTime> to) -> QCoro::Task<> {
               auto picking = showDateRangePicker(page, from, to, ConventionJournee::civileMinuit);
               const std::optional<DateRangeSelection> range = co_await picking;
               // Stops when the picker gave no range, leaving the filter as it was, or when the
               // page was destroyed during the wait, which the QPointer reveals. The period is
               // then applied to the filter current at that moment, not to the one seen at
               // opening.
               if (!range || !page) {
                   co_return;
               }
               page->setFilter(page->filter_.withPeriod(range->start, range->end));
           }(QPointer<AdminProspectsPage>(this), filter_.dateFrom, filter_.dateTo));
}

// The mobile flag is read once, when the sheet is created.
void AdminProspectsPage::open(const AdminLeadRow& lead) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    launch(this,
           showTavikModalAny(this, std::make_unique<AdminProspectDetailSheet>(scope_, lead, isMobile(this)),
                             options));
}

void AdminProspectsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFilters();
    if (shown_ && isDesktop(this) != shownDesktop_) {
        // showRows() assigns its argument to shown_, so it gets a separate copy rather than a
        // reference into the very value it overwrites.
        const AdminLeadListResponse page = *shown_;
        showRows(page);
    }
}

}  // namespace tavik::admin
