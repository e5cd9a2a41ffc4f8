// The supplier payments, received e-invoices, AI matching, stored documents and receptions clients
// against the stand-in back-end, with the readers of their answers.

#include "features/staff/achats/documents/data/document_stock_api.h"
#include "features/staff/achats/e_invoices/data/e_invoice_ai_matching_api.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "features/staff/achats/receptions_core/data/receptions_api.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Leaves out statut and montant so that the defaults can be tested. The extras replace or add
// keys, and may set one to null. The microseconds in updated_at are needed by the test of the
// record's dates.
QJsonObject paiementJson(const QJsonObject& extra = {}) {
    QJsonObject json{{"id", "p1"},
                     {"achat_id", "a1"},
                     {"moyen_paiement", "VIREMENT"},
                     {"id_resto", "r1"},
                     {"created_at", "2025-03-03T10:00:00Z"},
                     {"updated_at", "2025-03-03T10:00:00.123456Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

// Holds the fields of an inbox row without type_document, so that its default can be checked.
// Amounts are JSON numbers here, which the e-invoice readers insist on, unlike those of the
// payments.
QJsonObject summaryJson() {
    return QJsonObject{{"id", "e1"},
                       {"provider", "pa"},
                       {"source", "PDP"},
                       {"statut", "EN_ATTENTE"},
                       {"numero_facture", "F1"},
                       {"date_facture", "2025-03-03"},
                       {"fournisseur_nom", "Métro"},
                       {"fournisseur_matched", true},
                       {"montant_ttc", 120.5},
                       {"devise", "EUR"},
                       {"received_at", "2025-03-03T08:00:00Z"},
                       {"ack_status", "SENT"},
                       {"has_pdf", true},
                       {"has_lines", false},
                       {"created_at", "2025-03-03T08:00:00Z"}};
}

// A detail is a summary with three more keys. Warnings, lines, counts and the analysis flags are
// left out, so what a test reads for them is the reader's default.
QJsonObject detailJson() {
    QJsonObject json = summaryJson();
    json["montant_ht"] = 100;
    json["montant_tva"] = 20.5;
    json["updated_at"] = "2025-03-03T08:00:00Z";
    return json;
}

// Goes through text because Qt's objects and the program's Json type are separate: the record
// readers then receive what a parser makes of an answer, as they do with a real one.
Json toJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Each test gets its own back-end, session and provider container for the restaurant r1, so
// recorded requests and registered answers do not leak from one test into the next. The clients
// are read from the container, and so run with its overrides.
class AchatsClientsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    PaiementsFournisseurApi& paiements() { return *container->read(paiementsFournisseurApiProvider); }
    EInvoicesApi& einvoices() { return *container->read(eInvoicesApiProvider); }
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last so that it is destroyed first: the clients it holds were set up with the
    // back-end and the session, which must still be alive at that point.
    std::unique_ptr<ProviderContainer> container;
};

// Covers what the two readers do with fields that are missing, null or of another type. Most fall
// back to a default; a payment without a method is refused, as no default could be right for it.
TEST(PaiementFournisseurRecord, ReadsDefaultsAndTheTransferCapabilities) {
    const PaiementFournisseur bare =
        PaiementFournisseur::fromJson(toJson(paiementJson({{"statut", QJsonValue::Null}})));
    // statut was null and montant missing, and both give a default, so a null is treated like an
    // absent key here. EXTERNE is thus what a payment of unknown status becomes.
    EXPECT_EQ(bare.statut, u"EXTERNE"_s);
    EXPECT_EQ(bare.montant, u"0"_s);
    EXPECT_FALSE(bare.fournisseurIbanValide);
    EXPECT_FALSE(bare.doublonWarning);
    // The time ends in .123456: 123 are the milliseconds and 456 what lies below them. Keeping
    // that part lets the record write back the time it was given.
    EXPECT_EQ(bare.updatedAt.subMilliseconds(), 456);
    // The amount is kept as text, whichever way it came: the number 1200 gives "1200", and "12.50"
    // keeps its last zero. No rounding can creep in between reading and showing.
    EXPECT_EQ(PaiementFournisseur::fromJson(toJson(paiementJson({{"montant", 1200}}))).montant, u"1200"_s);
    EXPECT_EQ(PaiementFournisseur::fromJson(toJson(paiementJson({{"montant", "12.50"}}))).montant,
              u"12.50"_s);
    const PaiementFournisseur warned = PaiementFournisseur::fromJson(
        toJson(paiementJson({{"doublon_warning", QJsonObject{{"message", "Déjà payée ?"}}}})));
    EXPECT_EQ(warned.doublonWarning->message, u"Déjà payée ?"_s);
    // The warning takes part in the comparison, so two payments that differ by it alone are not
    // equal and a change of warning is noticed.
    EXPECT_NE(warned, bare);
    EXPECT_EQ(PaiementFournisseur::fromJson(warned.toJson()), warned);
    // Seven keys went in and 28 come out, so absent fields are written too. A field added to the
    // record or dropped from it changes this number, which must then be updated together with
    // toJson().
    EXPECT_EQ(warned.toJson().size(), 28);
    EXPECT_THROW(PaiementFournisseur::fromJson(toJson(paiementJson({{"moyen_paiement", QJsonValue::Null}}))),
                 JsonReadError);

    struct Case {
        QJsonValue plafond;
        double expected;
    };
    // A ceiling that cannot be read becomes 0 rather than no ceiling. That is the strict choice:
    // in the payment sheet, 0 turns the provider's button off for any positive amount. Text and
    // numbers are both accepted.
    for (const Case& c : {Case{"abc", 0.0}, Case{"1500.5", 1500.5}, Case{2000, 2000.0}, Case{true, 0.0}}) {
        const VirementCapabilities caps =
            VirementCapabilities::fromJson(toJson(QJsonObject{{"plafond", c.plafond}}));
        EXPECT_EQ(caps.plafond, c.expected);
        // With neither switch in the answer, both read as off, so an incomplete answer does not
        // offer the transfer.
        EXPECT_FALSE(caps.railActif);
        EXPECT_FALSE(caps.virementRestoActif);
    }
}

// Compares queries and bodies as exact text. That fixes the names, the order of the keys, the form
// of dates and numbers and which optional fields are omitted, so a harmless change of key order in
// a client also fails here.
TEST_F(AchatsClientsTest, PaymentRequestsCarryTheirBodiesAndQueries) {
    backend.on("GET", "/paiements-fournisseur/by-resto/r1",
               StandInResponse::json(QJsonArray{paiementJson()}));
    // The answer is empty on purpose: create() must not need a record in return, whereas
    // planifier() reads one and hands it back.
    backend.on("POST", "/paiements-fournisseur/", StandInResponse::empty(201));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(paiementJson({{"statut", "PLANIFIE"}})));
    backend.on("POST", "/paiements-fournisseur/p1/confirmer", StandInResponse::empty(204));
    backend.on("POST", "/paiements-fournisseur/p1/contre-passer", StandInResponse::empty(204));
    backend.on("PATCH", "/paiements-fournisseur/p1/replanifier", StandInResponse::empty(204));
    backend.on("POST", "/paiements-fournisseur/p1/psp/reouvrir",
               StandInResponse::json(QJsonObject{{"consent_url", "https://banque.example/consent/x"},
                                                 {"paiement", paiementJson({{"statut", "INITIE"}})}}));
    backend.on("GET", "/paiements-fournisseur/capabilities/r1",
               StandInResponse::json(QJsonObject{{"rail_actif", true}, {"plafond", "5000"}}));
    backend.on("PATCH", "/paiements-fournisseur/psp/settings/r1", StandInResponse::empty(204));

    EXPECT_EQ(test::runTask(paiements().listByResto(u"r1"_s)).size(), 1);
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"limit=200"_s);
    // Several statuses repeat the key instead of being joined by commas, in the order given and
    // before the limit. Without statuses the key does not appear at all, as the request above
    // shows.
    test::runTask(paiements().listByResto(u"r1"_s, {u"PLANIFIE"_s, u"A_CONFIRMER"_s}));
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"statut=PLANIFIE&statut=A_CONFIRMER&limit=200"_s);

    // The date has no zone, so it stands for local midnight and is written as
    // 2025-03-10T00:00:00.000, without a Z. No notes are set, and the body must then have no
    // "notes" key.
    NouveauPaiement paiement{.achatId = u"a1"_s,
                             .restoId = u"r1"_s,
                             .montant = 120.5,
                             .date = *PreciseDateTime::parse(u"2025-03-10"),
                             .reference = u"VIR-1"_s,
                             .idempotencyKey = u"k1"_s};
    test::runTask(paiements().create(paiement));
    EXPECT_EQ(
        backend.lastRequest("POST", "/paiements-fournisseur/")->body,
        R"({"achat_id":"a1","montant":120.5,"date_paiement":"2025-03-10T00:00:00.000","moyen_paiement":"VIREMENT",)"
        R"("id_resto":"r1","reference":"VIR-1","idempotency_key":"k1"})");
    // The same payment is reused with the optional fields swapped, so this body must lose
    // "reference" and gain "notes". Planning also names its date date_prevue, where create() uses
    // date_paiement.
    paiement.reference.reset();
    paiement.notes = u"acompte"_s;
    EXPECT_EQ(test::runTask(paiements().planifier(paiement)).statut, u"PLANIFIE"_s);
    EXPECT_EQ(backend.lastRequest("POST", "/paiements-fournisseur/planifier")->body,
              R"({"achat_id":"a1","id_resto":"r1","montant":120.5,"date_prevue":"2025-03-10T00:00:00.000",)"
              R"("moyen_paiement":"VIREMENT","notes":"acompte","idempotency_key":"k1"})");
    test::runTask(paiements().confirmer(u"p1"_s));
    // Confirming has nothing to say but still sends an empty object. Other actions, such as
    // pspAbandonner(), send no body at all, and the two must not be mixed up.
    EXPECT_EQ(backend.lastRequest()->body, "{}");
    test::runTask(paiements().contrePasser(u"p1"_s, u"Virement rejeté"_s));
    EXPECT_EQ(backend.lastRequest()->body, R"({"motif":"Virement rejeté"})");
    // This date came in with a Z and goes out with one: the client keeps whether a time is UTC or
    // local and does not convert it.
    test::runTask(paiements().replanifier(u"p1"_s, *PreciseDateTime::parse(u"2025-03-12T00:00:00Z")));
    EXPECT_EQ(backend.lastRequest()->body, R"({"date_prevue":"2025-03-12T00:00:00.000Z"})");
    const PspInitiation initiation = test::runTask(paiements().pspReouvrir(u"p1"_s));
    EXPECT_EQ(initiation.paiement.statut, u"INITIE"_s);
    // The consent page grants access to the bank: its address never shows in a text form.
    EXPECT_TRUE(initiation.toString().startsWith(
        u"PspInitiation(consentUrl: ***, paiement: PaiementFournisseur(id: p1"_s))
        << initiation.toString().toStdString();
    EXPECT_EQ(test::runTask(paiements().getCapabilities(u"r1"_s)).plafond, 5000.0);
    test::runTask(paiements().pspUpdateSettings(u"r1"_s, true, 2500));
    // The ceiling was passed as the whole number 2500 and is written 2500.0, because the client
    // holds it as a floating-point value.
    EXPECT_EQ(backend.lastRequest()->body,
              R"({"virement_fournisseur_enabled":true,"plafond_virement_psp":2500.0})");
}

// The export is read as bytes, so a refusal arrives as bytes too and its code has to be dug out of
// them. The test goes through the successful exports, then the refusals, then the byte reader
// alone, and ends with a cut connection.
TEST_F(AchatsClientsTest, ARefusedExportGetsTheCodeOfItsByteBody) {
    backend.on("POST", "/paiements-fournisseur/p1/export-pain001",
               StandInResponse::bytes("<Document/>", "application/xml"));
    EXPECT_EQ(test::runTask(paiements().exportPain001Unitaire(u"p1"_s)), QByteArray("<Document/>"));
    backend.on("POST", "/paiements-fournisseur/export-pain001",
               StandInResponse::bytes("<Grp/>", "application/xml"));
    EXPECT_EQ(test::runTask(paiements().exportPain001Groupe(u"r1"_s, {u"p1"_s, u"p2"_s})),
              QByteArray("<Grp/>"));
    EXPECT_EQ(backend.lastRequest()->body, R"({"id_resto":"r1","paiement_ids":["p1","p2"]})");

    struct Case {
        QByteArray body;
        int status;
        // The kind follows the HTTP status and the code comes from the body, so a body that cannot
        // be read still gives an error of the right kind.
        AppErrorKind kind;
        std::optional<QString> code;
    };
    // The code may sit inside detail or at the top. Once detail is an object it has the final say:
    // in the third case it has no code, so the top-level "IGNORE" is not used. Bytes that are not
    // valid text or JSON give no code, and the number 42 becomes the text "42".
    const Case cases[] = {
        {R"({"detail":{"code":"PAIEMENT_STATUT_INVALIDE"}})", 409, AppErrorKind::conflict,
         u"PAIEMENT_STATUT_INVALIDE"_s},
        {R"({"code":"RESTO_IBAN_MANQUANT"})", 422, AppErrorKind::validation, u"RESTO_IBAN_MANQUANT"_s},
        {R"({"detail":{"message":"x"},"code":"IGNORE"})", 409, AppErrorKind::conflict, std::nullopt},
        {"\xff\xfe{", 500, AppErrorKind::server, std::nullopt},
        {"pas du json", 404, AppErrorKind::notFound, std::nullopt},
        {R"({"code":42})", 403, AppErrorKind::forbidden, u"42"_s},
    };
    for (const Case& c : cases) {
        // Registering the same path again replaces the previous answer, including the successful
        // export from the start of the test.
        backend.on("POST", "/paiements-fournisseur/p1/export-pain001",
                   StandInResponse::bytes(c.body, "application/octet-stream").withStatus(c.status));
        try {
            test::runTask(paiements().exportPain001Unitaire(u"p1"_s));
            // Reached only if the call returned normally. The exception is caught by hand, since
            // its kind, code and status all have to be compared, and the body is printed to tell
            // the cases apart.
            ADD_FAILURE() << c.body.toStdString();
        } catch (const AppException& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.body.toStdString();
            EXPECT_EQ(e.code(), c.code) << c.body.toStdString();
            EXPECT_EQ(e.statusCode(), c.status);
        }
    }
    // The byte reading itself, case by case.
    EXPECT_EQ(codeServeurDesOctets(R"({"detail":{"code":"A"},"code":"B"})"), u"A"_s);
    EXPECT_EQ(codeServeurDesOctets(R"({"detail":"texte","code":"B"})"), u"B"_s);
    EXPECT_EQ(codeServeurDesOctets(R"({"detail":{}})"), std::nullopt);
    // 0xC3 announces a two-byte UTF-8 character and 0x28 cannot be its second byte, so this is not
    // valid text. The line after it is valid JSON but an array, which has no code either. Neither
    // may throw.
    EXPECT_EQ(codeServeurDesOctets("\xc3\x28"), std::nullopt);
    EXPECT_EQ(codeServeurDesOctets("[1]"), std::nullopt);
    // Without network the exception arrives unchanged.
    backend.on("POST", "/paiements-fournisseur/p1/export-pain001", StandInResponse::drop());
    // A cut leaves no body to read, so there is nothing to add a code to and the exception keeps
    // its own type, which callers rely on to tell a network failure from a refusal.
    EXPECT_THROW(test::runTask(paiements().exportPain001Unitaire(u"p1"_s)), NetworkException);
}

// Reads the file name the server suggests. The extended filename*=UTF-8'' form is preferred to the
// plain one, wherever it stands in the header, because it can carry accents.
TEST(EInvoiceFileName, FromContentDisposition) {
    struct Case {
        const char* value;
        // No value means that the header names no file, and the caller then uses its own name. An
        // empty text is a different result: the header has a filename, but with nothing in it.
        std::optional<QString> expected;
    };
    // Percent signs are decoded only when the result is valid: %C3%A9 gives é, while %FF, which is
    // not UTF-8, and the incomplete %4 leave the name as it was. A plus stays a plus, since this
    // is not a form's encoding. With a charset other than UTF-8 the value is kept raw, prefix
    // included.
    const Case cases[] = {
        {"attachment; filename*=UTF-8''facture%20F-12.pdf", u"facture F-12.pdf"_s},
        {"attachment; filename=\"F 12.pdf\"", u"F 12.pdf"_s},
        {"inline", std::nullopt},
        {"", std::nullopt},
        {"attachment; filename*=utf-8''r%C3%A9sum%C3%A9.pdf", u"résumé.pdf"_s},
        {"attachment; filename*=UTF-8''%FF.pdf", u"%FF.pdf"_s},
        {"attachment; filename*=UTF-8''\"a+b.pdf\"", u"a+b.pdf"_s},
        {"attachment; filename=   ;", u""_s},
        {"attachment; filename=\"a.pdf\"; filename*=UTF-8''b.pdf", u"b.pdf"_s},
        {"attachment; filename*=ISO-8859-1''c.pdf", u"ISO-8859-1''c.pdf"_s},
        {"attachment; filename*=UTF-8''%4.pdf", u"%4.pdf"_s},
        {"attachment; filename*=;", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filenameFromDisposition(QString::fromUtf8(c.value)), c.expected) << c.value;
    }
}

// Runs the calls of the e-invoice inbox on answers reduced to what is required, so that the
// defaults show. Then it breaks records one field at a time to find what the readers refuse.
TEST_F(AchatsClientsTest, EInvoiceInboxCallsAndRecords) {
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search",
               StandInResponse::json(QJsonObject{
                   {"items", QJsonArray{summaryJson()}}, {"total", 1}, {"offset", 0}, {"limit", 50}}));
    // An empty object is a valid answer: each missing counter takes its default, and the result
    // equals a freshly made EInvoiceCounts.
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/counts", StandInResponse::json(QJsonObject{}));
    backend.on("GET", "/einvoice-inbox/inbox/e1", StandInResponse::json(detailJson()));
    backend.on("POST", "/einvoice-inbox/inbox/e1/refuse", StandInResponse::json(detailJson()));
    backend.on("POST", "/einvoice-inbox/inbox/e1/unignore", StandInResponse::json(detailJson()));
    backend.on("GET", "/einvoice-inbox/inbox/e1/pdf",
               StandInResponse::bytes("%PDF", "application/pdf")
                   .withHeader("Content-Disposition", "attachment; filename*=UTF-8''F%201.pdf"));
    backend.on("GET", "/einvoice-inbox/inbox/e2/pdf", StandInResponse::bytes("%PDF", "application/pdf"));

    // The null search text and the empty list of statuses leave no trace in the query, not even an
    // empty key. The sort, the offset and the page size of 50 are sent in any case.
    const EInvoiceSearchResponse page =
        test::runTask(einvoices().search(u"r1"_s, QString(), {}, EInvoiceSort::receivedAtDesc, 0));
    EXPECT_EQ(page.items.at(0).typeDocument, u"FACTURE"_s);
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"sort=received_at_desc&offset=0&limit=50"_s);
    EXPECT_EQ(test::runTask(einvoices().counts(u"r1"_s)), EInvoiceCounts{});
    // The lists are empty, the count is 0 and the flags are false, although the answer mentions
    // none of them. An older or shorter answer can therefore be shown without special care.
    const EInvoiceDetail detail = test::runTask(einvoices().getById(u"e1"_s));
    EXPECT_TRUE(detail.warnings.isEmpty());
    EXPECT_TRUE(detail.lignes.isEmpty());
    EXPECT_EQ(detail.linesCount, 0);
    EXPECT_FALSE(detail.fournisseurIbanPresent || detail.aiMatchingDone || detail.litigeDisponible);
    EXPECT_FALSE(detail.payeeIbanDiffers);
    // The code goes out in its wire form, TX_TVA_ERR, which wire() gives for the enumeration
    // value. The free text travels beside it under its own key.
    test::runTask(einvoices().refuse(u"e1"_s, u"Mauvais taux"_s, wire(RefuseReasonCode::txTvaErr)));
    EXPECT_EQ(backend.lastRequest()->body, R"({"reason":"Mauvais taux","reason_code":"TX_TVA_ERR"})");
    test::runTask(einvoices().unignore(u"e1"_s));
    EXPECT_TRUE(backend.lastRequest()->body.isEmpty());
    // The second argument is a fallback. For e1 the header's name wins and F%201.pdf is decoded to
    // "F 1.pdf"; e2 sends no header, so the name passed in is used.
    const EInvoicePdf named = test::runTask(einvoices().downloadPdf(u"e1"_s, u"facture.pdf"_s));
    EXPECT_EQ(named.filename, u"F 1.pdf"_s);
    EXPECT_EQ(named.bytes, QByteArray("%PDF"));
    EXPECT_EQ(test::runTask(einvoices().downloadPdf(u"e2"_s, u"facture.pdf"_s)).filename, u"facture.pdf"_s);

    // A text amount, or a non-object row, fails the whole answer; fractions of counts are dropped.
    QJsonObject textAmount = detailJson();
    // The same value as text is accepted for a payment's amount but not here. Changing one reader
    // to match the other would break one of the two tests.
    textAmount["montant_ttc"] = "120.5";
    EXPECT_THROW(EInvoiceDetail::fromJson(toJson(textAmount)), JsonReadError);
    QJsonObject fractional = detailJson();
    fractional["lines_count"] = 3.7;
    // 3.7 gives 3, so the fraction is cut off and not rounded to 4.
    EXPECT_EQ(EInvoiceDetail::fromJson(toJson(fractional)).linesCount, 3);
    EXPECT_THROW(EInvoiceSearchResponse::fromJson(toJson(
                     QJsonObject{{"items", QJsonArray{1}}, {"total", 1}, {"offset", 0}, {"limit", 50}})),
                 JsonReadError);
}

// Follows the order a user goes through: ask for the price, then run the analysis at the price
// that was shown. The bodies matter most, because leaving a field out and sending null are not the
// same in these two calls.
TEST_F(AchatsClientsTest, AiMatchingBodiesAndReaders) {
    auto& api = *container->read(eInvoiceAiMatchingApiProvider);
    backend.on("POST", "/einvoice-inbox/inbox/e1/preview-ai-matching-cost",
               StandInResponse::json(QJsonObject{{"cost_eur", 0.12},
                                                 {"pricing_mode", "PAR_LIGNE"},
                                                 {"invoice_lines_count", 4},
                                                 {"candidates_count", 30},
                                                 {"candidates_source", "CATALOGUE"}}));
    // Has no confidence, whose default is checked below. It is kept in a variable so that a
    // required field can be taken away from it at the end.
    QJsonObject line{{"libelle", "Farine"},
                     {"quantite", 3},
                     {"prix_unitaire_ht", 1.2},
                     {"taux_tva", 5.5},
                     {"montant_ht", 3.6}};
    backend.on(
        "POST", "/einvoice-inbox/inbox/e1/run-ai-matching",
        StandInResponse::json(QJsonObject{{"incoming_einvoice", QJsonObject{{"lignes", QJsonArray{line}}}},
                                          {"matches_summary", QJsonObject{{"high_confidence", 1},
                                                                          {"medium_confidence", 0},
                                                                          {"low_confidence", 0},
                                                                          {"no_match", 0},
                                                                          {"container_type_matched", 0},
                                                                          {"total_invoice_lines", 1}}},
                                          {"cost_billed_eur", 0.12},
                                          {"pricing_mode", "PAR_LIGNE"},
                                          {"duration_ms", 812},
                                          {"status", "OK"},
                                          {"ai_usage_event_id", "u1"}}));
    const AiMatchingCostPreview preview = test::runTask(api.previewCost(u"e1"_s, std::nullopt));
    // The preview sends the missing purchase order as an explicit null, whereas run() below leaves
    // the key out altogether.
    EXPECT_EQ(backend.lastRequest()->body, R"({"bon_commande_id":null})");
    EXPECT_FALSE(preview.analyseExistante);
    EXPECT_FALSE(preview.analyseExistanteAt);
    EXPECT_EQ(preview.analysesPrecedentes, 0);
    // The price passed on is the one the preview returned, 0.12, so the request states exactly
    // what was accepted. The threshold of 70 is added by the client.
    const AiMatchingRunResult run = test::runTask(api.run(u"e1"_s, std::nullopt, false, preview.costEur));
    EXPECT_EQ(backend.lastRequest()->body, R"({"accepted_cost_eur":0.12,"confidence_threshold":70})");
    EXPECT_EQ(run.incomingEinvoice.lignes.at(0).quantite, 3.0);
    EXPECT_EQ(run.incomingEinvoice.lignes.at(0).confidence, 0);
    // With a purchase order and a confirmed relaunch, two more keys appear at the end.
    // relance_confirmee is sent when true and omitted when false, as the previous body shows.
    test::runTask(api.run(u"e1"_s, u"bc1"_s, true, 0.12));
    EXPECT_EQ(
        backend.lastRequest()->body,
        R"({"accepted_cost_eur":0.12,"confidence_threshold":70,"bon_commande_id":"bc1","relance_confirmee":true})");
    // The registered answer has its own copy of the line, so this changes nothing there. The label
    // is required: a line without it fails, unlike the missing confidence, which read as 0.
    line.remove("libelle");
    EXPECT_THROW(AiMatchingLine::fromJson(toJson(line)), JsonReadError);
    // A null list is read as an empty one, so the code that shows the lines need not tell "none"
    // from "not given".
    EXPECT_TRUE(
        AiMatchingInvoiceData::fromJson(toJson(QJsonObject{{"lignes", QJsonValue::Null}})).lignes.isEmpty());
}

// Two clients in one test: storing, listing, fetching and deleting a document, then reading the
// receptions of a purchase order. In each, the second half changes one thing and looks at what
// follows from it.
TEST_F(AchatsClientsTest, DocumentsAndReceptions) {
    auto& documents = *container->read(documentStockApiProvider);
    // The size is a floating-point number here and must be read as the whole number 2048. Nothing
    // is said about Factur-X, so that flag must be false and its preview absent.
    const QJsonObject document{{"id", "d1"},
                               {"type", "FACTURE_FOURNISSEUR"},
                               {"nom_original", "f.pdf"},
                               {"nom_fichier", "x.pdf"},
                               {"mime_type", "application/pdf"},
                               {"taille_octets", 2048.0},
                               {"id_resto", "r1"},
                               {"created_at", "2025-03-03T10:00:00Z"}};
    backend.on("POST", "/documents-stock/upload", StandInResponse::json(document, 201));
    backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(QJsonArray{document}));
    backend.on("GET", "/documents-stock/d1/download",
               StandInResponse::json(QJsonObject{{"id", "d1"},
                                                 {"nom_original", "f.pdf"},
                                                 {"nom_fichier", "x.pdf"},
                                                 {"mime_type", "application/pdf"},
                                                 {"taille_octets", 4},
                                                 {"download_url", "https://stockage.example/x?sig=1"}}));
    backend.on("DELETE", "/documents-stock/d1", StandInResponse::empty(204));

    const DocumentStock stored =
        test::runTask(documents.upload(QByteArray("%PDF"), u"f.pdf"_s, u"r1"_s, u"FACTURE_FOURNISSEUR"_s));
    EXPECT_EQ(stored.tailleOctets, 2048);
    EXPECT_FALSE(stored.isFacturx);
    EXPECT_FALSE(stored.facturxPreview);
    QList<test::MultipartPart> parts = backend.lastRequest()->multipart();
    // The parts are checked by position: the file comes first, then its type, then the restaurant.
    // The purchase's id is optional and leaves no empty part behind when it is not given.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].fileName, u"f.pdf"_s);
    EXPECT_EQ(parts[1].name, u"type"_s);
    EXPECT_EQ(parts[2].name, u"id_resto"_s);
    // The same upload tied to a purchase: a fourth part is added at the end with the id as its
    // plain content, and the first three keep their places.
    test::runTask(documents.upload(QByteArray("%PDF"), u"f.pdf"_s, u"r1"_s, u"AVOIR"_s, u"a1"_s));
    parts = backend.lastRequest()->multipart();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[3].body, QByteArray("a1"));
    EXPECT_EQ(test::runTask(documents.listByAchat(u"a1"_s)).size(), 1);
    const DocumentStockDownload download = test::runTask(documents.download(u"d1"_s));
    EXPECT_FALSE(download.fileBase64);
    // The download address carries its own signature, so having it is enough to fetch the file.
    // The text form masks it, which keeps it out of logs and messages.
    EXPECT_TRUE(download.toString().contains(u"downloadUrl: ***"_s));
    test::runTask(documents.del(u"d1"_s));
    EXPECT_EQ(backend.count("DELETE", "/documents-stock/d1"), 1);

    auto& receptions = *container->read(receptionsApiProvider);
    // Has neither totals nor lines: the total then reads as 0 and the lines as an empty list, and
    // the text form must still end cleanly with "lignes: []".
    const QJsonObject reception{{"id", "rc1"},
                                {"numero", "REC-1"},
                                {"date_reception", "2025-03-03"},
                                {"statut", "VALIDEE"},
                                {"id_resto", "r1"},
                                {"created_at", "2025-03-03T10:00:00Z"},
                                {"updated_at", "2025-03-03T10:00:00Z"}};
    backend.on("GET", "/receptions/by-bon-commande/bc1", StandInResponse::json(QJsonArray{reception}));
    const Reception read = test::runTask(receptions.listByBonCommande(u"bc1"_s)).at(0);
    EXPECT_EQ(read.totalReelTtc, 0.0);
    EXPECT_TRUE(read.lignes.isEmpty());
    EXPECT_TRUE(read.toString().endsWith(u"lignes: []"_s + u')')) << read.toString().toStdString();
    // The line has its ids and dates but lacks other fields the reader requires, so it is the line
    // and not the reception that is broken.
    QJsonObject broken = reception;
    broken["lignes"] = QJsonArray{QJsonObject{{"id", "l1"},
                                              {"reception_id", "rc1"},
                                              {"created_at", "2025-03-03T10:00:00Z"},
                                              {"updated_at", "2025-03-03T10:00:00Z"}}};
    backend.on("GET", "/receptions/by-bon-commande/bc1",
               StandInResponse::json(QJsonArray{reception, broken}));
    // The first reception is valid, yet the whole list fails with the second. A partial list would
    // look complete to the user, so none is returned.
    EXPECT_THROW(test::runTask(receptions.listByBonCommande(u"bc1"_s)), JsonReadError);
}

// Reaches the calls the tests above leave out. The concern is the path and the body of each, so
// most of the answers are the smallest their readers accept.
TEST_F(AchatsClientsTest, TheRemainingActionsReachTheirPathsWithTheirBodies) {
    const QJsonObject initiation{{"consent_url", "https://b.example/c"}, {"paiement", paiementJson()}};
    backend.on("GET", "/paiements-fournisseur/p1", StandInResponse::json(paiementJson()));
    // The two ways to start a transfer give the same kind of answer, a consent address with the
    // payment, so one object serves both paths.
    for (const char* path :
         {"/paiements-fournisseur/p1/payer-maintenant", "/paiements-fournisseur/p1/psp/initier"}) {
        backend.on("POST", QString::fromLatin1(path), StandInResponse::json(initiation));
    }
    for (const char* path :
         {"/paiements-fournisseur/p1/annuler", "/paiements-fournisseur/p1/psp/abandonner"}) {
        backend.on("POST", QString::fromLatin1(path), StandInResponse::empty(204));
    }
    for (const char* action : {"rapprocher", "ignore", "litige"}) {
        backend.on("POST", u"/einvoice-inbox/inbox/e1/"_s + QLatin1String(action),
                   StandInResponse::json(detailJson()));
    }
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1", StandInResponse::json(QJsonArray{summaryJson()}));
    backend.on("GET", "/documents-stock/by-reception/rc1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/search",
               StandInResponse::json(
                   QJsonObject{{"items", QJsonArray{}}, {"total", 0}, {"offset", 50}, {"limit", 50}}));

    EXPECT_EQ(test::runTask(paiements().getById(u"p1"_s)).id, u"p1"_s);
    test::runTask(paiements().payerMaintenant(u"p1"_s));
    test::runTask(paiements().pspInitier(u"p1"_s));
    test::runTask(paiements().annuler(u"p1"_s));
    // Cancelling sends an empty object, while abandoning at the provider, two lines below, sends
    // nothing. lastRequest() without a path means the latest of all, so each check has to follow
    // its own call directly.
    EXPECT_EQ(backend.lastRequest()->body, "{}");
    test::runTask(paiements().pspAbandonner(u"p1"_s));
    EXPECT_TRUE(backend.lastRequest()->body.isEmpty());
    for (const char* path :
         {"/paiements-fournisseur/p1/payer-maintenant", "/paiements-fournisseur/p1/psp/initier"}) {
        // These two calls were made several requests ago, so the method and path are given to find
        // them again. Neither may carry a body.
        EXPECT_TRUE(backend.lastRequest("POST", QString::fromLatin1(path))->body.isEmpty()) << path;
    }
    test::runTask(einvoices().rapprocher(u"e1"_s, u"a1"_s));
    EXPECT_EQ(backend.lastRequest()->body, R"({"achat_id":"a1"})");
    test::runTask(einvoices().ignore(u"e1"_s, u"Papier"_s));
    EXPECT_EQ(backend.lastRequest()->body, R"({"reason":"Papier"})");
    test::runTask(einvoices().litige(u"e1"_s, u"Quantité"_s, u"CMD_ERR"_s));
    // A dispute names its free text commentaire, where ignoring and refusing call it reason. The
    // code keeps the same key, reason_code, as in a refusal.
    EXPECT_EQ(backend.lastRequest()->body, R"({"commentaire":"Quantité","reason_code":"CMD_ERR"})");
    EXPECT_EQ(test::runTask(einvoices().list(u"r1"_s)).size(), 1);
    EXPECT_EQ(backend.lastRequest()->query.toString(), u"offset=0&limit=50"_s);
    test::runTask(
        einvoices().search(u"r1"_s, u"métro"_s, {u"EN_ATTENTE"_s}, EInvoiceSort::dateFactureDesc, 50));
    // Decoded before the comparison, since é is percent-encoded in an address and the expected
    // text would be hard to read. The search text comes first, then the statuses, the sort and the
    // page. Offset 50 with a limit of 50 asks for the second page.
    EXPECT_EQ(backend.lastRequest()->query.toString(QUrl::FullyDecoded),
              u"q=métro&statuts=EN_ATTENTE&sort=date_facture_desc&offset=50&limit=50"_s);
    EXPECT_TRUE(
        test::runTask(container->read(documentStockApiProvider)->listByReception(u"rc1"_s)).isEmpty());
}

// Checks which sentence the user reads when an e-invoice action fails. A code that is known
// decides first, then the HTTP status, and a general sentence covers the rest.
TEST(EInvoiceMessages, CodeFirstThenStatus) {
    struct Case {
        std::optional<QString> code;
        int status;
        const char16_t* expected;
    };
    // Both 409 cases matter together: the known code gets its own explanation, while the unknown
    // "AUTRE" falls back to the sentence for the status. 400 has a sentence of its own without any
    // code, and 503 gets the general one.
    const Case cases[] = {
        {u"EINVOICE_ACHAT_DEJA_LIE"_s, 409,
         u"Cette facture existante porte déjà une pièce électronique : elle ne peut pas être liée une "
         u"seconde fois."},
        {std::nullopt, 400,
         u"La Plateforme Agréée n'a pas accepté l'envoi : rien n'a été transmis au fournisseur. Réessayez "
         u"dans un "
         u"instant."},
        {u"AUTRE"_s, 409, u"Action impossible dans l’état actuel de la facture."},
        {std::nullopt, 503, u"Une erreur est survenue, réessayez."},
    };
    for (const Case& c : cases) {
        AppErrorDetails details;
        details.code = c.code;
        // The server's own message is filled in so that the comparison also proves it is not
        // shown: what the user reads comes from the code or the status.
        const ServerException error(u"message du serveur"_s, c.status, details);
        EXPECT_EQ(messageErreurEinvoiceFr(error), QString::fromUtf16(c.expected)) << c.status;
    }
    AppErrorDetails interdit;
    interdit.code = u"ACHAT_EINVOICE_SUPPRIMER_INTERDIT"_s;
    // The same exception is given to two functions that each look for their own case. The first
    // recognises the code and returns a message; the second returns nothing, which lets a caller
    // try them one after the other.
    EXPECT_TRUE(messageSuppressionEinvoiceInterditeFr(ConflictException(std::nullopt, interdit)));
    EXPECT_FALSE(messageFactureNonValideeFr(ConflictException(std::nullopt, interdit)));
    EXPECT_EQ(refuseReasonCodeFromWire(u"DEST_ERR"), RefuseReasonCode::destErr);
    // A code this program does not know, such as X, becomes unknown instead of an error, so a
    // reason added later on the server can still be displayed, as "Motif inconnu".
    EXPECT_EQ(refuseReasonCodeFromWire(u"__unknown__"), RefuseReasonCode::unknown);
    EXPECT_EQ(label(refuseReasonCodeFromWire(u"X")), u"Motif inconnu"_s);
}

}  // namespace
}  // namespace tavik::achats
