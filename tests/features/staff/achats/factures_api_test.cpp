// The purchases client against the stand-in back-end: each operation's method, path, query and
// body; the creation and correction bodies; the list query keys.

#include "features/staff/achats/factures/data/factures_api.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

QJsonObject achatAnswer(const QString& id = u"a1"_s) {
    return QJsonObject{{"id", id},
                       {"date_heure", "2025-03-03T10:00:00"},
                       {"moyen_achat", "VIREMENT"},
                       {"type", "FACTURE"},
                       {"statut", "BROUILLON"},
                       {"statut_paiement", "NON_PAYEE"},
                       {"id_resto", "r1"},
                       {"created_at", "2025-03-03T10:00:00Z"},
                       {"updated_at", "2025-03-03T10:00:00Z"}};
}

// "k=v&k=v", decoded, in the order sent.
QString queryOf(const test::RecordedRequest* request) {
    QStringList parts;
    // The items come as a list, not a map, so a key sent twice shows up twice. Full decoding lets
    // the expected texts hold plain spaces and accents, as in "F 1" or "Métro".
    for (const auto& [key, value] : request->query.queryItems(QUrl::FullyDecoded)) {
        parts.append(key + u'=' + value);
    }
    return parts.join(u'&');
}

// GoogleTest builds a new fixture for each case, so the registered answers and the request counts
// of one case don't reach the next.
class FacturesApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    // The container is null until SetUp has run, so this can't be used in a constructor or a
    // member initialiser.
    FacturesApi& api() { return *container->read(facturesApiProvider); }
    // The member order matters: the container is declared last and so destroyed first, while the
    // back-end and session its overrides were made from still exist.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(FacturesApiTest, ListQueriesSendOnlyTheGivenFilters) {
    backend.on("GET", "/achats/by-resto/r1/search",
               StandInResponse::json(QJsonObject{
                   {"items", QJsonArray{achatAnswer()}}, {"total", 1}, {"offset", 0}, {"limit", 50}}));
    backend.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(QJsonObject{{"a_verifier", 2}}));

    // "TOUS", a blank text and no type: only the sort, the offset and the limit.
    const AchatSearchResult page = test::runTask(api().search(u"r1"_s, AchatsListeFiltres{.q = u"   "_s}, 50,
                                                              achatStatutWorkflowDepuisFiltre(u"TOUS"_s)));
    // The answer has no workflow status of its own, only BROUILLON and NON_PAYEE, and must still
    // be read as aVerifier.
    EXPECT_EQ(page.items.at(0).statutWorkflow, AchatStatutWorkflow::aVerifier);
    // The call gives neither a sort nor an offset. Their defaults, created_at_desc and 0, are
    // written into the query all the same.
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/by-resto/r1/search")),
              u"sort=created_at_desc&offset=0&limit=50"_s);

    // One day, 3 March: from its local midnight to its last millisecond, with the local offset.
    const QDate day(2025, 3, 3);
    // Local time makes the expected text depend on the machine's time zone, which is why the
    // offset is worked out below instead of being written as a constant.
    const QDateTime start(day, QTime(0, 0), Qt::LocalTime);
    const QDateTime end(day, QTime(23, 59, 59, 999), Qt::LocalTime);
    // One offset serves both ends of the day, so the chosen date must have no clock change between
    // its midnight and its last millisecond.
    const int seconds = start.offsetFromUtc();
    // The sign is written apart and the digits come from the absolute value. For 3600 seconds this
    // gives "+", 1 and 0, so "+01:00"; for -12600 it gives "-", 3 and 1800 / 60 = 30, so "-03:30".
    const QString zone = u"%1%2:%3"_s.arg(QChar(seconds < 0 ? u'-' : u'+'))
                             .arg(std::abs(seconds) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(seconds) % 3600 / 60, 2, 10, QLatin1Char('0'));
    test::runTask(api().search(u"r1"_s,
                               AchatsListeFiltres{.types = {u"FACTURE"_s, u"AVOIR"_s},
                                                  .electroniques = true,
                                                  .debut = start,
                                                  .fin = end,
                                                  .q = u" Métro "_s},
                               200, AchatStatutWorkflow::aPayer, AchatSearchSort::echeanceAsc, 100));
    // The type list becomes one achat_types key per entry, in list order, and the spaces around
    // the search text are trimmed. The 200 and the last 100 of the call are the limit and the
    // offset.
    EXPECT_EQ(
        queryOf(backend.lastRequest("GET", "/achats/by-resto/r1/search")),
        QString(
            u"q=Métro&achat_types=FACTURE&achat_types=AVOIR&electroniques=true&start_date=2025-03-03T00:00:00.000"_s +
            zone + u"&end_date=2025-03-03T23:59:59.999"_s + zone +
            u"&statut_workflow=A_PAYER&sort=echeance_asc&offset=100&limit=200"_s));

    const AchatCounts counts =
        test::runTask(api().counts(u"r1"_s, AchatsListeFiltres{.types = {u"AVOIR"_s}}));
    // The canned answer holds a_verifier alone, so the counts it leaves out must not make the
    // reading fail.
    EXPECT_EQ(counts.aVerifier, 2);
    // A count has no page: unlike the search, it sends no sort, offset or limit.
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/by-resto/r1/counts")), u"achat_types=AVOIR"_s);
}

TEST_F(FacturesApiTest, CreationBodyComputesTheDeductibleVatAndKeepsTheKeyOrder) {
    // The answer is reduced to an id, the one thing the creation call hands back.
    backend.on("POST", "/achats/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    CreationProclamee creation{.type = u"FACTURE"_s,
                               .statut = u"BROUILLON"_s,
                               .restoId = u"r1"_s,
                               .montantHt = 100.0,
                               .montantTtc = 125.5,
                               .dateHeure = *PreciseDateTime::parse(u"2025-03-03T10:00:00"),
                               .periodeTva = QDate(2025, 3, 1)};
    // The deductible VAT is the sum of the standard lines: 20.0 + 5.5 = 25.5. The intracom line's
    // 4.0 stays out of it; counting it would give 29.5. That line also has no rate, to show that a
    // missing one is sent as null.
    creation.lignesTva = {
        {.baseHt = 100, .montantTva = 20.0, .taux = 20.0, .regime = AchatRegimeTva::standard},
        {.baseHt = 20, .montantTva = 4.0, .regime = AchatRegimeTva::intracom},
        {.baseHt = 100,
         .montantTva = 5.5,
         .taux = 5.5,
         .regime = AchatRegimeTva::standard,
         .nature = AchatNatureTva::immobilisation,
         .tvaSaisieManuellement = true}};
    creation.fournisseurId = u"f1"_s;
    creation.avoirNetDeTaxe = false;
    EXPECT_EQ(test::runTask(api().createProclame(creation)), u"a9"_s);
    // Whole amounts keep their decimal (100.0), and a date parsed without a zone is written
    // without one. The payment means and payment status were not set above, so VIREMENT and
    // NON_PAYEE are defaults. An absent document is sent as null, while other absent values, such
    // as an empty line list, lose their key.
    EXPECT_EQ(
        backend.lastRequest("POST", "/achats/")->body,
        R"({"saisie_mode":"MONTANTS_PROCLAMES","montant_ht":100.0,"montant_tva_deductible":25.5,"montant_ttc":125.5,)"
        R"("date_heure":"2025-03-03T10:00:00.000","lignes_tva":[)"
        R"({"base_ht":100.0,"montant_tva":20.0,"taux":20.0,"regime":"STANDARD","nature":"BIENS_SERVICES","tva_saisie_manuellement":false},)"
        R"({"base_ht":20.0,"montant_tva":4.0,"taux":null,"regime":"INTRACOM","nature":"BIENS_SERVICES","tva_saisie_manuellement":false},)"
        R"({"base_ht":100.0,"montant_tva":5.5,"taux":5.5,"regime":"STANDARD","nature":"IMMOBILISATION","tva_saisie_manuellement":true}],)"
        R"("document_id":null,"moyen_achat":"VIREMENT","type":"FACTURE","statut":"BROUILLON","statut_paiement":"NON_PAYEE",)"
        R"("id_resto":"r1","fournisseur_id":"f1","periode_tva":"2025-03-01","avoir_net_de_taxe":false})");

    // No lines: a deductible VAT of 0 and no key; the document's id when there is one.
    creation.lignesTva.clear();
    creation.documentId = u"d1"_s;
    // A year below 1000 checks the padding to four digits: 987 must come out as 0987.
    creation.periodeTva = QDate(987, 1, 5);
    // The body builder is called directly here, so no request is recorded for this part.
    const Json body = corpsCreationProclamee(creation);
    // The totals are still 100 and 125.5, so a VAT taken from their difference would be 25.5.
    // Getting 0 shows that it is summed from the lines.
    EXPECT_EQ(body["montant_tva_deductible"].toDouble(), 0.0);
    EXPECT_FALSE(body.contains("lignes_tva"));
    EXPECT_EQ(body["document_id"].toString(), u"d1"_s);
    EXPECT_EQ(body["periode_tva"].toString(), u"0987-01-05"_s);

    // An answer without a text id fails.
    backend.on("POST", "/achats/", StandInResponse::json(QJsonObject{{"id", 9}}, 201));
    // The id is the number 9. It is not turned into "9": the read fails even though the status is
    // 201.
    EXPECT_THROW(test::runTask(api().createProclame(creation)), JsonReadError);
}

TEST_F(FacturesApiTest, CorrectionClearsWithNullAndLeavesUntouchedLinksOut) {
    backend.on("PATCH", "/achats/a1", StandInResponse::json(achatAnswer()));
    CorrectionProclamee correction{
        .montantHt = 10, .montantTtc = 12, .dateHeure = *PreciseDateTime::parse(u"2025-03-03T10:00:00Z")};
    // A link has three states: left alone, its key is absent; efface() sends null; vers() sends
    // the new text.
    correction.bonCommandeId = LienCorrige::efface();
    correction.numeroFacture = LienCorrige::vers(u"F-12"_s);
    // An empty list that was set is sent as [], so a correction can remove all the lines. In a
    // creation, an empty list drops the key instead.
    correction.lignesTva = QList<AchatLigneTvaRequest>{};
    test::runTask(api().patch(u"a1"_s, correction));
    // The order is the client's own, not that of the assignments: numero_facture comes before
    // bon_commande_id although it was set after it. The date was parsed with a Z and keeps it.
    EXPECT_EQ(backend.lastRequest("PATCH", "/achats/a1")->body,
              R"({"montant_ht":10.0,"montant_ttc":12.0,"date_heure":"2025-03-03T10:00:00.000Z",)"
              R"("numero_facture":"F-12","bon_commande_id":null,"lignes_tva":[]})");
}

TEST_F(FacturesApiTest, EveryOtherOperationReachesItsPath) {
    backend.on("GET", "/achats/a1", StandInResponse::json(achatAnswer()));
    // A 204 has no body, so the deletion must succeed without reading any JSON.
    backend.on("DELETE", "/achats/a1", StandInResponse::empty(204));
    backend.on("POST", "/achats/a1/validate", StandInResponse::json(achatAnswer()));
    backend.on("GET", "/achats/a1/einvoice", StandInResponse::json(QJsonObject{{"detail", "absent"}}, 404));
    backend.on(
        "GET", "/achats/taux-tva",
        StandInResponse::json(QJsonObject{
            {"taux_defaut", "20"},
            {"territoires", QJsonArray{QJsonObject{{"nom", "France"}, {"taux", QJsonArray{"20", "5.5"}}}}},
            {"regimes", QJsonArray{"STANDARD"}},
            {"natures", QJsonArray{"BIENS_SERVICES"}}}));
    backend.on("GET", "/achats/exists",
               StandInResponse::json(QJsonObject{{"exists", true}, {"achat_id", "a0"}}));
    // An empty object is a valid answer here and must be read without an error.
    backend.on("GET", "/achats/detect-doublon", StandInResponse::json(QJsonObject{}));
    backend.on(
        "POST", "/achats/a1/doublon/dismiss",
        StandInResponse::json(QJsonObject{{"achat_id", "a1"}, {"cible_type", "ACHAT"}, {"cible_id", "a0"}}));
    backend.on("GET", "/achats/by-resto/r1/fournisseur/f1", StandInResponse::json(QJsonArray{achatAnswer()}));
    backend.on("GET", "/achats/by-resto/r1", StandInResponse::json(QJsonArray{}));

    EXPECT_EQ(test::runTask(api().getById(u"a1"_s)).id, u"a1"_s);
    test::runTask(api().del(u"a1"_s));
    EXPECT_EQ(backend.count("DELETE", "/achats/a1"), 1);
    test::runTask(api().validate(u"a1"_s));
    // Validation sends no body at all, not even an empty object.
    EXPECT_TRUE(backend.lastRequest("POST", "/achats/a1/validate")->body.isEmpty());
    EXPECT_THROW(test::runTask(api().pieceElectronique(u"a1"_s)), NotFoundException);
    // The rates stay texts, exactly as received, and are not converted to numbers.
    EXPECT_EQ(test::runTask(api().tauxTva()).territoires.at(0).taux, QStringList({u"20"_s, u"5.5"_s}));
    EXPECT_EQ(test::runTask(api().exists(u"f1"_s, u"r1"_s, u"F 1"_s, u"AVOIR"_s)).achatId, u"a0"_s);
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/exists")),
              u"id_resto=r1&fournisseur_id=f1&numero_facture=F 1&type=AVOIR"_s);
    test::runTask(api().detectDoublon({.dateFacture = *PreciseDateTime::parse(u"2025-03-03T10:00:00"),
                                       .exclureAchatId = u"a1"_s,
                                       .fournisseurId = u""_s,
                                       .fournisseurSiren = u"123456789"_s,
                                       .restoId = u"r1"_s,
                                       .montantTtc = 120.0,
                                       .numeroFacture = u"F-1"_s,
                                       .type = u"FACTURE"_s}));
    // The empty supplier id is left out rather than sent as a blank value, and the amount keeps
    // its decimal: 120.0.
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/detect-doublon")),
              u"id_resto=r1&type=FACTURE&fournisseur_siren=123456789&numero_facture=F-1&montant_ttc=120.0&"
              u"date_facture=2025-03-03T10:00:00.000&exclure_achat_id=a1"_s);
    // The answer has no flag saying the pair was already dismissed, which must be read as false.
    EXPECT_FALSE(
        test::runTask(api().dismissDoublon(u"a1"_s, u"a0"_s, AchatDoublonCibleType::achat)).dejaEcarte);
    EXPECT_EQ(backend.lastRequest("POST", "/achats/a1/doublon/dismiss")->body,
              R"({"cible_type":"ACHAT","cible_id":"a0"})");
    EXPECT_EQ(test::runTask(api().listByRestoAndFournisseur(u"r1"_s, u"f1"_s)).size(), 1);
    // With no page given, this list asks for 5 rows and puts the limit before the offset, the
    // reverse of the search.
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/by-resto/r1/fournisseur/f1")),
              u"limit=5&offset=0"_s);
    test::runTask(api().listByRestoNStatut(u"r1"_s));
    // With the restaurant alone, the call falls back to invoices and a page of 200.
    EXPECT_EQ(queryOf(backend.lastRequest("GET", "/achats/by-resto/r1")),
              u"achat_types=FACTURE&offset=0&limit=200"_s);
}

TEST_F(FacturesApiTest, FacturXCreationUploadsTheFileOnceAndIsNeverResent) {
    // The line count is written 3.0 to check that a decimal number is read as the integer 3. The
    // warnings key is absent and must give an empty list.
    QJsonObject answer{{"achat", achatAnswer()},
                       {"parsing_meta", QJsonObject{{"profile", "EN16931"},
                                                    {"has_lines", true},
                                                    {"lines_count", 3.0},
                                                    {"fournisseur_nom", "Métro"}}},
                       {"matching_meta",
                        QJsonObject{{"fournisseur_matched", false}, {"fournisseur_match_reason", "aucun"}}}};
    backend.on("POST", "/achats/from-facturx", StandInResponse::json(answer, 201));
    const AchatFromFacturxResult result =
        test::runTask(api().createFromFacturx(QByteArray("%PDF-1.7"), u"facture.pdf"_s, u"r1"_s));
    EXPECT_EQ(result.parsingMeta.linesCount, 3);
    EXPECT_TRUE(result.parsingMeta.warnings.isEmpty());
    const QList<test::MultipartPart> parts = backend.lastRequest("POST", "/achats/from-facturx")->multipart();
    // This has to stop the case on failure, since the lines below index both parts.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, u"file"_s);
    EXPECT_EQ(parts[0].fileName, u"facture.pdf"_s);
    EXPECT_EQ(parts[0].body, QByteArray("%PDF-1.7"));
    EXPECT_EQ(parts[1].body, QByteArray("r1"));

    // A lost answer is reported, never sent a second time.
    backend.on("POST", "/achats/from-facturx", StandInResponse::drop());
    EXPECT_THROW(test::runTask(api().createFromFacturx(QByteArray("x"), u"f.pdf"_s, u"r1"_s)), AppException);
    // One request from the success above and one from the dropped answer make 2. An automatic
    // retry would make 3, and could create the purchase twice.
    EXPECT_EQ(backend.count("POST", "/achats/from-facturx"), 2);
}

}  // namespace
}  // namespace tavik::achats
