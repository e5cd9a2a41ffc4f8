// The professional customers of a busy establishment: the 200 accounts the list asks for. One
// keystroke in the list page's search filters and sorts them all and refills the list, building the
// cards that come into view; the filtering and sorting alone are measured beside it.

#include "features/staff/clients_pro/pages/clients_pro_page.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include "support/key_typing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::clients_pro;

namespace {

constexpr int kAccounts = 200;

QList<ClientPro> accounts() {
    static const QString kTrades[] = {QStringLiteral("Conseil"), QStringLiteral("Avocats"),
                                      QStringLiteral("Architectes"), QStringLiteral("Éditions"),
                                      QStringLiteral("Transports")};
    QList<ClientPro> out;
    for (int i = 0; i < kAccounts; ++i) {
        // Scrambled so that the sort has work to do; one account in ten blocked, one in twenty closed.
        const int n = (i * 7919) % kAccounts;
        ClientPro c;
        c.id = QStringLiteral("cp-%1").arg(n);
        c.codeCourt = QStringLiteral("CP%1").arg(n, 3, 10, QLatin1Char('0'));
        c.raisonSociale = QStringLiteral("%1 %2 %3").arg(kTrades[n % 5], QStringLiteral("Martin")).arg(n);
        c.siret = QStringLiteral("81234567%1").arg(n, 6, 10, QLatin1Char('0'));
        c.contactNom = QStringLiteral("Contact %1").arg(n);
        c.contactEmail = QStringLiteral("compta%1@exemple.fr").arg(n);
        c.contactTelephone = QStringLiteral("01 42 %1 %2").arg(n / 100 + 10).arg(n % 100 + 10);
        c.statut = n % 10 == 3   ? StatutClientPro::bloque
                   : n % 20 == 7 ? StatutClientPro::inactif
                                 : StatutClientPro::actif;
        c.jourFacturation = 1 + n % 28;
        out.append(c);
    }
    return out;
}

void BM_ClientsProFilterAndSort(benchmark::State& state) {
    const QList<ClientPro> all = accounts();
    for (auto _ : state) {
        const QList<ClientPro> kept = filterClientsPro(all, QStringLiteral("con"), std::nullopt);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["comptes"] = all.size();
}
BENCHMARK(BM_ClientsProFilterAndSort)->Unit(benchmark::kMicrosecond);

// One keystroke on the page: the pause ends, the 200 accounts are filtered and sorted, and the list
// is refilled with the cards that come into view built and laid out.
void BM_ClientsProPageKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<ClientPro> all = accounts();
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        clientsProListProvider.overrideWith([all](Ref&) -> QCoro::Task<QList<ClientPro>> { co_return all; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new ClientsProPage(container.scope());
    column->addWidget(page);
    window.show();
    for (int i = 0; i < 50 && page->list()->count() == 0; ++i) {
        QCoreApplication::processEvents();
    }
    QLineEdit* edit = page->searchField()->edit();
    edit->setFocus();
    bench::typeText(edit, QStringLiteral("ar"));
    clock->advance(std::chrono::milliseconds(160));
    QCoreApplication::sendPostedEvents();
    // Each iteration types "c" or takes it back: "arc" keeps the 40 architects, "ar" every Martin.
    bool typing = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(edit, typing, Qt::Key_C, QStringLiteral("c"));
        clock->advance(std::chrono::milliseconds(160));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (page->list()->count() != kAccounts && page->list()->count() != kAccounts / 5) {
        state.SkipWithError("the keystroke did not filter the accounts");
    }
    state.counters["comptes"] = all.size();
    state.counters["cartes"] = page->findChildren<ClientProCard*>().size();
}
BENCHMARK(BM_ClientsProPageKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
