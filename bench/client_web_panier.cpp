// The customer's cart page at a table of 8 members with 20 lines each, on a phone (390 × 844):
// built until the guest's lines show, and built again after one of their lines was removed (the
// cart the server answers with one line less).

#include <benchmark/benchmark.h>

#include "features/client_web/pages/panier_page.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/panier_lines.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::client_web;
using namespace Qt::StringLiterals;

// Member 0 is the guest whose lines vary, and myLines sets how many. The totals are fixed texts
// for the full cart (20 × 8,00 = 160,00 each, 8 × 160,00 = 1 280,00), so two carts built with
// different counts differ in member 0's list and nowhere else.
SharedCartResp eightMemberCart(int myLines) {
    SharedCartResp cart{.total = u"1 280,00"_s};
    for (int m = 0; m < 8; ++m) {
        SharedCartSection section{.clientId = u"cl-"_s + QString::number(m),
                                  .clientNom = u"Convive "_s + QString::number(m),
                                  .totalByClient = u"160,00"_s,
                                  .isEmployee = m == 7};
        const int lines = m == 0 ? myLines : 20;
        for (int i = 0; i < lines; ++i) {
            // Ids follow the position, so a cart of 19 lines is the cart of 20 without its last
            // one, "l-0-19"; the other lines keep their ids.
            section.items.append(Items{.ligneId = u"l-"_s + QString::number(m) + u'-' + QString::number(i),
                                       .produitId = u"p-"_s + QString::number(i),
                                       .produitNom = u"Plat du jour numéro "_s + QString::number(i),
                                       .unitPrice = u"8,00"_s,
                                       .unitPriceAfterRemise = u"8,00"_s});
        }
        cart.sections.append(std::move(section));
    }
    return cart;
}

// The cart as the server would give it, replaced by hand to stand for the reload after a change.
class BenchCartContents : public CartContentsNotifier {
  public:
    // Takes the place of the load from the server; the 20 here is the count that open() waits for.
    QCoro::Task<SharedCartResp> build(Ref&) override { co_return eightMemberCart(20); }
    // Lets the benchmark push a cart from outside, as the notifier's new data, without running
    // build() again.
    void answer(SharedCartResp cart) { setData(std::move(cart)); }
};

// The window is declared after the container so that it and its remaining pages are destroyed
// before the state they were given.
struct ClientPanierBenchScreen {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    ClientPanierBenchScreen() {
        const QrCodePublicResp scan{
            .idResto = u"r1"_s, .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = PaymentMode::payAtEnd};
        const ClientInfosState session{
            .idCommande = u"cmd-1"_s,
            .idClient = u"cl-0"_s,
            .clientName = u"Convive 0"_s,
            .table = restoTableFromScan(scan),
            .resto = RestoPublicResp{.id = u"r1"_s, .nom = u"Bistrot"_s, .isOpen = true},
            .qrCodeResolved = scan,
            .numeroCommande = u"1043"_s};
        // Written before the container is created, so the stored session names cl-0 as the guest
        // from the first read. That id must match the section whose length eightMemberCart varies.
        prefs->setString(CurrentClientStateNotifier::kStoreKey, session.toJson().toText());
        // The factory must make a BenchCartContents: the rebuild benchmark casts the notifier it
        // gets from this container to that type, with no check at run time.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            cartContentsProvider.overrideWith([] { return std::make_shared<BenchCartContents>(); }),
            preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(prefs)),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
    }

    // lines must be above zero: an empty list would pass the size test for 0 and then reach
    // first(), which needs an element. isVisibleTo() looks at the widgets between the line and the
    // page, so a line inside a hidden body does not count as shown.
    static bool settled(PanierPage* page, int lines) {
        return page->shownBody() == page->contentView() && page->myLines().size() == lines &&
               page->myLines().first()->isVisibleTo(page);
    }

    PanierPage* open() {
        auto* page = new PanierPage(container->scope(), nullptr, &window);
        page->resize(window.size());
        page->show();
        // Waits for the 20 lines of the first answer, for at most 10 000 rounds of events; the
        // page is returned in either case.
        for (int i = 0; i < 10000 && !settled(page, 20); ++i) {
            QCoreApplication::processEvents();
        }
        page->repaint();
        return page;
    }
};

void BM_ClientPanierFirstBuild(benchmark::State& state) {
    ClientPanierBenchScreen screen;
    for (auto _ : state) {
        PanierPage* page = screen.open();
        // The timer is stopped while the page is removed. Deletions queued with deleteLater() are
        // flushed here, so that they do not run inside the next iteration's measured build.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClientPanierFirstBuild)->Unit(benchmark::kMillisecond);

// The cart after a removal (19 lines of the guest's), then as before, each laid out and painted.
void BM_ClientPanierRebuildAfterRemoval(benchmark::State& state) {
    ClientPanierBenchScreen screen;
    PanierPage* page = screen.open();
    auto& contents =
        static_cast<BenchCartContents&>(screen.container->scope().notifier(cartContentsProvider));
    // Both carts are made before the loop, so the timing covers the page's reaction and not the
    // making of the data. Handing one over copies its lists, which share their contents until
    // changed.
    const SharedCartResp fewer = eightMemberCart(19);
    const SharedCartResp full = eightMemberCart(20);
    bool removed = false;
    for (auto _ : state) {
        // The page opens with 20 lines, so the first iteration goes to 19, the second back to 20,
        // and so on. The differing counts matter: settled() stays false until the page has taken
        // in the new cart. With equal counts the wait could end on the old lines.
        removed = !removed;
        contents.answer(removed ? fewer : full);
        for (int i = 0; i < 10000 && !ClientPanierBenchScreen::settled(page, removed ? 19 : 20); ++i) {
            QCoreApplication::processEvents();
        }
        page->repaint();
    }
    // The page goes while the container is alive; deleting a child also takes it out of the
    // window's children, so it is not deleted twice.
    delete page;
}
BENCHMARK(BM_ClientPanierRebuildAfterRemoval)->Unit(benchmark::kMillisecond);

}  // namespace
