// The reference catalogue's records, rules and client: search normalisation, both filters and the
// page of 25, rate texts, the forms' client checks, the error texts, and against the stand-in
// back-end the whole-catalogue loading, the creation bodies and their single attempt.

#include "core/api/app_exception.h"
#include "features/admin/banque/data/banque_reference_api.h"
#include "features/admin/banque/utils/banque_textes.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace tavik::banque {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// Builds a sheet from the few fields the filters read. With suggestions at false no suggested VAT
// id is set, and since the suggested account is never filled here, the sheet then counts as
// without accounting value. One suggestion alone is enough to leave that count, as p1 and p3 show
// below.
BanqueProduitFiche banqueProduit(const QString& id, const QString& libelle,
                                 std::optional<QString> marque = {}, bool actif = true,
                                 bool suggestions = true) {
    BanqueProduitFiche fiche;
    fiche.id = id;
    fiche.libelle = libelle;
    fiche.marque = marque;
    fiche.actif = actif;
    if (suggestions) {
        fiche.idTvaAchatSuggere = u"tva-20"_s;
    }
    return fiche;
}

// Gives a supplier with an id and a name only; a test adds the SIREN, VAT number or group name it
// wants to search on.
BanqueFournisseurFiche banqueFournisseur(const QString& id, const QString& nom) {
    BanqueFournisseurFiche fiche;
    fiche.id = id;
    fiche.nom = nom;
    return fiche;
}

// Works on anything whose elements have an id: products, suppliers, VAT rates and accounts. The
// order is kept, so comparing the result with a list also checks the sorting.
QStringList banqueIds(const auto& items) {
    QStringList ids;
    for (const auto& item : items) {
        ids << item.id;
    }
    return ids;
}

TEST(BanqueRules, SearchFoldsAccentsAndLigaturesAndFiltersKeepTheirOwnCriteria) {
    // Trimming, lower case, accent folding and ligature splitting all show in one text: the outer
    // spaces go, "ÉCLAIR" becomes "eclair" and "Œuf" becomes four letters.
    EXPECT_EQ(normaliserRechercheBanque(u"  ÉCLAIR Œuf Bœuf  "_s), u"eclair oeuf boeuf"_s);
    EXPECT_EQ(normaliserRechercheBanque(u"Crème brûlée à l'ancienne"_s), u"creme brulee a l'ancienne"_s);
    // Every folded letter, with a ligature before and after them; a text without accent as it was.
    EXPECT_EQ(normaliserRechercheBanque(u"Æ ÀÁÂÃÄÅ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ Ýÿ œ"_s),
              u"ae aaaaaa c eeee iiii n ooooo uuuu yy oe"_s);
    // Only F and T change here. The long dash stays, and so does ø, which is not among the folded
    // letters.
    EXPECT_EQ(normaliserRechercheBanque(u"Farine T55 — 25 kg ø"_s), u"farine t55 — 25 kg ø"_s);

    // p2 and p4 carry no suggestion and p3 is the withdrawn one, so each criterion below selects a
    // different subset. The list is not in label order, which makes the first case a check of the
    // sort.
    const QList<BanqueProduitFiche> produits = {
        banqueProduit(u"p1"_s, u"ÉCLAIR au café"_s),
        banqueProduit(u"p2"_s, u"Œufs plein air"_s, u"Cocorette"_s, true, false),
        banqueProduit(u"p3"_s, u"Beurre doux"_s, u"Élle & Vire"_s, false),
        banqueProduit(u"p4"_s, u"Abricots secs"_s, {}, true, false),
    };
    const struct {
        const char* name;
        BanqueReferenceFiltre filtre;
        QStringList ids;
        // Number of sheets without accounting value among those the filter keeps, not in the whole
        // list: the search "oeufs" keeps p2 alone and gives 1, while "withdrawn only" keeps p3,
        // which has a suggestion, and gives 0.
        int sans;
    } cases[] = {
        {"all, sorted by label", {}, {u"p4"_s, u"p3"_s, u"p1"_s, u"p2"_s}, 2},
        {"accented capitals found without accents", {.q = u"eclair"_s}, {u"p1"_s}, 0},
        {"oe finds the ligature", {.q = u"oeufs"_s}, {u"p2"_s}, 1},
        {"the brand", {.q = u"elle"_s}, {u"p3"_s}, 0},
        {"active only", {.etat = BanqueEtatFiltre::actives}, {u"p4"_s, u"p1"_s, u"p2"_s}, 2},
        {"withdrawn only", {.etat = BanqueEtatFiltre::retirees}, {u"p3"_s}, 0},
        {"without accounting value", {.sansSuggestionComptable = true}, {u"p4"_s, u"p2"_s}, 2},
    };
    for (const auto& c : cases) {
        // Each case sets at most one criterion and leaves the others at their defaults, so a
        // failure points at one rule. The empty filter also returns the withdrawn p3: by default
        // the state excludes nothing.
        const BanquePage<BanqueProduitFiche> page = filtrerProduits(produits, c.filtre);
        EXPECT_EQ(banqueIds(page.items), c.ids) << c.name;
        EXPECT_EQ(page.sansValeurComptable, c.sans) << c.name;
    }

    // Metro has a SIREN and no VAT number, Halles du Sud a VAT number and no SIREN. The same pair
    // serves the searches and the derived VAT check further down.
    BanqueFournisseurFiche metro = banqueFournisseur(u"f1"_s, u"Metro"_s);
    metro.siren = u"775649357"_s;
    BanqueFournisseurFiche halles = banqueFournisseur(u"f2"_s, u"Halles du Sud"_s);
    halles.tvaIntraCommunautaire = u"FR12345678901"_s;
    halles.enseigneGroupe = u"Groupe Océan"_s;
    const QList<BanqueFournisseurFiche> fournisseurs = {metro, halles};
    // A part of the number is enough: "7756" begins 775649357. The next two searches go through
    // the same folding as labels, so "fr1234" finds "FR12345678901" and "ocean" finds "Groupe
    // Océan".
    EXPECT_EQ(banqueIds(filtrerFournisseurs(fournisseurs, {.q = u"7756"_s}).items), QStringList{u"f1"_s});
    EXPECT_EQ(banqueIds(filtrerFournisseurs(fournisseurs, {.q = u"fr1234"_s}).items), QStringList{u"f2"_s});
    EXPECT_EQ(banqueIds(filtrerFournisseurs(fournisseurs, {.q = u"ocean"_s}).items), QStringList{u"f2"_s});
    // The switch has no effect on suppliers.
    EXPECT_EQ(filtrerFournisseurs(fournisseurs, {.sansSuggestionComptable = true}).total, 2);
    // Metro's VAT number would be computed, as it has a SIREN and no number of its own; Halles du
    // Sud already states one.
    EXPECT_TRUE(metro.tvaSeraDerivee());
    EXPECT_FALSE(halles.tvaSeraDerivee());

    // 26 sheets: the second page shows one row; past the end, none but the total.
    QList<BanqueProduitFiche> many;
    // Numbers are padded to two digits, m00 to m25, so that sorting the labels as text gives the
    // same order as counting.
    for (int i = 0; i < 26; ++i) {
        many.append(
            banqueProduit(u"m%1"_s.arg(i, 2, 10, QChar(u'0')), u"Produit %1"_s.arg(i, 2, 10, QChar(u'0'))));
    }
    // The offset counts sheets, not pages: 25 skips m00 to m24 and leaves m25.
    EXPECT_EQ(filtrerProduits(many, {.offset = 25}).items.size(), 1);
    // With exactly 25 sheets the last index is 24, so offset 25 falls just past the end. The total
    // must still say 25, otherwise the page could not tell an empty catalogue from a page that no
    // longer exists.
    const BanquePage<BanqueProduitFiche> past = filtrerProduits(many.mid(0, 25), {.offset = 25});
    EXPECT_TRUE(past.items.isEmpty());
    EXPECT_EQ(past.total, 25);
    // A search made of spaces counts as no filter, in line with the trimming done by the
    // normalisation.
    EXPECT_FALSE(BanqueReferenceFiltre{.q = u"  "_s}.aUnFiltre());
    EXPECT_TRUE(BanqueReferenceFiltre{.etat = BanqueEtatFiltre::retirees}.aUnFiltre());

    // The rate is optional: unset it gives no text at all, a whole rate shows no decimals, and 5.5
    // is written with a decimal comma.
    BanqueProduitFiche taux = banqueProduit(u"t"_s, u"T"_s);
    EXPECT_EQ(tauxTvaTexte(taux), std::nullopt);
    taux.tvaAchatTaux = 20;
    EXPECT_EQ(tauxTvaTexte(taux), u"20 %"_s);
    taux.tvaAchatTaux = 5.5;
    EXPECT_EQ(tauxTvaTexte(taux), u"5,5 %"_s);
}

TEST(BanqueRules, ClientChecksOfBothForms) {
    const struct {
        const char* name;
        // Filled by position in the rows below: name, SIRET, SIREN, e-mail. Changing the order of
        // the members would silently change what every row tests.
        BanqueFournisseurSaisie saisie;
        // Expected messages by field name. The whole map is compared, so an unexpected extra error
        // fails the case as much as an absent one.
        QMap<QString, QString> errors;
    } suppliers[] = {
        {"SIREN begins the SIRET", {u"Metro"_s, u"77564935700018"_s, u"775649357"_s, {}}, {}},
        {"9-digit SIREN elsewhere",
         {u"Metro"_s, u"77564935700018"_s, u"123456789"_s, {}},
         {{u"siren"_s, u"Le SIREN doit être les 9 premiers chiffres du SIRET saisi."_s}}},
        {"5-digit SIREN that begins it",
         {u"Metro"_s, u"77564935700018"_s, u"77564"_s, {}},
         {{u"siren"_s, u"Le SIREN compte exactement 9 chiffres."_s}}},
        {"5-digit SIREN that does not",
         {u"Metro"_s, u"77564935700018"_s, u"12345"_s, {}},
         {{u"siren"_s, u"Le SIREN doit être les 9 premiers chiffres du SIRET saisi."_s}}},
        {"13-digit SIRET alone",
         {u"Metro"_s, u"7756493570001"_s, {}, {}},
         {{u"siret"_s, u"Le SIRET compte exactement 14 chiffres."_s}}},
        {"no name, e-mail without @",
         {u"  "_s, {}, {}, u"contact.metro.fr"_s},
         {{u"nom"_s, u"Le nom du fournisseur est obligatoire."_s},
          {u"email"_s, u"Cette adresse e-mail est incomplète."_s}}},
        {"e-mail of spaces accepted", {u"Metro"_s, {}, {}, u"   "_s}, {}},
    };
    for (const auto& c : suppliers) {
        // A field holds one message, so the order of the SIREN checks shows. Against SIRET
        // 77564935700018, "77564" is a true beginning and only its length is reported; "12345" is
        // both too short and no beginning, and the mismatch with the SIRET wins.
        EXPECT_EQ(erreursClientFournisseur(c.saisie), c.errors) << c.name;
    }
    const struct {
        // Empty when the barcode is accepted. The lengths sit on both sides of each bound, 7 and 8
        // then 13 and 14; "12a45678" has a valid length of 8, so only its letter can be refused.
        // An empty barcode passes because the field is optional.
        QString ean;
        std::optional<QString> error;
    } eans[] = {{u"1234567"_s, u"Le code-barres compte entre 8 et 13 chiffres."_s},
                {u"12345678"_s, std::nullopt},
                {u"1234567890123"_s, std::nullopt},
                {u"12345678901234"_s, u"Le code-barres compte entre 8 et 13 chiffres."_s},
                {u"12a45678"_s, u"Le code-barres ne contient que des chiffres."_s},
                {u""_s, std::nullopt}};
    for (const auto& c : eans) {
        // The label and the unit are valid, so the barcode is the only field that can fail.
        const QMap<QString, QString> errors = erreursClientProduit(u"Citron"_s, c.ean, u"kg"_s);
        // QMap::value gives an empty string for an absent key, so contains() decides first: no
        // error and an empty message must not look alike.
        EXPECT_EQ(errors.contains(u"ean"_s) ? std::optional<QString>(errors.value(u"ean"_s)) : std::nullopt,
                  c.error)
            << c.ean.toStdString();
    }
    // QMap returns its keys sorted, so the expected order is alphabetical and says nothing about
    // the order of the checks. The unit is refused because "boîte" is not an accepted one, unlike
    // "kg" above.
    EXPECT_EQ(erreursClientProduit(u""_s, {}, u"boîte"_s).keys(), (QStringList{u"libelle"_s, u"unite"_s}));
}

TEST(BanqueRules, ErrorTextsNameTheKnownCodesAtAnyStatusThenTheKind) {
    // Fills the server's code and leaves the other details at their defaults, so the text can only
    // come from the code.
    const auto coded = [](const QString& code) { return AppErrorDetails{.code = code}; };
    const QString fallback = u"Impossible de créer cette fiche."_s;
    const struct {
        const char* name;
        // An exception_ptr keeps the concrete type of each exception, which lets one table hold
        // application errors next to a plain std::logic_error.
        std::exception_ptr error;
        QString text;
    } cases[] = {
        {"SIRET code on a 400",
         std::make_exception_ptr(UnknownException(std::nullopt, 400, coded(u"BANQUE_SIRET_DUPLIQUE"_s))),
         u"Ce SIRET est déjà porté par une autre fiche de la banque. Recherchez-le dans la liste avant de "
         u"créer un "
         "doublon."_s},
        {"EAN code on a 409",
         std::make_exception_ptr(ConflictException(std::nullopt, coded(u"BANQUE_EAN_DUPLIQUE"_s))),
         u"Ce code-barres est déjà porté par une autre fiche de la banque. Recherchez-le dans la liste avant "
         u"de créer "
         "un doublon."_s},
        {"409 without code", std::make_exception_ptr(ConflictException()),
         u"Une fiche de la banque porte déjà l’un de ces identifiants (code-barres ou SIRET). Recherchez-la "
         u"dans la "
         "liste : elle existe peut-être déjà."_s},
        {"404 without code", std::make_exception_ptr(NotFoundException()),
         u"Cette fiche n’existe plus dans la banque."_s},
        {"401", std::make_exception_ptr(UnauthorizedException()), fallback},
        {"500", std::make_exception_ptr(ServerException()), fallback},
        {"not an AppException", std::make_exception_ptr(std::logic_error("x")), fallback},
    };
    for (const auto& c : cases) {
        // The code is looked at before the kind: the SIRET code gives its own text even on a 400
        // carried by an UnknownException. Without a code, 409 and 404 have a text by kind, and
        // 401, 500 or a foreign exception give the caller's fallback.
        EXPECT_EQ(messageErreurBanque(c.error, fallback), c.text) << c.name;
    }
}

class BanqueApiTest : public ::testing::Test {
  protected:
    void SetUp() override { container = std::make_unique<ProviderContainer>(session.overrides(backend)); }
    BanqueReferenceApi& api() { return *container->read(banqueReferenceApiProvider); }
    // Ids run from the given start to start + count - 1. A count of 0 gives an empty array, the
    // answer of a back-end asked past its last sheet.
    static QJsonArray produitsJson(int from, int count) {
        QJsonArray page;
        for (int i = from; i < from + count; ++i) {
            page.append(QJsonObject{{"id", QString::number(i)}, {"libelle", u"Produit %1"_s.arg(i)}});
        }
        return page;
    }

    tavik::test::StandInBackend backend;
    tavik::test::AuthTestSession session;
    // Declared last and so destroyed first, before the session and the back-end its overrides were
    // made from.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(BanqueApiTest, ACatalogueLoadsByPagesOf500AndStopsAt2000) {
    // A full page never proves that it was the last one. With 500 sheets a second request must
    // come back empty; with 1999 the fourth page holds 499 and ends the loading. With exactly 2000
    // the four pages are full, so the catalogue is marked truncated although nothing was left out.
    const struct {
        int size;
        int requests;
        int kept;
        bool tronque;
    } cases[] = {{500, 2, 500, false}, {1999, 4, 1999, false}, {2000, 4, 2000, true}, {2300, 4, 2000, true}};
    for (const auto& c : cases) {
        // Without this the count of each size would include the requests of the sizes before it.
        backend.clearRequests();
        // The handler keeps its own copy of the size. The clamp cuts the last page short and
        // answers nothing past the end: for 1999, offset 1500 gives 499; for 500, offset 500 gives
        // 0.
        backend.on("GET", "/banque/produits", [size = c.size](const tavik::test::RecordedRequest& request) {
            const int offset = request.queryItem(u"offset"_s).toInt();
            return StandInResponse::json(produitsJson(offset, std::clamp(size - offset, 0, 500)));
        });
        const BanqueCatalogue<BanqueProduitFiche> catalogue = tavik::test::runTask(api().chargerProduits());
        EXPECT_EQ(backend.count("GET", "/banque/produits"), c.requests) << c.size;
        EXPECT_EQ(catalogue.items.size(), c.kept) << c.size;
        EXPECT_EQ(catalogue.tronque, c.tronque) << c.size;
        // The last offset follows from the number of requests: 2 give 500, 4 give 1500. Withdrawn
        // sheets are asked for as well, since the state filter works on the loaded list and could
        // not show them otherwise.
        EXPECT_EQ(backend.lastRequest("GET", "/banque/produits")->query.query(QUrl::FullyEncoded),
                  u"actif_only=false&offset=%1&limit=500"_s.arg((c.requests - 1) * 500));
    }
    // A body that is the JSON literal null is read as an empty catalogue and raises no error.
    backend.on("GET", "/banque/fournisseurs", StandInResponse::jsonText("null"));
    EXPECT_TRUE(tavik::test::runTask(api().chargerFournisseurs()).items.isEmpty());
}

TEST_F(BanqueApiTest, CreationsSendTrimmedBodiesOnceAndWantTheirSheetBack) {
    // A single creation goes through the bulk route: the body is a list of one, and the created
    // sheet is taken from the list in the answer.
    backend.on(
        "POST", "/banque/fournisseurs/bulk",
        StandInResponse::json(
            QJsonObject{{"fournisseurs", QJsonArray{QJsonObject{{"id", "f9"}, {"nom", "Metro"}}}}}, 201));
    // Each field shows one rule: blank or empty texts are to be left out, the VAT number is
    // trimmed and put in capitals, the e-mail trimmed and put in small letters, the web site only
    // trimmed.
    const BanqueFournisseurFiche created =
        tavik::test::runTask(api().creerFournisseur({.nom = u"Metro"_s,
                                                     .enseigneGroupe = u"   "_s,
                                                     .siretSiege = u""_s,
                                                     .tvaIntraCommunautaire = u"  fr12 345 "_s,
                                                     .emailContactGenerique = u" Contact@Metro.FR "_s,
                                                     .siteWeb = u" metro.fr "_s}));
    EXPECT_EQ(created.id, u"f9"_s);
    // The whole object is compared, so the blank group name and the empty SIRET must have no key
    // at all. The space inside "FR12 345" stays: only the outer ones are removed.
    EXPECT_EQ(
        backend.lastRequest("POST", "/banque/fournisseurs/bulk")->jsonObject(),
        (QJsonObject{{"fournisseurs", QJsonArray{QJsonObject{{"nom", "Metro"},
                                                             {"tva_intra_communautaire", "FR12 345"},
                                                             {"email_contact_generique", "contact@metro.fr"},
                                                             {"site_web", "metro.fr"}}}}}));

    // The defaults: unit, type and category, no suggestion.
    backend.on("POST", "/banque/produits/bulk",
               StandInResponse::json(QJsonObject{{"produits", QJsonArray{}}}, 201));
    // A try block instead of EXPECT_THROW, because the message is read and
    // std::current_exception() only holds the error inside the handler.
    try {
        tavik::test::runTask(api().creerProduit(
            {.libelle = u"Citron"_s, .marque = u" Sicoly "_s, .idTvaAchatSuggere = u" "_s}));
        // Reached only if creerProduit returned normally; the catch below would otherwise simply
        // be skipped and the test would pass.
        ADD_FAILURE() << "an empty answer was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  u"Réponse de création inattendue : « produits » absent ou vide."_s);
        // The technical message is for the developer. As a std::logic_error is not an application
        // error, the user reads the fallback.
        EXPECT_EQ(messageErreurBanque(std::current_exception(), u"Impossible de créer cette fiche."_s),
                  u"Impossible de créer cette fiche."_s);
    }
    // The request left before the answer was found to be empty, so its body can still be checked:
    // the brand is trimmed and the VAT id made of one space has no key.
    EXPECT_EQ(backend.lastRequest("POST", "/banque/produits/bulk")->jsonObject(),
              (QJsonObject{{"produits", QJsonArray{QJsonObject{{"libelle", "Citron"},
                                                               {"unite", "u"},
                                                               {"type", "AUTRE"},
                                                               {"categorie_fiscale", "AUTRE"},
                                                               {"marque", "Sicoly"}}}}}));
    // An answer without the "produits" key is refused like one with an empty list.
    backend.on("POST", "/banque/produits/bulk", StandInResponse::json(QJsonObject{}, 201));
    EXPECT_THROW(tavik::test::runTask(api().creerProduit({.libelle = u"Citron"_s})), std::logic_error);

    // A creation whose answer never comes is not sent again.
    backend.clearRequests();
    backend.on("POST", "/banque/produits/bulk", StandInResponse::dropMidAnswer());
    EXPECT_THROW(tavik::test::runTask(api().creerProduit({.libelle = u"Citron"_s})), NetworkException);
    // The first run lets the failure settle and a possible retry set its timer; the clock then
    // jumps 5 seconds, and the second run would let that retry reach the back-end. Advancing the
    // clock first could miss a timer not yet set.
    tavik::test::runEventsFor(std::chrono::milliseconds(50));
    session.clock->advance(std::chrono::seconds(5));
    tavik::test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(backend.count("POST", "/banque/produits/bulk"), 1);
}

TEST_F(BanqueApiTest, OptionListsAreSortedAndIdsTravelAsPathSegments) {
    // The rate comes as a number, as text or as null, and all three must be read. The rows arrive
    // as 20, 5.5, null and come out in rising order with the null rate first.
    backend.on("GET", "/tva/",
               StandInResponse::json(
                   QJsonArray{QJsonObject{{"id", "t20"}, {"taux", 20}, {"libelle", "Normal"}},
                              QJsonObject{{"id", "t55"}, {"taux", "5.5"}, {"libelle", QJsonValue()}},
                              QJsonObject{{"id", "t0"}, {"taux", QJsonValue()}, {"libelle", "Exonéré"}}}));
    const QList<BanqueTvaOption> tva = tavik::test::runTask(api().listerTva());
    EXPECT_EQ(banqueIds(tva), (QStringList{u"t0"_s, u"t55"_s, u"t20"_s}));
    EXPECT_DOUBLE_EQ(tva.at(1).taux, 5.5);
    // A null label becomes an empty string, so the option stays usable.
    EXPECT_EQ(tva.at(1).libelle, QString());
    EXPECT_EQ(backend.lastRequest("GET", "/tva/")->query.query(QUrl::FullyEncoded), u"offset=0&limit=200"_s);
    // Account numbers sort as text, digit by digit: "6061" comes before "607" because 6 is below 7
    // at the third digit, although 607 is the smaller number.
    backend.on("GET", "/ligne-comptes/6/",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "a"}, {"numero", "607"}},
                                                QJsonObject{{"id", "b"}, {"numero", "6061"}}}));
    EXPECT_EQ(banqueIds(tavik::test::runTask(api().listerComptesAchat())), (QStringList{u"b"_s, u"a"_s}));
    // Both spellings of the path are registered, so the answer is found whether the back-end
    // matches the path encoded or decoded. The check on the last request accepts both for the same
    // reason.
    backend.on("DELETE", "/banque/produits/a%20b", StandInResponse::empty());
    backend.on("DELETE", "/banque/produits/a b", StandInResponse::empty());
    tavik::test::runTask(api().supprimerProduit(u"a b"_s));
    EXPECT_TRUE(backend.lastRequest()->path.endsWith(u"/banque/produits/a b"_s) ||
                backend.lastRequest()->path.endsWith(u"/banque/produits/a%20b"_s));
}

}  // namespace
}  // namespace tavik::banque
