/*
 * Runs PrinterService in two ways. The loopback tests send payloads over TCP to a LoopbackPrinter
 * and compare the bytes received, the boolean answer and the log lines, since a failed job answers
 * false and logs instead of throwing. The queue test passes in its own transport factory, whose
 * send() stays suspended until the test resolves the job, so the moment at which a job starts can
 * be seen.
 */
#include <gtest/gtest.h>

#include "core/printing/escpos/esc_pos.h"
#include "core/printing/escpos/ticket_escpos.h"
#include "core/printing/printer_service.h"
#include "log_capture.h"
#include "loopback_printer.h"
#include "platform/async/one_shot.h"
#include "platform/time/system_clock.h"
#include "support/async_test.h"
#include "task_outcome.h"

#include <stdexcept>
#include "utf8_text.h"

namespace tavik {
namespace {

using printing_test::utf8Text;

using printing_test::follow;
using printing_test::LogCapture;
using printing_test::LoopbackPrinter;
using printing_test::settle;

// The port is not checked here, so a test can pass one above 65535 and see it refused.
Json networkConfig(int port) {
    return Json::object(
        {{"connection_mode", "NETWORK"}, {"printer_ip", "127.0.0.1"}, {"printer_port", port}});
}

const char* kTicket = R"({"resto_nom": "Chez Tavik", "numero_commande": "42", "table_numero": "7"})";
const char* kFacture = R"({"lines": [{"qty": 1, "designation": "Plat", "pu_ttc": 12, "total_ttc": 12}],
                           "totals": {"total_ttc": 12}})";

// Over a real TCP connection to a printer listening on 127.0.0.1.
class PrinterServiceLoopbackTest : public ::testing::Test {
  protected:
    bool print(const Json& payload) { return test::runTask(service.printTicket(payload)); }
    // Waits for the exact number of connections and for their end, so bytes are compared only once
    // a job has arrived whole.
    bool received(qsizetype connections) {
        return test::waitUntil(
            [&] { return printer.connectionCount() == connections && printer.allClosed(); });
    }

    PrinterService service{std::make_shared<SystemClock>()};
    LoopbackPrinter printer;
};

TEST_F(PrinterServiceLoopbackTest, DrawerOnly) {
    const Json payload =
        Json::object({{"printer_config", networkConfig(printer.port())},
                      {"options", Json::object({{"open_drawer", true}, {"do_print", false}})}});
    EXPECT_TRUE(print(payload));
    ASSERT_TRUE(received(1));
    // The defaults 0, 25 and 250 go out as the bytes 00, 19 and fa after ESC p.
    EXPECT_EQ(printer.connection(0).bytes.toHex(' '), QByteArray("1b 70 00 19 fa"));

    // The drawer-only call reads the settings map itself.
    Json config = networkConfig(printer.port());
    // t1 is left out and keeps its default of 25. A t2 of 300 does not fit a byte and goes out as
    // its low byte: 300 - 256 = 44, or 2c.
    config.set("drawer", Json::object({{"m", 1}, {"t2", 300}}));
    EXPECT_TRUE(test::runTask(service.openDrawer(config)));
    // The count adds up over the test: the first job's record stays in the list, so this one has
    // index 1.
    ASSERT_TRUE(received(2));
    EXPECT_EQ(printer.connection(1).bytes.toHex(' '), QByteArray("1b 70 01 19 2c"));
}

TEST_F(PrinterServiceLoopbackTest, DrawerThenReceiptInOneConnection) {
    const Json ticket = Json::parse(kTicket);
    const Json facture = Json::parse(kFacture);
    const Json options = Json::object({{"open_drawer", true}, {"do_print", true}, {"title", "ADDITION"}});
    Json config = networkConfig(printer.port());
    // A width of 58 gives 32 columns, the number passed to buildTicketEscpos for the expected
    // bytes below.
    config.set("paper_width", 58);
    const Json payload = Json::object(
        {{"printer_config", config}, {"options", options}, {"ticket", ticket}, {"facture_view", facture}});
    EXPECT_TRUE(print(payload));
    ASSERT_TRUE(received(1));
    const QByteArray expected =
        EscPos::drawerPulse(0, 25, 250) + buildTicketEscpos(facture, options, ticket, 32);
    EXPECT_EQ(printer.connection(0).bytes, expected);
    // The length is given because the third byte is zero, where a plain C string would end. The
    // seven bytes are the five of the drawer pulse and the ESC @ that starts the receipt.
    EXPECT_TRUE(printer.connection(0).bytes.startsWith(QByteArray("\x1B\x70\x00\x19\xFA\x1B\x40", 7)));
}

TEST_F(PrinterServiceLoopbackTest, RefusedConnectionAnswersFalseWithoutRaising) {
    int closedPort = 0;
    {
        // Borrows a port that was free a moment ago. The listener is gone at the end of the block,
        // so connecting to that port is refused.
        LoopbackPrinter gone;
        closedPort = gone.port();
    }
    LogCapture log("tavik.printing");
    const Json payload = Json::object(
        {{"printer_config", networkConfig(closedPort)}, {"options", Json::object({{"open_drawer", true}})}});
    EXPECT_FALSE(print(payload));
    EXPECT_FALSE(test::runTask(service.openDrawer(networkConfig(closedPort))));
    // One line for each failed call, and its prefix tells which method failed.
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].startsWith(utf8Text("PrinterService.printTicket: échec envoi (best-effort)")));
    EXPECT_TRUE(log.lines()[1].startsWith(utf8Text("PrinterService.openDrawer: échec envoi (best-effort)")));
}

TEST_F(PrinterServiceLoopbackTest, PortOutsideTheRangeIsRefusedNotWrapped) {
    LogCapture log("tavik.printing");
    // Cut to 16 bits, this port would be the one the printer listens on, so a wrapped port would
    // show up as a connection.
    const Json payload = Json::object({{"printer_config", networkConfig(printer.port() + 65536)},
                                       {"options", Json::object({{"open_drawer", true}})}});
    EXPECT_FALSE(print(payload));
    // Connections are accepted in the event loop, so it has to run before a count of zero means
    // anything.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(printer.connectionCount(), 0);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains(utf8Text("Port d'imprimante invalide")));
}

TEST_F(PrinterServiceLoopbackTest, NothingToSend) {
    struct Case {
        Json payload;
        QStringList logs;
    };
    // Each case lists the complete log. A null payload and an array are both treated as no
    // payload. With do_print set but no ticket, two lines are logged: the reason, then the fact
    // that nothing is left to send. Options given as the text "true", or no options at all, switch
    // nothing on.
    const Case cases[] = {
        {Json(), {utf8Text("PrinterService.printTicket: agentPayload null (best-effort)")}},
        {Json::array(), {utf8Text("PrinterService.printTicket: agentPayload null (best-effort)")}},
        {Json::object({{"printer_config", networkConfig(printer.port())},
                       {"options", Json::object({{"do_print", true}, {"open_drawer", false}})}}),
         {utf8Text("PrinterService.printTicket: do_print=true mais ticket null"),
          utf8Text("PrinterService.printTicket: rien à envoyer (NOOP)")}},
        {Json::object({{"printer_config", networkConfig(printer.port())},
                       {"options", Json::object({{"do_print", "true"}, {"open_drawer", "true"}})},
                       {"ticket", Json::parse(kTicket)}}),
         {utf8Text("PrinterService.printTicket: rien à envoyer (NOOP)")}},
        {Json::object({{"printer_config", networkConfig(printer.port())}, {"ticket", Json::parse(kTicket)}}),
         {utf8Text("PrinterService.printTicket: rien à envoyer (NOOP)")}},
        // Local mode without a printer name: no transport.
        {Json::object({{"options", Json::object({{"open_drawer", true}})}}),
         {utf8Text("PrinterService.printTicket: aucun transport résolu (config incomplète ou plateforme non "
                   "supportée)")}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of one case out of the next comparison.
        LogCapture log("tavik.printing");
        EXPECT_FALSE(print(c.payload)) << c.payload.toText().toStdString();
        EXPECT_EQ(log.lines(), c.logs) << c.payload.toText().toStdString();
    }
    LogCapture log("tavik.printing");
    EXPECT_FALSE(test::runTask(service.openDrawer(Json())));
    EXPECT_EQ(log.lines(),
              QStringList{utf8Text("PrinterService.openDrawer: agentPayload null (best-effort)")});
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(printer.connectionCount(), 0);
}

// A printer that the test answers for, to see the order in which jobs reach it.
struct FakePrinter {
    struct Job {
        QString printer;
        QByteArray bytes;
        OneShot<std::exception_ptr> done;  // null: accepted
    };
    // Jobs stay listed after they finish, so an index is the order of arrival over all printers
    // together.
    QList<std::shared_ptr<Job>> jobs;

    // Defined below FakePrinterTransport, which it has to construct.
    std::unique_ptr<PrinterTransport> transportFor(const PrinterTarget& target);
};

// Borrows the FakePrinter, which must outlive the transport and any send() still waiting.
class FakePrinterTransport final : public PrinterTransport {
  public:
    FakePrinterTransport(FakePrinter& printer, QString key) : printer_(printer), key_(std::move(key)) {}
    QString printerKey() const override { return key_; }
    QCoro::Task<> send(QByteArray bytes) override {
        auto job = std::make_shared<FakePrinter::Job>(FakePrinter::Job{key_, bytes, {}});
        printer_.jobs.append(job);
        // This copy and the job's own member share one completion: the test resolves the member
        // and the coroutine resumes here.
        const OneShot<std::exception_ptr> done = job->done;
        const std::exception_ptr error = co_await done;
        if (error) {
            // Makes the job fail with an exception, the way the network transport reports its
            // failures.
            std::rethrow_exception(error);
        }
    }

  private:
    FakePrinter& printer_;
    QString key_;
};

std::unique_ptr<PrinterTransport> FakePrinter::transportFor(const PrinterTarget& target) {
    if (!target.ip) {
        return nullptr;
    }
    // The key holds address and port, so two targets with the same pair count as one printer. The
    // drawer maps below give no port, hence the 9100 in the expected keys.
    return std::make_unique<FakePrinterTransport>(*this, *target.ip + u':' + QString::number(target.port));
}

TEST(PrinterServiceQueue, OneJobAtATimePerPrinter) {
    // Declared before the service, whose factory refers to it, so that it is destroyed last.
    FakePrinter printer;
    PrinterService service([&](const PrinterTarget& t) { return printer.transportFor(t); });
    const auto drawer = [](const char* ip) {
        return Json::object(
            {{"connection_mode", "NETWORK"}, {"printer_ip", ip}, {"drawer", Json::object({{"m", 0}})}});
    };
    auto first = follow(service.openDrawer(drawer("10.0.0.1")));
    auto second = follow(service.openDrawer(drawer("10.0.0.1")));
    auto third = follow(service.openDrawer(drawer("10.0.0.1")));
    auto elsewhere = follow(service.openDrawer(drawer("10.0.0.2")));
    // The second printer is not held up by the first one's queue.
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(printer.jobs[0]->printer, utf8Text("10.0.0.1:9100"));
    EXPECT_EQ(printer.jobs[1]->printer, utf8Text("10.0.0.2:9100"));

    // A failed job still hands the printer to the next one.
    printer.jobs[0]->done.resolve(std::make_exception_ptr(std::runtime_error("paper out")));
    ASSERT_TRUE(first->done);
    EXPECT_EQ(first->value, false);
    // The second job started as soon as the first one failed, and it comes after the other
    // printer's job in the list.
    ASSERT_EQ(printer.jobs.size(), 3);
    EXPECT_EQ(printer.jobs[2]->printer, utf8Text("10.0.0.1:9100"));
    EXPECT_FALSE(second->done);

    printer.jobs[2]->done.resolve(nullptr);
    EXPECT_EQ(second->value, true);
    ASSERT_EQ(printer.jobs.size(), 4);
    // This is the third job, started when the second one was accepted.
    printer.jobs[3]->done.resolve(nullptr);
    printer.jobs[1]->done.resolve(nullptr);
    EXPECT_EQ(third->value, true);
    EXPECT_EQ(elsewhere->value, true);

    // The queue is empty again: the next job starts at once.
    auto later = follow(service.openDrawer(drawer("10.0.0.1")));
    ASSERT_EQ(printer.jobs.size(), 5);
    printer.jobs[4]->done.resolve(nullptr);
    EXPECT_EQ(later->value, true);
}

}  // namespace
}  // namespace tavik
