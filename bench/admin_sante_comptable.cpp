// The accounting health page at 1280 × 800: built with 25 failed items whose payloads hold 40
// keys each, until its counters and first cards show, then a tap on the "En attente" tile until
// that status's cards show. Counters and pages answer at once, as when they are already read.
#include <benchmark/benchmark.h>

#include "features/admin/pages/admin_sante_comptable_page.h"
#include "features/admin/state/admin_outbox_providers.h"
#include "features/admin/widgets/admin_outbox_widgets.h"
#include "platform/state/state.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

using namespace tavik;
using namespace tavik::admin;
using namespace Qt::StringLiterals;

// Makes the page from the filter itself. The status and offset go into the ids (e-FAILED0,
// e-FAILED1), so the entries of two statuses or two pages do not share an id. Without a status,
// ids carry ALL while the entries are shown as FAILED.
QList<AdminOutboxEntry> outboxBenchPage(const AdminOutboxFilter& filter) {
    QList<AdminOutboxEntry> entries;
    for (int i = 0; i < 25; ++i) {
        AdminOutboxEntry e;
        e.id = u"e-"_s + filter.statut.value_or(u"ALL"_s) + QString::number(filter.offset + i);
        e.sourceType = i % 2 ? u"ACHAT"_s : u"TICKET_ADDITION_DIRECTE"_s;
        e.sourceId = u"src-"_s + QString::number(i);
        e.idResto = u"resto-"_s + QString::number(i % 7);
        e.status = filter.statut.value_or(u"FAILED"_s);
        // Retries cycle from 0 to 5, so entries 5, 11, 17 and 23 have reached the maximum of 5 and
        // the others have not.
        e.retryCount = i % 6;
        e.maxRetries = 5;
        e.createdAt = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC).addSecs(i * 3600);
        // Entries 0, 5, 10, 15 and 20 have no restaurant name, which makes the cards lay out that
        // case too.
        e.restoNom = i % 5 ? std::optional<QString>(u"Restaurant "_s + QString::number(i % 7)) : std::nullopt;
        e.lastError = u"Le compte 607 n'existe pas dans le plan comptable de l'établissement."_s;
        Json payload = Json::object();
        for (int k = 0; k < 40; ++k) {
            const QString key = u"cle_"_s + QString::number(k);
            // Keys 0, 3, 6 up to 39 hold text, 14 of the 40, and the other 26 hold numbers, so
            // both kinds of value are present in each payload.
            payload.set(QStringView(key),
                        k % 3 ? Json(double(k) * 1.5) : Json(u"valeur "_s + QString::number(k)));
        }
        e.payload = std::move(payload);
        entries.append(std::move(e));
    }
    return entries;
}

// The list is generated on each read, so its making is part of the measured time, for the first
// status and for the tapped one. The last figure of the counters is the sum of the four before it:
// 60 + 2 + 400 + 25 = 487.
std::unique_ptr<ProviderContainer> outboxBenchContainer() {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        adminOutboxListProvider.overrideWith(
            [](Ref&, const AdminOutboxFilter& filter) -> QCoro::Task<QList<AdminOutboxEntry>> {
                co_return outboxBenchPage(filter);
            }),
        adminOutboxStatsProvider.overrideWith([](Ref&) -> QCoro::Task<AdminOutboxStats> {
            co_return AdminOutboxStats{60, 2, 400, 25, 487};
        }),
    });
}

// The list shown with its cards: they are built once it shows, as they come near the view.
QWidget* shownList(QWidget* page) {
    // Several lists can carry this name at once, so hidden ones are passed over. A visible list
    // without a visible card is not returned either, which makes the callers wait for the cards
    // and not just for their container.
    for (QWidget* w : page->findChildren<QWidget*>(u"adminOutboxList"_s)) {
        if (!w->isVisible()) {
            continue;
        }
        for (auto* card : w->findChildren<AdminOutboxEntryCard*>()) {
            if (card->isVisible()) {
                return w;
            }
        }
    }
    return nullptr;
}

// Without `before`, the first list shown ends the wait. With it, the wait goes on until another
// list is shown. The QPointer becomes null if the old list is deleted meanwhile, and then any
// shown list is a new one. After 100,000 passes it returns without reporting anything.
void waitForList(QWidget* page, const QPointer<QWidget>& before = {}) {
    for (int i = 0; i < 100000; ++i) {
        QCoreApplication::processEvents();
        QWidget* now = shownList(page);
        if (now && (before.isNull() || now != before.data())) {
            return;
        }
    }
}

AdminOutboxCounterTile* tileNamed(QWidget* page, const QString& label) {
    for (auto* tile : page->findChildren<AdminOutboxCounterTile*>()) {
        // Matches the start of the accessible name, so whatever follows the label in it does not
        // matter.
        if (tile->isVisible() && tile->accessibleName().startsWith(label)) {
            return tile;
        }
    }
    return nullptr;
}

// Clicks the centre of the widget, which must not be null. The release passes NoButton as its held
// buttons because Qt describes the state after the event, when the left button is already up.
void tap(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The container comes before the window so that it is destroyed last. The window is shared by the
// iterations, while the page is new in each.
void BM_AdminSanteComptableBuildThenTapATile(benchmark::State& state) {
    const std::unique_ptr<ProviderContainer> container = outboxBenchContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    window.show();
    for (auto _ : state) {
        auto* page = new AdminSanteComptablePage(container->scope(), &window);
        page->resize(window.size());
        page->show();
        waitForList(page);
        // Keeps the first status's list, so the second wait cannot be satisfied by the cards that
        // were already there before the tap.
        const QPointer<QWidget> before = shownList(page);
        tap(tileNamed(page, u"En attente"_s));
        waitForList(page, before);
        page->repaint();
        // Tearing the page down is not part of the measure. Pending deleteLater() calls are
        // delivered explicitly, so that widgets of past iterations do not pile up and slow the
        // next ones.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel("25 cards, payloads of 40 keys");
}
BENCHMARK(BM_AdminSanteComptableBuildThenTapATile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Applies to runs without a chosen platform, and has to precede QApplication, which reads the
    // variable.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
