// The guest's card-hold link page on a phone (390 × 844) while the card's confirmation is
// awaited: one poll tick, from the 3 s timer to the answer read, the screen decided and the wait
// body built again. The link is served by a small HTTP server on 127.0.0.1.

#include <benchmark/benchmark.h>

#include "core/api/api_providers.h"
#include "features/reservation_public/pages/reservation_hold_link_page.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using namespace tavik;
using namespace tavik::reservation_public;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Answers every request with the same awaited link, keeping the connection open.
class HoldLinkPollServer : public QTcpServer {
  public:
    // Prepares the whole HTTP answer once, then listens and writes those same bytes for each
    // request that arrives. Everything runs on the event loop of the thread that made the server,
    // so a request is answered only while the caller processes events.
    HoldLinkPollServer() {
        const QByteArray body =
            R"({"link_status":"OK","reservation_id":"b1","reference":"R-4821","reservation_status":"PENDING_CARD",)"
            R"("reserved_at":"2026-03-14T18:30:00Z","party_size":4,"customer_name":"Léa","amount_ttc":60,)"
            R"("hold_status":"PENDING_SETUP","client_token":"ct","late_cancel_charge_enabled":true,)"
            R"("resto":{"id":"r1","nom":"Le Bistrot des Halles"}})";
        // Content-Length counts bytes, and body.size() does too, so the accented letter in the
        // name is counted at its encoded size. A smaller number would cut the JSON short, a larger
        // one would leave the client waiting.
        answer_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body;
        // With no port given, the system picks a free one. The screen reads it back through
        // serverPort(), so this must run before the base URL is built.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    pending_ += socket->readAll();
                    // A read can bring part of a request or several at once. Each blank line ends
                    // one header block and earns one answer; an incomplete block stays in pending_
                    // until more bytes come.
                    while (pending_.contains("\r\n\r\n")) {
                        pending_.remove(0, pending_.indexOf("\r\n\r\n") + 4);
                        socket->write(answer_);
                    }
                });
            }
        });
    }

  private:
    QByteArray answer_;
    QByteArray pending_;
};

// Members are destroyed in reverse order: the window goes first and takes the page, its child,
// with it, then the container, then the server. Moving the container below the window would end
// the scope while the page still exists. The server also has to stand before the container, which
// needs its port.
struct HoldLinkPollScreen {
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
    HoldLinkPollServer server;
    std::unique_ptr<ProviderContainer> container;
    QWidget window;
    ReservationHoldLinkPage* page = nullptr;

    HoldLinkPollScreen() {
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            apiConfigProvider.overrideWithValue(ApiConfig{
                .baseUrl = QUrl(u"http://127.0.0.1:"_s + QString::number(server.serverPort()) + u"/api"_s)}),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
        page = new ReservationHoldLinkPage(container->scope(), u"hl-1"_s, u"success"_s,
                                           QUrl(u"tavik:/client/e/hl-1?hold_status=success"_s), &window);
        page->resize(window.size());
        page->show();
        // The page must reach the awaiting body before a tick can be measured. The pass limit ends
        // the wait even if that body does not come.
        for (int i = 0; i < 100000 && page->shownBody() != u"awaitingWebhook"; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Moves the fake clock by one poll interval, then runs the event loop until the answer has
    // come back through the socket and the body has been built once more.
    void tick() {
        // Read before the clock moves, so that a build made during advance() also ends the wait
        // below.
        const int before = page->bodyBuilds();
        clock->advance(3s);
        for (int i = 0; i < 100000 && page->bodyBuilds() == before; ++i) {
            QCoreApplication::processEvents();
        }
        // Paints at once instead of leaving a paint event for later, so the tick's time includes
        // its own painting.
        page->repaint();
    }
};

void BM_ReservationHoldLinkPollTick(benchmark::State& state) {
    // Opening the page and its first reading happen before the loop and are not timed. The
    // iteration count is fixed at 36, which keeps one screen's ticks under the 40 polls of a
    // series.
    HoldLinkPollScreen screen;
    for (auto _ : state) {
        screen.tick();
    }
}
// A series holds 40 polls.
BENCHMARK(BM_ReservationHoldLinkPollTick)->Unit(benchmark::kMillisecond)->Iterations(36);

}  // namespace
