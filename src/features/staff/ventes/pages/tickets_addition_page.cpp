/*
 * Lists the addition tickets of a period under their statistics and a search field, and downloads
 * a ticket's PDF on request. The statistics and the period redraw the figures, the list provider
 * redraws the table, and the search field writes to the filter. downloadingId_ links the table to
 * the download: while it is set, rows are drawn without a download action, and it is cleared when
 * the attempt ends. The download is a coroutine that can outlast the page, so a guarded pointer is
 * checked after the wait before the page is touched again.
 */
#include "features/staff/ventes/pages/tickets_addition_page.h"

#include "features/staff/ventes/data/ventes_api.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/widgets/sales_detail_page.h"
#include "features/staff/ventes/widgets/sales_page_parts.h"
#include "features/staff/ventes/widgets/sales_period_selector.h"
#include "features/staff/ventes/widgets/sales_rows.h"
#include "features/staff/ventes/widgets/tickets_addition_stats_row.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/safe_file_name.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::ventes {

namespace {

// Feeds the placeholder rows with text in each field set here, so that the skeleton has something
// to outline.
TicketAdditionListItem sampleTicketAddition() {
    TicketAdditionListItem item;
    item.id = QStringLiteral("skeleton-id");
    item.numeroTicketAddition = QStringLiteral("TA-00042");
    item.numeroCommande = QStringLiteral("CMD-00099");
    item.dateEdition = QStringLiteral("2026-01-02T22:30:00");
    item.tableNumero = QStringLiteral("5");
    item.totalTtc = 48.5;
    return item;
}

// Words the failures that attemptAction deals with. A file that downloads but cannot be saved
// comes back as an outcome instead, and runDownload has the text for it.
FailureText echecTelechargementTicket() {
    return {.title = QStringLiteral("Ticket"),
            .network = QStringLiteral("Connexion indisponible. Réessayez."),
            .forbidden = QStringLiteral("Vous n'avez pas les droits pour éditer ce ticket."),
            .notFound = QStringLiteral("Ce ticket n'existe plus."),
            .other = QStringLiteral("Le téléchargement du ticket a échoué. Réessayez plus tard."),
            .faultLine = QStringLiteral("TicketsAdditionPage._onTelechargerPdf")};
}

// Downloads the ticket's PDF and asks where to save it; a page closed before the dialog stops there,
// as if the dialog had been cancelled.
QCoro::Task<FileSaveOutcome> downloadAndSave(Scope scope, QString id, QString fallback,
                                             QPointer<QWidget> page) {
    // The parameters are taken by value because the coroutine goes on after the call that started
    // it has returned; references could dangle by then.
    const DownloadedDocument document =
        co_await scope.read(ventesApiProvider)->downloadTicketAdditionPdf(id, fallback);
    if (!page) {
        co_return FileSaveOutcome::cancelled;
    }
    // The bytes are handed over as base64 text. The file name is settled only now, because the
    // server's suggestion comes with the document.
    co_return co_await saveToDevice(scope, QString::fromLatin1(document.bytes.toBase64()),
                                    nomFichierTicketPdf(document.filename, fallback), page);
}

}  // namespace

// Makes sure that the name ends in an extension the system knows as PDF. The extension is added
// and not swapped: a name that comes out of safeBaseName as "ticket.txt" becomes "ticket.txt.pdf".
QString nomFichierTicketPdf(const QString& serverName, const QString& fallback) {
    QString name = safeBaseName(serverName, fallback);
    if (fileExtension(name) != u"pdf") {
        name += QStringLiteral(".pdf");
    }
    return name;
}

TicketsAdditionPage::TicketsAdditionPage(Scope scope, QWidget* parent) : SalesListPage(scope, parent) {
    setObjectName(QStringLiteral("ticketsAdditionPage"));
    column()->addWidget(
        new ListHeaderBar(QStringLiteral("Tickets addition"), {ticketsAdditionPeriodSelector(scope)}));

    // Figures, search field and list share one scrolling body, while the header stays in the
    // page's column above it.
    auto* body = new QWidget;
    auto* parts = new QVBoxLayout(body);
    parts->setContentsMargins(space::s24, space::s24, space::s24, 0);
    parts->setSpacing(space::s16);
    statsHolder_ = new QVBoxLayout;
    statsHolder_->setContentsMargins(0, 0, 0, 0);
    parts->addLayout(statsHolder_);
    // The search field's handlers keep this reference after the constructor ends, so the notifier
    // has to live as long as the field.
    auto& filter = scope.notifier(ticketsAdditionFilterProvider);
    // The field starts with the query already in the filter, so its text and the list agree from
    // the first display.
    search_ = new ListSearchField(
        QStringLiteral("Recherchez un numéro de ticket, une commande, une table..."),
        scope.read(ticketsAdditionFilterProvider).searchQuery, scope.read(clockProvider),
        [&filter](const QString& text) { filter.setQuery(text); }, [&filter] { filter.clear(); },
        {.maxLength = 100});
    parts->addWidget(search_);
    addListPlace(parts);
    parts->addSpacing(space::pageEndTall);
    parts->addStretch(1);
    column()->addWidget(salesScrollArea(body, QStringLiteral("salesScroll")), 1);

    scope.listen(
        ticketsAdditionStatsProvider, this, [this](const auto&) { showStats(); }, FireImmediately);
    // No immediate call is needed here: showStats reads the period as well, so the listener above
    // has already drawn it.
    scope.listen(ticketsAdditionDateRangeProvider, this, [this](const auto&) { showStats(); });
    scope.listen(
        ticketsAdditionListProvider, this,
        [this](const AsyncValue<TicketAdditionListResponse>& value) {
            // Stored and drawn before the page number is corrected below, as that correction may
            // change the filter and lead to another list value.
            value_ = value;
            show(value, false);
            // Only a data value has a total to correct the page number by; a loading or failed one
            // leaves the filter alone.
            if (value.isData()) {
                // Back onto the last page when this one is past the end.
                scope_.notifier(ticketsAdditionFilterProvider).recalerSurTotal(value.value().totalCount);
            }
        },
        FireImmediately);
}

void TicketsAdditionPage::render() {
    // The figures are drawn again too, because their row is given the mobile layout flag when it
    // is built.
    showStats();
    if (value_) {
        show(*value_, true);
    }
}

void TicketsAdditionPage::showStats() {
    const AsyncValue<std::optional<TicketAdditionStats>> stats = scope_.read(ticketsAdditionStatsProvider);
    std::optional<TicketAdditionStats> figures;
    // An error hides the figures even if an older value is still held. The row is then built with
    // an empty optional, as it is before the first answer.
    if (stats.hasValue() && !stats.error()) {
        figures = stats.value();
    }
    // takeAt removes the item from the layout but deletes neither it nor its widget, so both are
    // deleted here. Otherwise the old figures would stay on the page under the new ones.
    while (QLayoutItem* old = statsHolder_->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    statsHolder_->addWidget(
        new TicketsAdditionStatsRow(figures, scope_.read(ticketsAdditionDateRangeProvider), mobile()));
}

void TicketsAdditionPage::show(const AsyncValue<TicketAdditionListResponse>& value, bool relayout) {
    auto& filter = scope_.notifier(ticketsAdditionFilterProvider);
    const bool isMobile = mobile();
    switch (listViewKind(value, relayout, OnNewChoice::keepShown)) {
        case ListViewKind::keep:
            return;
        case ListViewKind::loading: {
            auto* table = new SalesTable(ticketAdditionColumns(), isMobile);
            for (int i = 0; i < 8; ++i) {
                // Placeholder rows get no spinner and an empty download action.
                table->addRow(ticketAdditionRow(sampleTicketAddition(), isMobile, false, {}));
            }
            showListView(new SkeletonView(table), false);
            return;
        }
        case ListViewKind::error:
            showListView(new ListErrorView(listErrorMessage(value.error()), [scope = scope_] {
                scope.invalidate(ticketsAdditionListProvider);
            }));
            return;
        case ListViewKind::data:
            break;
    }
    const TicketAdditionListResponse& page = value.value();
    const auto previous = [&filter] { filter.pagePrecedente(); };
    const auto next = [&filter, total = page.totalCount] { filter.pageSuivante(total); };
    // The offset is tested and not the total. At offset 50 with a total fallen to 0 this view
    // still comes up, and the second text fits that case; at offset 0 the next test takes over.
    if (page.items.isEmpty() && page.offset > 0) {
        showListView(buildPageVide(
            page.offset, page.totalCount,
            {QStringLiteral("Les %1 tickets tiennent sur les pages précédentes.").arg(page.totalCount),
             QStringLiteral("Il n'y a plus aucun ticket à afficher.")},
            [&filter] { filter.revenirPremierePage(); }, previous, next));
        return;
    }
    // A query of blanks only does not count as a search, so it gets the text about the period.
    if (page.items.isEmpty()) {
        showListView(
            buildListEmptyState(!scope_.read(ticketsAdditionFilterProvider).searchQuery.trimmed().isEmpty(),
                                KitIcon::receipt, QStringLiteral("Aucun ticket d'addition"),
                                QStringLiteral("Aucun ticket d'addition sur cette période."),
                                QStringLiteral("Aucun ticket ne correspond à votre recherche.")));
        return;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    auto* table = new SalesTable(ticketAdditionColumns(), isMobile);
    for (const TicketAdditionListItem& item : page.items) {
        // While a download runs every button is disabled; only its row shows the spinner.
        std::function<void()> download;
        if (!downloadingId_) {
            // The item is copied into the action, which may run after the list value it came from
            // has been replaced.
            download = [this, item] { onTelechargerPdf(item); };
        }
        // An empty downloadingId_ is equal to no id, so no row shows the spinner when nothing is
        // running.
        table->addRow(ticketAdditionRow(item, isMobile, downloadingId_ == item.id, download));
    }
    column->addWidget(table);
    column->addWidget(
        buildListPaginationBar(page.offset, page.items.size(), page.totalCount, previous, next));
    showListView(list);
}

void TicketsAdditionPage::onTelechargerPdf(const TicketAdditionListItem& item) {
    // One download at a time: a click that arrives while another is running is dropped.
    if (downloadingId_) {
        return;
    }
    // Set before render, which reads it to disable the buttons and to place the spinner.
    downloadingId_ = item.id;
    render();
    launch(this, [this, item]() -> QCoro::Task<> { co_await runDownload(item); });
}

// item is taken by value so that its number is still there for the message after the wait.
QCoro::Task<> TicketsAdditionPage::runDownload(TicketAdditionListItem item) {
    // Taken before the wait, while the page surely exists; it turns null if the page is destroyed
    // meanwhile.
    QPointer<TicketsAdditionPage> alive(this);
    const Scope scope = scope_;
    // Ticket TA-00042 gives "ticket_TA-00042.pdf", used when the server's name is no use.
    const QString fallback = QStringLiteral("ticket_") + item.numeroTicketAddition + QStringLiteral(".pdf");
    auto download =
        attemptAction(this, downloadAndSave(scope, item.id, fallback, this), echecTelechargementTicket());
    const std::optional<FileSaveOutcome> outcome = co_await download;
    // Past this point members are used again, so a page destroyed during the wait must stop here.
    if (!alive) {
        co_return;
    }
    // A cancelled save shows no message. An empty outcome matches neither branch, as an empty
    // optional equals no value.
    if (outcome == FileSaveOutcome::saved) {
        Toast::success(this, QStringLiteral("Ticket enregistré"),
                       QStringLiteral("Ticket ") + item.numeroTicketAddition + QStringLiteral("."));
    } else if (outcome == FileSaveOutcome::failed) {
        Toast::error(this, QStringLiteral("Impossible d'enregistrer le ticket"),
                     QStringLiteral("Réessayez."));
    }
    // Reached after every outcome as long as the page exists, cancelled and empty ones included;
    // otherwise the buttons would stay disabled.
    downloadingId_.reset();
    render();
}

}  // namespace tavik::ventes
