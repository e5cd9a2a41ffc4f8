// One request's round trip through the REST client and its whole interceptor chain, against a
// minimal keep-alive HTTP server on loopback: what the client adds to the server's own time.

#include "core/api/api_client.h"
#include "core/api/in_memory_token_providers.h"
#include "platform/time/system_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

using namespace tavik;

namespace {

// Answers every complete request on a connection with the same JSON body, keeping it open.
class LoopbackServer {
  public:
    explicit LoopbackServer(QByteArray body) : body_(std::move(body)) {
        // Naming no port leaves the system to pick a free one, so baseUrl() must be asked after
        // this call, when serverPort() holds the real number.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                // TCP may cut a request anywhere, so each connection keeps its own buffer between
                // two readyRead signals. The lambda shares its ownership, and the buffer goes when
                // the socket and its connection do.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    answerComplete(*socket, *buffer);
                });
            }
        });
    }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(server_.serverPort())); }

  private:
    void answerComplete(QTcpSocket& socket, QByteArray& buffer) {
        // One read may bring several requests, or the end of one and the start of the next. Each
        // turn consumes one complete request from the front and answers it; an unfinished tail
        // stays in the buffer until more bytes arrive.
        for (;;) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                return;
            }
            // A request without a Content-Length header, such as a plain GET, counts as having no
            // body. Lowering the head first lets the header match in whatever case the client
            // writes it.
            qsizetype length = 0;
            const QByteArray head = buffer.left(headEnd).toLower();
            const qsizetype at = head.indexOf("content-length:");
            if (at >= 0) {
                length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            }
            // The 4 is the blank line that ends the head: with headEnd at 120 and a body of 30
            // bytes, 154 bytes must be there before the request is answered.
            if (buffer.size() < headEnd + 4 + length) {
                return;
            }
            buffer.remove(0, headEnd + 4 + length);
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        }
    }

    QTcpServer server_;
    QByteArray body_;
};

QCoro::Task<> finishInto(QCoro::Task<ApiResponse>& task, std::optional<ApiResponse>& result,
                         QEventLoop& loop) {
    // The coroutine works on references to the locals of await(), which stays on the stack until
    // the result is set. The result is stored before quit(), so it is there when exec() returns.
    result = co_await std::move(task);
    loop.quit();
}

// Runs the event loop until the request has its answer.
ApiResponse await(QCoro::Task<ApiResponse> task) {
    std::optional<ApiResponse> result;
    QEventLoop loop;
    const QCoro::Task<> runner = finishInto(task, result, loop);
    // The task starts running as soon as it is created and may finish without ever suspending. Its
    // quit() would then come before exec() and have no effect, leaving the loop to wait forever,
    // hence this test.
    if (!result) {
        loop.exec();
    }
    return std::move(*result);
}

// Serves both ways: 500 lines make the large answer, 20 lines the body of the POST. The comma goes
// before each element except the first, so a count of 0 still gives the valid array "[]".
QByteArray orderLines(int count) {
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        body += (i ? "," : "") + QByteArray(R"({"ligne_id":"l)") + QByteArray::number(i) +
                R"(","produit_nom":"Entrecôte frites","unit_price":"18.50","remarques":"saignante"})";
    }
    return body + "]";
}

void roundTrips(benchmark::State& state, const QByteArray& answer, bool post) {
    LoopbackServer server(answer);
    auto staff = std::make_shared<InMemoryAuthTokenProvider>();
    staff->setAccessToken(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.token.signature"));
    staff->setDeviceId(QStringLiteral("device-1"));
    ApiConfig config;
    config.baseUrl = server.baseUrl();
    ApiClient client(config, std::make_shared<InMemoryCustomerTokenProvider>(), staff,
                     std::make_shared<SystemClock>());
    // The key is the same in every iteration; the loopback server never looks at it and answers
    // each POST alike.
    Json body = Json::object({{"idempotency_key", "3f2a6c1e-0b1d-4c55-9d0e-5a7b8c9d0e1f"}});
    body.set("lines", Json::parse(orderLines(20)));
    // An untimed first request opens the connection and pays the client's one-time costs, so that
    // the loop measures requests on a connection already open.
    await(client.get(QStringLiteral("/warm-up")));

    for (auto _ : state) {
        const ApiResponse response = post ? await(client.post(QStringLiteral("/paiements/"), body))
                                          : await(client.get(QStringLiteral("/tables/t1/lines")));
        benchmark::DoNotOptimize(response.data.size());
    }
    state.SetItemsProcessed(state.iterations());
    // Only the answer's body is counted, not the headers nor, for a POST, the lines sent.
    state.SetBytesProcessed(state.iterations() * answer.size());
}

void BM_GetSmallAnswer(benchmark::State& state) {
    roundTrips(state, R"({"id":"t1","numero":4,"is_comptoir":false})", false);
}
BENCHMARK(BM_GetSmallAnswer)->Unit(benchmark::kMicrosecond);

void BM_GetFiftyKilobyteList(benchmark::State& state) {
    roundTrips(state, orderLines(500), false);
}
BENCHMARK(BM_GetFiftyKilobyteList)->Unit(benchmark::kMicrosecond);

void BM_PostKeyedPayment(benchmark::State& state) {
    roundTrips(state, R"({"id_paiement":"p1"})", true);
}
BENCHMARK(BM_PostKeyedPayment)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
