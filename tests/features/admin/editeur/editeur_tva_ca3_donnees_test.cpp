// The data behind the VAT return page: late documents and regularisations read and written
// back, the regularisation client against the stand-in back-end, the two period rules, and the
// resolution of a CA3 line's elements into purchase pieces (how many reads each case costs).

#include "editeur_samples.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/models/editeur_document_tardif.h"
#include "features/admin/editeur/models/editeur_pieces_ligne.h"
#include "features/admin/editeur/models/editeur_regularisation.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/state/editeur_pieces_ligne_provider.h"
#include "features/admin/editeur/utils/editeur_periodes_regles.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// One late document with montant_tva as a JSON number, although the model keeps the amount as
// text: 12.5 has to come out as the string 12.5. The tests use it whole, inside a listing, or with
// one key removed.
constexpr char kTardifDonnees[] =
    R"({"achat_id":"a9","achat_numero":"F-9","date_exigibilite":"2026-09-12","date_saisie":"2026-11-02T09:00:00Z",)"
    R"("periode_id":"p9","periode_libelle":"Septembre 2026","periode_statut":"DEPOSEE",)"
    R"("comportement":"SIGNALEMENT_REGULARISATION","message":"Arrivée après le dépôt","montant_tva":12.5})";

// Holds an unknown word for mecanisme_origine and a known one for nature_origine, because the two
// are read by opposite rules: the first falls back to a marker value, the second refuses what it
// does not know. The key avertissements is absent and has to read as an empty list.
constexpr char kRegularisationDonnees[] =
    R"({"id":"r1","type":"AUTOLIQUIDATION_OMISE","code_ligne_ca3":"A3","numero_affiche":"A3",)"
    R"("libelle_ligne":"Prestations","montant":"40.00","periode_rattrapage_id":"p11",)"
    R"("periode_rattrapage_libelle":"Novembre 2026","cadre_correspondance_obligatoire":true,)"
    R"("created_at":"2026-11-02T09:00:00Z","updated_at":"2026-11-02T09:00:00Z",)"
    R"("date_exigibilite_origine":"2026-09-12","mecanisme_origine":"FUTUR","nature_origine":"SERVICES"})";

// Makes a period of one month: a month later less one day is the last day whatever the length of
// the month, so 1 February 2026 gives 28 February. debut has to be the first of a month for that.
// estFigee keeps its default, and the tests that need a frozen period set it themselves.
EditeurPeriodeTva periodeDonnees(const QString& id, QDate debut, EditeurStatutPeriodeTva statut) {
    EditeurPeriodeTva p;
    p.id = id;
    p.libelle = id;
    p.dateDebut = debut;
    p.dateFin = debut.addMonths(1).addDays(-1);
    p.statut = statut;
    return p;
}

TEST(EditeurTvaCa3Donnees, LateDocumentsReadAsTheServerSendsThem) {
    const EditeurDocumentsTardifsListe liste = EditeurDocumentsTardifsListe::fromJson(
        Json::parse(QByteArray(R"({"total":2.9,"documents":[)") + kTardifDonnees + "]}"));
    // The decimals are cut, not rounded, and the total stays what the server announced even though
    // the listing holds a single document.
    EXPECT_EQ(liste.total, 2);
    ASSERT_EQ(liste.documents.size(), 1);
    const EditeurDocumentTardif& d = liste.documents.first();
    EXPECT_EQ(d.montantTva, u"12.5"_s);
    EXPECT_TRUE(d.appelleRegularisation());
    EXPECT_FALSE(d.droitPerime());
    EXPECT_EQ(EditeurDocumentsTardifsListe::fromJson(liste.toJson()), liste);

    // A null total and a missing list are both tolerated and give the same value as a listing
    // built empty.
    EXPECT_EQ(EditeurDocumentsTardifsListe::fromJson(Json::parse(R"({"total":null})")),
              EditeurDocumentsTardifsListe{});
    // Separates what may be missing from what may not: a document without its amount counts as 0,
    // one without its period cannot be read and throws.
    Json sansMontant = Json::parse(kTardifDonnees);
    sansMontant.remove("montant_tva");
    EXPECT_EQ(EditeurDocumentTardif::fromJson(sansMontant).montantTva, u"0"_s);
    Json sansPeriode = Json::parse(kTardifDonnees);
    sansPeriode.remove("periode_id");
    EXPECT_THROW(EditeurDocumentTardif::fromJson(sansPeriode), JsonReadError);
}

TEST(EditeurTvaCa3Donnees, RegularisationsReadWriteBackAndRefuseAnUnknownNature) {
    const EditeurRegularisation r = EditeurRegularisation::fromJson(Json::parse(kRegularisationDonnees));
    EXPECT_EQ(r.mecanismeOrigine, EditeurMecanismeTva::inconnu);
    // The unknown word is not kept: it is written back as a marker, which reads as inconnu again.
    // That is what makes the round trip below give an equal object.
    EXPECT_EQ(r.toJson()["mecanisme_origine"].toString(), u"__INCONNU__"_s);
    EXPECT_EQ(r.natureOrigine, EditeurNatureAchat::services);
    EXPECT_EQ(r.dateExigibiliteOrigine, QDate(2026, 9, 12));
    EXPECT_TRUE(r.avertissements.isEmpty());
    EXPECT_EQ(EditeurRegularisation::fromJson(r.toJson()), r);

    Json natureFuture = Json::parse(kRegularisationDonnees);
    natureFuture.set("nature_origine", "FUTURE");
    EXPECT_THROW(EditeurRegularisation::fromJson(natureFuture), JsonReadError);
    // The type is as strict as the nature: an unknown value throws and takes no fallback, unlike
    // the mechanism above.
    Json typeFutur = Json::parse(kRegularisationDonnees);
    typeFutur.set("type", "FUTUR");
    EXPECT_THROW(EditeurRegularisation::fromJson(typeFutur), JsonReadError);

    const EditeurRegularisationListe vide = EditeurRegularisationListe::fromJson(Json::parse("{}"));
    EXPECT_EQ(vide.total, 0);
    EXPECT_TRUE(vide.regularisations.isEmpty());
}

// Blank text decides whether a key is present, not how it is written: the notes made of spaces
// disappear, while the spaces around oubli are kept. The comparison is on the serialised text, so
// it fixes the order of the keys too.
TEST(EditeurTvaCa3Donnees, CreationBodyLeavesOutWhatIsAbsentOrBlank) {
    EditeurRegularisationDemande d;
    d.type = EditeurTypeRegularisation::autoliquidationOmise;
    d.montant = u"200.00"_s;
    d.periodeRattrapageId = u"p11"_s;
    d.dateExigibiliteOrigine = QDate(2026, 9, 2);
    d.natureErreur = u"  oubli  "_s;
    d.notes = u"   "_s;
    d.natureOrigine = EditeurNatureAchat::services;
    EXPECT_EQ(
        QString::fromUtf8(d.corps().toBytes()),
        uR"({"type":"AUTOLIQUIDATION_OMISE","montant":"200.00","periode_rattrapage_id":"p11",)"
        uR"("date_exigibilite_origine":"2026-09-02","nature_erreur":"  oubli  ","nature_origine":"SERVICES"})"_s);
}

// The result is in order of date, p1 before p3, although the list has them the other way round.
// The period p2 drops out because it is filed, p6 because it comes later, and p5 because it is the
// current one.
TEST(EditeurTvaCa3Donnees, EarlierPeriodsNotFiledAreTheOpenOnesEndingBefore) {
    const EditeurPeriodeTva courante =
        periodeDonnees(u"p5"_s, QDate(2026, 5, 1), EditeurStatutPeriodeTva::preparee);
    const QList<EditeurPeriodeTva> liste{
        courante, periodeDonnees(u"p3"_s, QDate(2026, 3, 1), EditeurStatutPeriodeTva::preparee),
        periodeDonnees(u"p1"_s, QDate(2026, 1, 1), EditeurStatutPeriodeTva::brouillon),
        periodeDonnees(u"p2"_s, QDate(2026, 2, 1), EditeurStatutPeriodeTva::deposee),
        periodeDonnees(u"p6"_s, QDate(2026, 6, 1), EditeurStatutPeriodeTva::brouillon)};
    QStringList ids;
    for (const EditeurPeriodeTva& p : periodesAnterieuresNonDeposees(liste, courante)) {
        ids.append(p.id);
    }
    EXPECT_EQ(ids, (QStringList{u"p1"_s, u"p3"_s}));
}

// With an origin in April 2025, m7 and m6 remain, in the order of the list and not by date. m3
// comes before, m4b covers the same month, and m5 comes after but is frozen. Without an origin the
// date no longer counts and just the two frozen periods drop out, leaving four.
TEST(EditeurTvaCa3Donnees, CatchUpCandidatesAfterTheOriginAndTheExpiryOfARight) {
    EditeurPeriodeTva origine = periodeDonnees(u"t2"_s, QDate(2025, 4, 1), EditeurStatutPeriodeTva::deposee);
    origine.estFigee = true;
    EditeurPeriodeTva figee = periodeDonnees(u"m5"_s, QDate(2025, 5, 1), EditeurStatutPeriodeTva::deposee);
    figee.estFigee = true;
    const QList<EditeurPeriodeTva> liste{
        periodeDonnees(u"m7"_s, QDate(2025, 7, 1), EditeurStatutPeriodeTva::brouillon),
        periodeDonnees(u"m3"_s, QDate(2025, 3, 1), EditeurStatutPeriodeTva::brouillon),
        origine,
        periodeDonnees(u"m4b"_s, QDate(2025, 4, 1), EditeurStatutPeriodeTva::brouillon),
        figee,
        periodeDonnees(u"m6"_s, QDate(2025, 6, 1), EditeurStatutPeriodeTva::preparee)};
    const auto ids = [](const QList<EditeurPeriodeTva>& periodes) {
        QStringList r;
        for (const EditeurPeriodeTva& p : periodes) {
            r.append(p.id);
        }
        return r;
    };
    EXPECT_EQ(ids(candidatsRattrapage(liste, origine)), (QStringList{u"m7"_s, u"m6"_s}));
    EXPECT_EQ(ids(candidatsRattrapage(liste, std::nullopt)),
              (QStringList{u"m7"_s, u"m3"_s, u"m4b"_s, u"m6"_s}));
    // The limit is 31 December of the second year after the one given, so the first and the last
    // day of 2024 lead to the same date.
    EXPECT_EQ(butoirRecuperationDepuis(QDate(2024, 1, 1)), QDate(2026, 12, 31));
    EXPECT_EQ(butoirRecuperationDepuis(QDate(2024, 12, 31)), QDate(2026, 12, 31));
}

// The error is held through a pointer to std::exception so that it keeps its real type, by which
// the function under test can tell an AppException from another; a copy into the base type would
// lose it. nom is printed when the case fails.
struct RefusDonneesCas {
    const char* nom;
    std::shared_ptr<const std::exception> erreur;
    QList<EditeurPeriodeManquante> attendu;
};

// The refusals built here share one code, so any difference between their results comes from the
// details.
std::shared_ptr<const std::exception> refusDonnees(const char* details) {
    return std::make_shared<ConflictException>(
        std::nullopt, AppErrorDetails{u"EDITEUR_PERIODE_DEPOT_HORS_ORDRE"_s, nullptr, Json::parse(details)});
}

TEST(EditeurTvaCa3Donnees, MissingPeriodsOfARefusal) {
    // Details that are absent or of another shape give an empty list, not an exception. In the
    // last case six entries leave three: the bare string, the entry without an id and the one with
    // an empty id are skipped. p2 has no label and takes its id instead, the numeric id 3 becomes
    // text, and a missing or null status becomes an empty string.
    const RefusDonneesCas cas[] = {
        {"pas une AppException", std::make_shared<std::runtime_error>("x"), {}},
        {"sans détails", std::make_shared<ConflictException>(), {}},
        {"liste absente", refusDonnees(R"({"autre":1})"), {}},
        {"pas une liste", refusDonnees(R"({"periodes_anterieures_non_deposees":{"id":"p1"}})"), {}},
        {"entrées lues dans l’ordre",
         refusDonnees(
             R"({"periodes_anterieures_non_deposees":[{"id":"p1","libelle":"Janvier","statut":"BROUILLON"},)"
             R"("p0",{"libelle":"sans id"},{"id":""},{"id":"p2"},{"id":3,"statut":null}]})"),
         {{u"p1"_s, u"Janvier"_s, u"BROUILLON"_s},
          {u"p2"_s, u"p2"_s, QString()},
          {u"3"_s, u"3"_s, QString()}}},
    };
    for (const RefusDonneesCas& c : cas) {
        EXPECT_EQ(periodesManquantesDuRefus(*c.erreur), c.attendu) << c.nom;
    }
}

class EditeurTvaCa3ApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    }
    std::shared_ptr<EditeurAchatsApi> achats() { return container->read(editeurAchatsApiProvider); }
    // A listing of the period holding `ids`.
    void lister(const QStringList& ids) {
        QByteArray items;
        for (const QString& id : ids) {
            Json a = Json::parse(samples::kAchat);
            a.set("id", id);
            items += (items.isEmpty() ? "" : ",") + a.toBytes();
        }
        // The total equals the number of entries given, so the listing presents itself as complete
        // in one page.
        backend.on("GET", u"/admin/editeur/achats"_s,
                   StandInResponse::jsonText("{\"items\":[" + items +
                                             "],\"total\":" + QByteArray::number(ids.size()) + "}"));
    }
    // The purchase is nested in the detail, so it is taken out as a copy, given the id and put
    // back. Without the last step the reply would keep the id of the sample.
    void lisible(const QString& id) {
        Json d = Json::parse(samples::kDetail);
        Json achat = Json::parse(d["achat"].toBytes());
        achat.set("id", id);
        d.set("achat", achat);
        backend.on("GET", u"/admin/editeur/achats/"_s + id, StandInResponse::jsonText(d.toBytes()));
    }
    // The slash at the end of the prefix leaves out the listing, whose path stops before it; only
    // reads of one piece are counted.
    int lectures() {
        int n = 0;
        for (const test::RecordedRequest& r : backend.requests()) {
            n += r.apiPath.startsWith(u"/admin/editeur/achats/"_s) ? 1 : 0;
        }
        return n;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared after backend and session, from which its overrides are made, so it is destroyed
    // before them.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(EditeurTvaCa3ApiTest, RegularisationsAndLateDocumentsRequests) {
    EditeurRegularisationsApi& api = *container->read(editeurRegularisationsApiProvider);
    backend.on("GET", u"/admin/editeur/regularisations"_s,
               StandInResponse::jsonText(QByteArray(R"({"total":1,"regularisations":[)") +
                                         kRegularisationDonnees + "]}"));
    EXPECT_EQ(test::runTask(api.lister(u"p11"_s)).regularisations.size(), 1);
    EXPECT_EQ(backend.lastRequest()->query.query(QUrl::FullyDecoded), u"periode_rattrapage_id=p11"_s);
    backend.on("GET", u"/admin/editeur/regularisations/r1"_s,
               StandInResponse::jsonText(kRegularisationDonnees));
    EXPECT_EQ(test::runTask(api.lire(u"r1"_s)).id, u"r1"_s);
    backend.on("DELETE", u"/admin/editeur/regularisations/r1"_s, StandInResponse::empty());
    test::runTask(api.supprimer(u"r1"_s));
    EXPECT_EQ(backend.count("DELETE", u"/admin/editeur/regularisations/r1"_s), 1);
    backend.on("POST", u"/admin/editeur/regularisations"_s,
               StandInResponse::jsonText(kRegularisationDonnees, 201));
    EditeurRegularisationDemande d;
    d.montant = u"1"_s;
    d.periodeRattrapageId = u"p11"_s;
    EXPECT_EQ(test::runTask(api.creer(d)).id, u"r1"_s);

    backend.on("GET", u"/admin/editeur/periodes-tva/documents-tardifs"_s,
               StandInResponse::jsonText(QByteArray(R"({"documents":[)") + kTardifDonnees + "]}"));
    const EditeurDocumentsTardifsListe tardifs =
        test::runTask(container->read(editeurPeriodesApiProvider)->documentsTardifs());
    EXPECT_EQ(tardifs.documents.size(), 1);
    // A missing total reads as 0 and is not worked out from the document that was received.
    EXPECT_EQ(tardifs.total, 0);
    EXPECT_EQ(backend.lastRequest()->query.query(QUrl::FullyDecoded), u"inclure_brouillons=false"_s);
}

// The load ends before the listing is asked for: a line without elements costs no request at all,
// not even one.
TEST_F(EditeurTvaCa3ApiTest, ALineWithoutElementsReadsNothing) {
    EditeurLigneCa3 ligne;
    EXPECT_TRUE(test::runTask(loadPiecesLigne(achats(), EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s)))
                    .isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(EditeurTvaCa3ApiTest, ContributorsAllListedNeedNoReadAndKeepTheirNature) {
    lister({u"a1"_s, u"a2"_s, u"a3"_s});
    EditeurLigneCa3 ligne;
    ligne.contributeurs = {{u"a1"_s, u"ACHAT"_s},          {u"v1"_s, u"VENTE"_s}, {u"a2"_s, u"ACHAT"_s},
                           {u"r1"_s, u"REGULARISATION"_s}, {u"a3"_s, u"ACHAT"_s}, {u"x1"_s, u"AUTRE"_s}};
    // These bare ids are dropped as soon as contributeurs is filled, since the contributors also
    // carry their type. The key made below therefore holds none.
    ligne.piecesContributrices = {u"ignoré"_s};
    const EditeurPiecesLigneCle cle = EditeurPiecesLigneCle::depuisLigne(ligne, u"p9"_s);
    EXPECT_TRUE(cle.piecesContributrices.isEmpty());
    const QList<EditeurPieceContributrice> pieces = test::runTask(loadPiecesLigne(achats(), cle));
    // The pieces come back in the order of the contributors, those that are not purchases
    // included. The type AUTRE is not one of the known ones and becomes horsAchat instead of
    // failing the load.
    ASSERT_EQ(pieces.size(), 6);
    EXPECT_EQ(pieces[0].nature, EditeurNaturePieceContributrice::achat);
    EXPECT_TRUE(pieces[0].achat.has_value());
    EXPECT_EQ(pieces[1].nature, EditeurNaturePieceContributrice::vente);
    EXPECT_EQ(pieces[3].nature, EditeurNaturePieceContributrice::regularisation);
    EXPECT_EQ(pieces[5].nature, EditeurNaturePieceContributrice::horsAchat);
    EXPECT_EQ(lectures(), 0);
    const test::RecordedRequest* listing = backend.lastRequest("GET", u"/admin/editeur/achats"_s);
    EXPECT_EQ(listing->query.query(QUrl::FullyDecoded),
              u"types=FACTURE&types=AVOIR&periode_id=p9&offset=0&limit=200"_s);
}

// A load stops at 30 single reads. With 40 purchases missing from the listing, m0 to m29 carry
// their piece and m30 to m39 come back without one, still marked as purchases because the
// contributor says so.
TEST_F(EditeurTvaCa3ApiTest, FortyMissingPurchasesCostThirtyReads) {
    lister({});
    EditeurLigneCa3 ligne;
    for (int i = 0; i < 40; ++i) {
        ligne.contributeurs.append({u"m%1"_s.arg(i), u"ACHAT"_s});
        lisible(u"m%1"_s.arg(i));
    }
    const QList<EditeurPieceContributrice> pieces =
        test::runTask(loadPiecesLigne(achats(), EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s)));
    EXPECT_EQ(lectures(), 30);
    ASSERT_EQ(pieces.size(), 40);
    EXPECT_TRUE(pieces[29].achat.has_value());
    EXPECT_FALSE(pieces[30].achat.has_value());
    EXPECT_EQ(pieces[39].nature, EditeurNaturePieceContributrice::achat);
}

// Bare ids carry no type, so a piece is known as a purchase from the listing or from a read that
// succeeds. Here a1 is listed and the read of v1 fails, which ends the attempts: v2 and v3 are not
// asked for and become horsAchat as well.
TEST_F(EditeurTvaCa3ApiTest, BareIdsStopAfterAFirstFailedRead) {
    lister({u"a1"_s});
    EditeurLigneCa3 ligne;
    ligne.piecesContributrices = {u"a1"_s, u"v1"_s, u"v2"_s, u"v3"_s};
    backend.on("GET", u"/admin/editeur/achats/v1"_s, StandInResponse::jsonText(R"({"detail":"x"})", 403));
    const QList<EditeurPieceContributrice> pieces =
        test::runTask(loadPiecesLigne(achats(), EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s)));
    EXPECT_EQ(lectures(), 1);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0].nature, EditeurNaturePieceContributrice::achat);
    EXPECT_EQ(pieces[1].nature, EditeurNaturePieceContributrice::horsAchat);
    EXPECT_EQ(pieces[3].nature, EditeurNaturePieceContributrice::horsAchat);

    // A first one that reads lets the others be read.
    backend.clearRequests();
    lisible(u"v1"_s);
    lisible(u"v3"_s);
    const QList<EditeurPieceContributrice> ensuite =
        test::runTask(loadPiecesLigne(achats(), EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s)));
    EXPECT_EQ(lectures(), 3);
    EXPECT_EQ(ensuite[1].nature, EditeurNaturePieceContributrice::achat);
    EXPECT_EQ(ensuite[2].nature, EditeurNaturePieceContributrice::horsAchat);
    EXPECT_EQ(ensuite[3].nature, EditeurNaturePieceContributrice::achat);
}

// A listing that fails goes out as an exception, whereas the failure of a single read just leaves
// its piece marked horsAchat.
TEST_F(EditeurTvaCa3ApiTest, AFailedListingFailsTheLoad) {
    backend.on("GET", u"/admin/editeur/achats"_s, StandInResponse::jsonText(R"({"detail":"x"})", 403));
    EditeurLigneCa3 ligne;
    ligne.piecesContributrices = {u"a1"_s};
    EXPECT_THROW(test::runTask(loadPiecesLigne(achats(), EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s))),
                 AppException);
}

// Keys made separately from the same line and period have to be equal and have equal hashes,
// otherwise a lookup by key would miss. The period takes part in the comparison, so the same
// elements under another period are a different key.
TEST(EditeurTvaCa3Donnees, LineKeysAndShortReferences) {
    EditeurLigneCa3 ligne;
    ligne.contributeurs = {{u"a1"_s, u"ACHAT"_s}};
    const auto cle = EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s);
    EXPECT_EQ(cle, EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s));
    EXPECT_EQ(qHash(cle), qHash(EditeurPiecesLigneCle::depuisLigne(ligne, u"p"_s)));
    EXPECT_NE(cle, EditeurPiecesLigneCle::depuisLigne(ligne, u"q"_s));
    // The short reference is the last eight characters: an id of eight stays whole and one of ten
    // loses its first two.
    EXPECT_EQ((EditeurPieceContributrice{u"12345678"_s}).referenceCourte(), u"12345678"_s);
    EXPECT_EQ((EditeurPieceContributrice{u"0123456789"_s}).referenceCourte(), u"23456789"_s);
}

}  // namespace
}  // namespace tavik::editeur
