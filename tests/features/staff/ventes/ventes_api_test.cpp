// The sales client against the stand-in back-end: what each request carries, and the name of a
// downloaded PDF.

#include "features/staff/ventes/data/ventes_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "ventes_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::ventes {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

// Pairs a raw Content-Disposition value with the name it should yield. `std::nullopt` means the
// header names no file, which differs from a name that is present but unreadable: that case
// throws, as the end of the test checks.
TEST(VentesDisposition, TakesTheExtendedNameFirstThenThePlainOne) {
    struct Case {
        QString header;
        std::optional<QString> expected;
    };
    // In the third row the `UTF-8''` prefix goes first, then the escapes are undone: `%20` is a
    // space and `%C3%A9` the two bytes of é, giving `ticket été.pdf`. The fourth row shows that
    // the prefix matches in lower case too, and the fifth that the extended name wins even when it
    // comes second.
    const Case cases[] = {
        {u"attachment; filename=\"ticket 42.pdf\""_s, u"ticket 42.pdf"_s},
        {u"attachment; filename=ticket.pdf"_s, u"ticket.pdf"_s},
        {u"attachment; filename*=UTF-8''ticket%20%C3%A9t%C3%A9.pdf"_s, u"ticket été.pdf"_s},
        {u"attachment; filename*=utf-8''ticket%C3%A9.pdf"_s, u"ticketé.pdf"_s},
        {u"attachment; filename=\"plain.pdf\"; filename*=UTF-8''%C3%A9tendu.pdf"_s, u"étendu.pdf"_s},
        // An extended name left empty once its quotes go falls back on the plain one.
        {u"attachment; filename*=\"\"; filename=\"plain.pdf\""_s, u"plain.pdf"_s},
        // Only the UTF-8 prefix is removed.
        {u"attachment; filename*=ISO-8859-1''ticket.pdf"_s, u"ISO-8859-1''ticket.pdf"_s},
        {u"attachment"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VentesApi::filenameFromDisposition(c.header), c.expected) << c.header.toStdString();
    }
    // `%FF%FE` unescapes to bytes that cannot occur in UTF-8, while in `%G1` the G is not a
    // hexadecimal digit, so one fails at decoding and the other at unescaping. Both must give the
    // same exception, because the download relies on it to choose its default name.
    EXPECT_THROW(VentesApi::filenameFromDisposition(u"attachment; filename*=UTF-8''%FF%FE.pdf"_s),
                 DispositionNameError);
    EXPECT_THROW(VentesApi::filenameFromDisposition(u"attachment; filename*=UTF-8''%G1.pdf"_s),
                 DispositionNameError);
}

// Gives each test its own back-end, session and provider container, so recorded requests and
// generated keys do not leak from one test into the next.
class VentesApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    VentesApi& api() { return *container->read(ventesApiProvider); }
    QString query(const QByteArray& method, const QString& path) {
        const test::RecordedRequest* r = backend.lastRequest(method, path);
        return r ? r->query.toString(QUrl::FullyDecoded) : u"<none>"_s;
    }

    // Members are destroyed in reverse order, so the container goes before the session and
    // back-end it was built from. Keep it declared last.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

// Compares whole query strings, so the order of the parameters is checked along with their
// presence. An extra empty filter such as `q=` would fail.
TEST_F(VentesApiTest, ListsSendOnlyTheFiltersThatHoldSomething) {
    const QString refunds = u"/remboursements/by-resto/r1/search"_s;
    const QString remises = u"/remises/by-resto/r1/search"_s;
    const QString tickets = u"/ticket-addition/"_s;
    // The bodies are empty but complete pages: the client reads the answer as well, and a missing
    // key such as the discount counts would throw before the query could be checked.
    backend.on("GET", refunds, StandInResponse::json(pageJson({}, 0)));
    backend.on("GET", remises, StandInResponse::json(remisesPageJson({}, 0)));
    backend.on("GET", tickets, StandInResponse::json(pageJson({}, 0)));
    backend.on("GET", "/ticket-addition/stats", StandInResponse::json(statsJson()));
    backend.on("GET", "/ticket-z/by-resto/r1", StandInResponse::json(QJsonArray{}));
    const QString a = u"2026-01-01T06:00:00.000+01:00"_s;
    const QString b = u"2026-02-01T06:00:00.000+01:00"_s;

    // Three blanks trim to nothing, so `q` is left out like the two missing dates. The offset is
    // sent even at 0.
    test::runTask(api().searchRemboursements(u"r1"_s, std::nullopt, std::nullopt, 0, u"   "_s));
    EXPECT_EQ(query("GET", refunds), u"offset=0&limit=50"_s);
    // `"  froid "` is sent trimmed, and 100 goes out as the row offset, not as a page number.
    test::runTask(api().searchRemboursements(u"r1"_s, a, b, 100, u"  froid "_s));
    EXPECT_EQ(query("GET", refunds),
              u"start_date="_s + a + u"&end_date="_s + b + u"&q=froid&offset=100&limit=50"_s);

    // `TOUS` asks for every status, so it must produce the same query as the empty status tried
    // next.
    test::runTask(api().searchRemises(u"r1"_s, std::nullopt, std::nullopt, 0, u""_s, u"TOUS"_s));
    EXPECT_EQ(query("GET", remises), u"offset=0&limit=50"_s);
    test::runTask(api().searchRemises(u"r1"_s, std::nullopt, std::nullopt, 0, u""_s, u""_s));
    EXPECT_EQ(query("GET", remises), u"offset=0&limit=50"_s);
    // The same two dates travel as `date_from` and `date_to` here, but as `start_date` and
    // `end_date` for refunds; the names cannot be shared between the two searches.
    test::runTask(api().searchRemises(u"r1"_s, a, b, 50, u"chef"_s, u" UTILISEE "_s));
    EXPECT_EQ(query("GET", remises), u"date_from="_s + a + u"&date_to="_s + b +
                                         u"&q=chef&usage_status=UTILISEE&offset=50&limit=50"_s);

    // This path does not contain the restaurant, so `id_resto` has to be in the query, before the
    // paging.
    test::runTask(api().listTicketsAddition(u"r1"_s, std::nullopt, std::nullopt, 0, u" "_s));
    EXPECT_EQ(query("GET", tickets), u"id_resto=r1&offset=0&limit=50"_s);
    test::runTask(api().getTicketsAdditionStats(u"r1"_s, a, b));
    EXPECT_EQ(query("GET", u"/ticket-addition/stats"_s),
              u"id_resto=r1&date_debut="_s + a + u"&date_fin="_s + b);

    // Takes no paging arguments: the client itself asks for 100 rows from offset 0, against 50 in
    // the searches above.
    test::runTask(api().listTicketsZ(u"r1"_s));
    EXPECT_EQ(query("GET", u"/ticket-z/by-resto/r1"_s), u"offset=0&limit=100"_s);
}

TEST_F(VentesApiTest, ARefundNamesItsLineOrNoneAndLeavesOutABlankTill) {
    backend.on("POST", "/remboursements/", StandInResponse::json(remboursementJson(u"r9"_s), 201));
    // The third argument is the ticket line and the last one the till. A missing line is still
    // sent, as an empty `ticket_ligne_id`, whereas a till made of blanks drops its key altogether.
    test::runTask(
        api().createRemboursement(u"ta1"_s, 12.5, std::nullopt, u"CB"_s, u"Froid"_s, u""_s, u"  "_s));
    // A modifiable copy, because the key differs from one call to the next and has to be taken out
    // before the rest can be compared as exact text.
    QJsonObject first = backend.lastRequest("POST", "/remboursements/")->jsonObject();
    // Each refund asked for carries a key of its own, which a resend repeats.
    const QString key = first.take(u"idempotency_key"_s).toString();
    EXPECT_FALSE(key.isEmpty());
    // QJsonObject keeps its keys sorted, so the text does not depend on the order in which the
    // client filled the body. Comparing the whole text also proves that `id_caisse_device` is
    // absent.
    EXPECT_EQ(QJsonDocument(first).toJson(QJsonDocument::Compact),
              QByteArray(R"({"id_device":"","id_ticket_addition":"ta1","montant_rembourse":12.5,)"
                         R"("motif":"Froid","moyen_remboursement":"CB","ticket_ligne_id":""})"));
    // The till `" d1 "` is sent as `d1`. This request goes to the same path, so `lastRequest` now
    // returns the second body.
    test::runTask(api().createRemboursement(u"ta1"_s, 3, u"l1"_s, u"ESPECES"_s, u"x"_s, u"d1"_s, u" d1 "_s));
    const QJsonObject body = backend.lastRequest("POST", "/remboursements/")->jsonObject();
    EXPECT_EQ(body["ticket_ligne_id"], "l1");
    EXPECT_EQ(body["id_caisse_device"], "d1");
    // Two separate refunds must not share a key, or the second could be taken for a repeat of the
    // first.
    EXPECT_NE(body["idempotency_key"].toString(), key);
}

TEST_F(VentesApiTest, APdfComesWithTheServersNameOrTheFallback) {
    const QByteArray pdf("%PDF-1.4 sample");
    // `t1` has a name in its header and `t2` has no such header, so only `t2` should end up with
    // the `ticket_x.pdf` passed by the caller.
    backend.on("GET", "/ticket-addition/t1/pdf",
               StandInResponse::bytes(pdf, "application/pdf")
                   .withHeader("Content-Disposition", "attachment; filename=\"TA-00042.pdf\""));
    backend.on("GET", "/ticket-addition/t2/pdf", StandInResponse::bytes(pdf, "application/pdf"));
    const DownloadedDocument named =
        test::runTask(api().downloadTicketAdditionPdf(u"t1"_s, u"ticket_x.pdf"_s));
    EXPECT_EQ(named.bytes, pdf);
    EXPECT_EQ(named.filename, u"TA-00042.pdf"_s);
    EXPECT_EQ(test::runTask(api().downloadTicketAdditionPdf(u"t2"_s, u"ticket_x.pdf"_s)).filename,
              u"ticket_x.pdf"_s);
    // An extended name whose escapes are not UTF-8 (or not escapes) gives the default name.
    for (const QByteArray& disposition :
         {QByteArray("attachment; filename*=UTF-8''%FF%FE.pdf; filename=\"TA-1.pdf\""),
          QByteArray("attachment; filename*=UTF-8''%G1.pdf")}) {
        // The first header also holds a readable plain name, `TA-1.pdf`. It is not used: an
        // extended name that cannot be decoded leads straight to the caller's default.
        backend.on(
            "GET", "/ticket-addition/t4/pdf",
            StandInResponse::bytes(pdf, "application/pdf").withHeader("Content-Disposition", disposition));
        const DownloadedDocument unreadable =
            test::runTask(api().downloadTicketAdditionPdf(u"t4"_s, u"ticket_x.pdf"_s));
        // A bad name must not cost the user the document, so the bytes are still expected in full.
        EXPECT_EQ(unreadable.bytes, pdf);
        EXPECT_EQ(unreadable.filename, u"ticket_x.pdf"_s) << disposition.toStdString();
    }
    // An error status has to surface as an exception; otherwise its JSON body would be handed over
    // as if it were the PDF.
    backend.on("GET", "/ticket-addition/t3/pdf",
               StandInResponse::json(QJsonObject{{"detail", "absent"}}, 404));
    EXPECT_THROW(test::runTask(api().downloadTicketAdditionPdf(u"t3"_s, u"x.pdf"_s)), NotFoundException);
}

TEST_F(VentesApiTest, OneRecordReadsAndDeletionGoThroughTheirPaths) {
    backend.on("GET", "/remises/d1", StandInResponse::json(remiseJson(u"d1"_s)));
    // Same path as the read above, told apart by the method alone. The answer has no body, so the
    // deletion must finish without trying to parse one.
    backend.on("DELETE", "/remises/d1", StandInResponse::empty());
    backend.on("GET", "/ticket-z/z1", StandInResponse::json(ticketZJson(u"z1"_s)));
    EXPECT_EQ(test::runTask(api().getRemise(u"d1"_s)).id, u"d1"_s);
    test::runTask(api().deleteRemise(u"d1"_s));
    EXPECT_EQ(backend.count("DELETE", "/remises/d1"), 1);
    EXPECT_EQ(test::runTask(api().getTicketZ(u"z1"_s)).numeroTicketZ, u"Z-2026-0007"_s);
    // A success status with nothing in it is a read failure, not a Z ticket filled with defaults.
    backend.on("GET", "/ticket-z/z2", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().getTicketZ(u"z2"_s)), JsonReadError);
}

}  // namespace
}  // namespace tavik::ventes
