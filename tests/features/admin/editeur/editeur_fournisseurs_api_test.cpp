// The publisher's suppliers without screens: the records and their JSON, the list filter, the
// client's requests against the stand-in back-end (query keys, creation and modification bodies,
// clearing flags), the company search's threshold, and the country functions.

#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "core/offline/offline_test_session.h"
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/utils/editeur_pays.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// One supplier as the back-end sends it: fifteen keys, with the address and the notes null. The
// same text is nested in the mutation and list answers below, so changing a value here changes
// what several tests read.
constexpr char kFournisseurJson[] =
    R"({"id":"f1","nom":"OVH SAS","pays":"FR","zone":"FRANCE","devise_defaut":"EUR",)"
    R"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true,)"
    R"("created_at":"2026-01-15T09:00:00.000Z","updated_at":"2026-01-16T09:00:00.000Z",)"
    R"("tva_intra":"FR22424761419","siret":"42476141900045","siren":"424761419","adresse":null,"notes":null})";

// Joins the decoded pairs in the order they were sent, so one comparison catches a wrong value, an
// extra key and a changed order. The request is dereferenced unchecked: something must have been
// sent first.
QString fournisseursRequete(const test::RecordedRequest* request) {
    QStringList parts;
    for (const auto& [key, value] : request->query.queryItems(QUrl::FullyDecoded)) {
        parts.append(key + u'=' + value);
    }
    return parts.join(u'&');
}

// Members are destroyed in reverse order, so the container goes before the session and the
// back-end it was built from. Keep it declared last.
class EditeurFournisseursApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
        // Both save answers carry a supplier and no "avertissements" key, so reading a mutation
        // has to cope with its absence.
        const QByteArray mutation = QByteArray(R"({"fournisseur":)") + kFournisseurJson + "}";
        backend.on("POST", u"/admin/editeur/fournisseurs"_s, StandInResponse::jsonText(mutation, 201));
        backend.on("PATCH", u"/admin/editeur/fournisseurs/f1"_s, StandInResponse::jsonText(mutation));
        // The total is fractional on purpose: the list test expects 1, which tells truncation from
        // rounding, as rounding would give 2.
        backend.on("GET", u"/admin/editeur/fournisseurs"_s,
                   StandInResponse::jsonText(QByteArray(R"({"items":[)") + kFournisseurJson +
                                             R"(],"total":1.9,"offset":0,"limit":25})"));
    }
    EditeurFournisseursApi& api() { return *container->read(editeurFournisseursApiProvider); }
    // The body is returned as raw text rather than parsed, so the tests that compare it whole also
    // fix the order of its keys.
    QString corps() { return QString::fromUtf8(backend.lastRequest()->body); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST(EditeurFournisseurRecords, ReadWriteAndRefuseAnUnknownZone) {
    const EditeurFournisseur f = EditeurFournisseur::fromJson(Json::parse(kFournisseurJson));
    EXPECT_EQ(f.zone, EditeurZoneFournisseur::france);
    EXPECT_EQ(f.siren, u"424761419"_s);
    EXPECT_FALSE(f.adresse.has_value());
    EXPECT_EQ(EditeurFournisseur::fromJson(f.toJson()), f);
    // Each key written ends in a quote and a colon, so the count is the number of keys. Fifteen
    // means the null address and notes are written too; dropping them would give 13.
    EXPECT_EQ(QString::fromUtf8(f.toJson().toBytes()).count(u"\":"_s), 15);

    QByteArray inconnue(kFournisseurJson);
    // Only the zone changes, so the refusal can come from nothing else in the record.
    inconnue.replace("\"FRANCE\"", "\"DOM\"");
    EXPECT_THROW(EditeurFournisseur::fromJson(Json::parse(inconnue)), JsonReadError);

    // An empty object is a valid page: missing items read as an empty list and missing numbers as
    // 0, without an error.
    const EditeurFournisseurListe vide = EditeurFournisseurListe::fromJson(Json::parse("{}"));
    EXPECT_TRUE(vide.items.isEmpty());
    EXPECT_EQ(vide.total + vide.offset + vide.limit, 0);

    const EditeurFournisseurMutation m = EditeurFournisseurMutation::fromJson(
        Json::parse(QByteArray(R"({"fournisseur":)") + kFournisseurJson +
                    R"(,"avertissements":[{"code":"X","message":"m"}]})"));
    // The warning above has no severity, and reading it fills in AVERTISSEMENT.
    EXPECT_EQ(m.avertissements.value(0).severite, u"AVERTISSEMENT"_s);

    EditeurEntrepriseSuggestion s{u"banque"_s, u"OVH"_s};
    EXPECT_EQ(s.libelleSource(), u"Banque Tavik"_s);
    s.source = u"insee"_s;
    EXPECT_EQ(s.libelleSource(), u"Annuaire officiel"_s);
}

TEST(EditeurFournisseurRecords, TheFilterCountsSearchZoneAndStateOnly) {
    EditeurFournisseursFiltre f;
    EXPECT_FALSE(f.aUnFiltre());
    // Moving to another page is not a filter, and neither is a search made of spaces; one letter
    // after a space is.
    EXPECT_FALSE(f.copyWith(50).aUnFiltre());
    EXPECT_FALSE(f.copyWith(0, {.q = u"   "_s}).aUnFiltre());
    EXPECT_TRUE(f.copyWith(0, {.q = u" a"_s}).aUnFiltre());
    EXPECT_TRUE(f.copyWith(0, {.zone = EditeurZoneFournisseur::ue}).aUnFiltre());
    // False is a real choice here (inactive suppliers only), so what counts is whether the state
    // is set, not whether it is true.
    EXPECT_TRUE(f.copyWith(0, {.actif = false}).aUnFiltre());
    // A field given as none clears it; one left out keeps it; the limit never changes.
    const EditeurFournisseursFiltre zone = f.copyWith(75, {.zone = EditeurZoneFournisseur::horsUe});
    EXPECT_EQ(zone.copyWith(0, {.q = u"x"_s}).zone, EditeurZoneFournisseur::horsUe);
    EXPECT_FALSE(zone.copyWith(0, {.zone = std::optional<EditeurZoneFournisseur>()}).zone.has_value());
    EXPECT_EQ(zone.copyWith(0).limit, 25);
    // Two filters built apart from the same values must hash alike, or a lookup by filter would
    // miss.
    EXPECT_EQ(qHash(zone), qHash(f.copyWith(75, {.zone = EditeurZoneFournisseur::horsUe})));
}

TEST(EditeurPays, ZonesAndNamesOfCountryCodes) {
    // Codes are trimmed and read in either case, and Greece is recognised as both EL and GR.
    // Monaco derives to outside the EU, as do an unknown code and an empty one, so there is a zone
    // for whatever is typed.
    const struct {
        const char* code;
        EditeurZoneFournisseur zone;
    } zones[] = {{" fr ", EditeurZoneFournisseur::france}, {"EL", EditeurZoneFournisseur::ue},
                 {"gr", EditeurZoneFournisseur::ue},       {"Ie", EditeurZoneFournisseur::ue},
                 {"MC", EditeurZoneFournisseur::horsUe},   {"GB", EditeurZoneFournisseur::horsUe},
                 {"CH", EditeurZoneFournisseur::horsUe},   {"ZZ", EditeurZoneFournisseur::horsUe},
                 {"", EditeurZoneFournisseur::horsUe}};
    for (const auto& z : zones) {
        EXPECT_EQ(zoneDeriveePour(QString::fromLatin1(z.code)), z.zone) << z.code;
    }
    EXPECT_EQ(libellePays(u""_s), u"—"_s);
    EXPECT_EQ(libellePays(u"   "_s), u"—"_s);
    EXPECT_EQ(libellePays(u"de"_s), u"Allemagne"_s);
    // An unknown code is shown in capitals as its own name; the dash is kept for empty or blank
    // codes.
    EXPECT_EQ(libellePays(u"zz"_s), u"ZZ"_s);
    EXPECT_EQ(codesPaysEditeur().size(), 25);
    EXPECT_EQ(codesPaysEditeur().first(), u"FR"_s);
    EXPECT_EQ(codesPaysEditeur().last(), u"MC"_s);
}

TEST_F(EditeurFournisseursApiTest, ListQueryKeysInOrderAndTruncatedNumbers) {
    EditeurFournisseursListeOptions options;
    options.q = u"  ovh  "_s;
    options.zone = EditeurZoneFournisseur::horsUe;
    options.actif = false;
    options.offset = 25;
    const EditeurFournisseurListe page = test::runTask(api().lister(options));
    EXPECT_EQ(page.total, 1);
    EXPECT_EQ(fournisseursRequete(backend.lastRequest()),
              u"q=ovh&zone=HORS_UE&actif=false&offset=25&limit=25"_s);
    // A blank search leaves out its key altogether, while offset and limit are sent even at their
    // defaults.
    test::runTask(api().lister({.q = u"   "_s}));
    EXPECT_EQ(fournisseursRequete(backend.lastRequest()), u"offset=0&limit=25"_s);
}

TEST_F(EditeurFournisseursApiTest, CreationLeavesBlankTextsOutModificationSendsClearedOnesAsNull) {
    EditeurFournisseurSaisie saisie;
    saisie.nom = u"OVH"_s;
    saisie.pays = u"FR"_s;
    saisie.tvaIntra = u"   "_s;
    saisie.siret = u"42476141900045"_s;
    test::runTask(api().creer(saisie));
    // The blank VAT number and the unset zone have no key at all, while currency, nature and the
    // two flags come from the defaults of the entry.
    EXPECT_EQ(corps(),
              uR"({"nom":"OVH","pays":"FR","siret":"42476141900045","devise_defaut":"EUR",)"
              uR"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true})"_s);

    saisie.tvaIntra.reset();
    saisie.zone = EditeurZoneFournisseur::france;
    // The SIRET still holds its fourteen digits, yet the flag wins and null is sent. The VAT
    // number is empty without a flag, so its key is left out: an empty value alone does not clear
    // anything on the server.
    test::runTask(api().modifier(u"f1"_s, saisie, {.siret = true}));
    EXPECT_EQ(corps(),
              uR"({"nom":"OVH","pays":"FR","zone":"FRANCE","siret":null,"devise_defaut":"EUR",)"
              uR"("mention_option_debits":false,"nature_defaut":"SERVICES","actif":true})"_s);
    saisie.notes = u"n"_s;
    test::runTask(api().modifier(u"f1"_s, saisie, {.notes = true}));
    EXPECT_TRUE(corps().contains(u"\"notes\":null"_s));
}

TEST_F(EditeurFournisseursApiTest, TheCompanySearchWaitsForThreeCharactersAndTrims) {
    backend.on("GET", u"/admin/editeur/fournisseurs/recherche-entreprises"_s,
               StandInResponse::jsonText(R"({"items":[{"source":"banque","nom":"OVH SAS"}]})"));
    const Scope scope = container->scope();
    // The subscription lives until the lambda returns, so the provider has a listener for the
    // whole time its future is awaited.
    const auto lire = [&](const QString& requete) {
        const auto ecoute = scope.listen(editeurRechercheEntreprisesProvider(requete), [](const auto&) {});
        return test::runTask(scope.future(editeurRechercheEntreprisesProvider(requete)));
    };
    // Three characters typed but two once trimmed: the threshold applies to the trimmed text, and
    // the empty result comes without a request.
    EXPECT_TRUE(lire(u"ov "_s).isEmpty());
    EXPECT_EQ(backend.count("GET", u"/admin/editeur/fournisseurs/recherche-entreprises"_s), 0);
    EXPECT_EQ(lire(u"  424761419  "_s).size(), 1);
    EXPECT_EQ(backend.lastRequest()->queryItem(u"q"_s), u"424761419"_s);
}

}  // namespace
}  // namespace tavik::editeur
