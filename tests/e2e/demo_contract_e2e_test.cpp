// The demo answers only what the client's contract holds: every GET route of the books (the
// restaurant's and the publisher's) is asked through the application's own clients, whose readers
// refuse a value the contract does not have, after the writes that change what they answer. A
// route of these areas that the table does not name fails the test, so that a new route is read
// too.

#include "e2e/demo_app.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"
#include "features/admin/editeur/data/editeur_fournisseurs_api.h"
#include "features/admin/editeur/data/editeur_parametres_api.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"
#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/state/editeur_fournisseurs_providers.h"
#include "features/admin/editeur/state/editeur_parametres_providers.h"
#include "features/admin/editeur/state/editeur_periodes_providers.h"
#include "features/admin/editeur/state/editeur_ventes_manuelles_providers.h"
#include "features/staff/comptabilite/archives/data/archives_api.h"
#include "features/staff/comptabilite/archives/state/archives_providers.h"
#include "features/staff/comptabilite/data/balance_grand_livre_api.h"
#include "features/staff/comptabilite/data/ca3_api.h"
#include "features/staff/comptabilite/data/export_compta_api.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/journal/data/journal_evenements_api.h"
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"
#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"
#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"
#include "features/staff/comptabilite/state/ca3_providers.h"
#include "features/staff/comptabilite/state/export_compta_providers.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include "core/api/app_exception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <functional>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// One route and how the application reads its answer: a call of its own client, which throws
// when the answer does not read.
struct RouteLue {
    // The route's pattern exactly as the backend registers it, placeholders written as {}. The
    // coverage check compares whole strings, so a different spelling counts as another route.
    QString motif;
    // Builds the task when called, so filling a table sends nothing. The closures capture the
    // test's locals by reference and live inside the table, so the table and those locals must
    // stay alive until each task has finished.
    std::function<QCoro::Task<>()> lire;
};

// Every row read, each failure named by its route; then every GET route of the areas named by
// `prefixes` is one of the rows.
void contratLireTout(DemoApp& demo, const QList<RouteLue>& routes, const QStringList& prefixes) {
    // Patterns that have a row, gathered while reading and compared with the backend's own list
    // afterwards.
    QSet<QString> lues;
    for (const RouteLue& r : routes) {
        // Recorded before the read is tried: a route whose answer fails is then reported once, as
        // unreadable, and not a second time as having no row.
        lues.insert(r.motif);
        try {
            // A guard against a hang, not a time to keep: the first read of the archives seals the
            // months and the year just ended, which takes seconds on a loaded machine.
            test::runTask(r.lire(), std::chrono::seconds(30));
        } catch (const std::exception& e) {
            // A non-fatal failure, so the loop goes on and one run names each route that does not
            // read. An exception left uncaught here would end the test at the first one.
            ADD_FAILURE() << r.motif.toStdString() << " does not read: " << e.what();
        }
    }
    // The check goes from the backend's routes to the rows. A row whose pattern lies outside the
    // prefixes is still read above, but nothing compares it here.
    for (const QString& motif : demo.backend().routePatterns("GET")) {
        // A plain text prefix, not a path segment: "/fec" covers "/fec/export" and would also
        // cover a route starting with "/fec-". With an empty prefix list no route is covered, and
        // none is then required to have a row.
        const bool couverte = std::any_of(prefixes.begin(), prefixes.end(),
                                          [&](const QString& p) { return motif.startsWith(p); });
        if (couverte) {
            // EXPECT rather than ASSERT, so that several routes without a row are listed together
            // in one run.
            EXPECT_TRUE(lues.contains(motif)) << motif.toStdString() << " is read by no row";
        }
    }
}

// A document's bytes for its preview; a large one is offered for download instead, with the
// contract's refusal.
QCoro::Task<> contratApercu(QCoro::Task<QByteArray> lecture) {
    // The task is taken by value: it moves into this coroutine's frame and lives there until the
    // read is done, so callers can pass the client's call directly.
    try {
        co_await lecture;
    } catch (const AppException& e) {
        // 413 is HTTP's "content too large" and counts as a valid answer here. Any other status, a
        // 404 for instance, is rethrown and makes the row fail in contratLireTout, as does an
        // exception of another type, which this catch does not take.
        if (e.statusCode() != 413) {
            throw;
        }
    }
}

// Signs in through the application and returns once it has left the sign-in page, so that the
// client calls that follow are made with a session. It returns void because GoogleTest's fatal
// assertions can only be used in such functions.
void contratConnexion(DemoApp& demo, const QString& email, const QString& motDePasse) {
    demo.signInWithEmail(email, motDePasse);
    // The location is polled because signing in finishes later than the call above. An empty
    // location, the sign-in route and paths starting with "/_" all mean "not there yet"; the first
    // other path ends the wait.
    ASSERT_TRUE(test::waitUntil([&] {
        const QString l = demo.location();
        return !l.isEmpty() && l != RouteNames::auth && !l.startsWith(u"/_"_s);
    }));
}

// The order matters: sign in, make the writes, then read the table. Reading first would check only
// the answers the demo starts with, and the vault's rows need its terms accepted beforehand.
TEST(DemoContractE2e, EveryAnswerOfTheRestaurantsBooksReadsThroughTheApplicationsClients) {
    // Declared first and so destroyed last: the container, the clients and the table's closures
    // below all refer to things reached through it.
    DemoApp demo;
    contratConnexion(demo, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QString resto = u"resto-bistrot-halles"_s;
    const QDate jour = QDate::currentDate();
    // The first of the current month, from which the previous month is derived. On 18 March 2026,
    // debut is 2026-03-01, mois "2026-02", du "2026-02-01" and au "2026-02-28". In January the
    // subtraction crosses the year: mois is then "2025-12".
    const QDate debut(jour.year(), jour.month(), 1);
    const QString mois = debut.addMonths(-1).toString(u"yyyy-MM"_s);
    const QString du = debut.addMonths(-1).toString(Qt::ISODate);
    // The day before the first of this month is the last of the previous one, whatever its length,
    // so no month lengths or leap years are handled here.
    const QString au = debut.addDays(-1).toString(Qt::ISODate);
    auto& c = demo.container();
    SocleComptaApi& socle = *c.read(socleComptaApiProvider);
    BalanceGrandLivreApi& etats = *c.read(balanceGrandLivreApiProvider);
    ExportComptaApi& exports = *c.read(exportComptaApiProvider);
    Ca3Api& ca3 = *c.read(ca3ApiProvider);
    ArchivesApi& archives = *c.read(archivesApiProvider);
    JournalEvenementsApi& evenements = *c.read(journalEvenementsApiProvider);
    LegacyDocumentsApi& coffre = *c.read(legacyDocumentsApiProvider);

    // What the writes change is read after them: a reversed entry and its inverse.
    const QList<JournalComptable> journaux = test::runTask(socle.listerJournaux(resto));
    // Without a journal, the row that lists entries journal by journal would loop zero times and
    // pass without reading anything.
    ASSERT_FALSE(journaux.isEmpty());
    EcrituresQuery ventes;
    ventes.restoId = resto;
    ventes.journalId = u"jnl-vt"_s;
    // The last day of last week with a service (the restaurant closes on some days).
    JournalEcrituresPage page;
    // Tries one day at a time, from 7 to 20 days back, and stops at the first with entries. On 15
    // May it starts at 8 May and goes no further back than 25 April, fourteen requests at most.
    for (int avant = 7; avant < 21 && page.ecritures.isEmpty(); ++avant) {
        // Start and end are the same day, so each request covers exactly one day of the sales
        // journal.
        ventes.dateDebut = jour.addDays(-avant);
        ventes.dateFin = jour.addDays(-avant);
        page = test::runTask(socle.listerEcritures(ventes));
    }
    // Stops the test when none of the days tried has an entry; calling first() on an empty list on
    // the next line would not be valid.
    ASSERT_FALSE(page.ecritures.isEmpty());
    // Reverses the first entry found. This runs to completion before the table is read, so the
    // entry lists and the statements are asked with the reversal already made.
    test::runTask(socle.contrePasser(page.ecritures.first().id, u"Erreur de taux"_s));
    // The vault answers once its terms are accepted; before, its status says so.
    EXPECT_FALSE(test::runTask(coffre.disclaimerStatus(resto)).accepted);
    // Must come before the table: the rows under /legacy-documents list the vault and open its
    // documents, and the status row then reads the accepted form, the refused one having been read
    // just above.
    test::runTask(coffre.acceptDisclaimer(resto));

    // Each row pairs a pattern with the call that asks it, and the pairing is kept by hand: a row
    // that names one route and calls another would mark the first as read. Rows run in this order,
    // one after the other.
    const QList<RouteLue> routes{
        {u"/journaux-comptables/by-resto/{}"_s,
         [&]() -> QCoro::Task<> { co_await socle.listerJournaux(resto); }},
        {u"/exercices-comptables/by-resto/{}"_s,
         [&]() -> QCoro::Task<> { co_await socle.listerExercices(resto); }},
        {u"/exercices-comptables/by-resto/{}/{}/cloture"_s,
         [&]() -> QCoro::Task<> { co_await socle.lireCloture(resto, QDate::currentDate().year() - 1); }},
        {u"/etats-comptables/journaux/{}/ecritures"_s,
         [&]() -> QCoro::Task<> {
             // One request per journal, because the journal is the placeholder in the pattern.
             // Entries of different journals are thus read too, not only the sales entries used
             // above.
             for (const JournalComptable& j : journaux) {
                 EcrituresQuery q;
                 q.restoId = resto;
                 q.journalId = j.id;
                 // From 1 January to today, drafts included, so that entries in different states
                 // go through the reader. The limit of 200 applies to each journal, and only this
                 // one page is asked.
                 q.dateDebut = QDate(jour.year(), 1, 1);
                 q.dateFin = jour;
                 q.inclureBrouillons = true;
                 q.limit = 200;
                 co_await socle.listerEcritures(q);
             }
         }},
        {u"/etats-comptables/balance"_s, [&]() -> QCoro::Task<> { co_await etats.balance(du, au, resto); }},
        {u"/etats-comptables/comptabilisations-en-suspens"_s,
         [&]() -> QCoro::Task<> { co_await etats.comptabilisationsEnSuspens(du, au, resto); }},
        {u"/etats-comptables/grand-livre/{}"_s,
         [&]() -> QCoro::Task<> {
             // The account fills the placeholder, so each one is a request of its own. Unlike the
             // statements bounded by du and au, this range runs from the start of the previous
             // month up to today.
             for (const QString& compte : {u"512100"_s, u"511200"_s, u"445711"_s, u"281540"_s, u"401000"_s}) {
                 co_await etats.grandLivre(compte, du, jour.toString(Qt::ISODate), 0, resto);
             }
         }},
        {u"/comptes-comptables"_s,
         [&]() -> QCoro::Task<> {
             // Two client calls stand behind this single pattern, and each has its answer read; a
             // failure in either one fails the row.
             co_await socle.listerComptesRacines();
             co_await socle.listerComptesDetailles();
         }},
        {u"/fec/exercices"_s, [&]() -> QCoro::Task<> { co_await exports.fecExercices(resto); }},
        {u"/fec/summary"_s,
         [&]() -> QCoro::Task<> {
             // The same summary is asked in two ways, by a range of dates and by the identifier of
             // a financial year, so that both forms of the call are exercised.
             co_await exports.fecSummary(du, au, resto);
             co_await exports.fecSummaryExercice(u"exo-courant"_s, resto);
         }},
        {u"/fec/export"_s, [&]() -> QCoro::Task<> { co_await exports.downloadFecBytes(du, au, resto); }},
        {u"/comptabilite/export-journal-ventes"_s,
         [&]() -> QCoro::Task<> { co_await exports.downloadJournalVentesBytes(du, au, resto); }},
        {u"/comptabilite/export-journal-achats"_s,
         [&]() -> QCoro::Task<> { co_await exports.downloadJournalAchatsBytes(du, au, resto); }},
        {u"/comptabilite/export-recap-tva"_s,
         [&]() -> QCoro::Task<> { co_await exports.downloadRecapTvaBytes(du, au, resto); }},
        {u"/comptabilite/export-ca3-partial"_s,
         [&]() -> QCoro::Task<> { co_await exports.downloadCa3PartialBytes(du, au, resto); }},
        {u"/pack-comptable/download"_s,
         [&]() -> QCoro::Task<> {
             co_await c.read(packComptableApiProvider)->downloadZipBytes(mois, resto);
         }},
        {u"/ca3/preview"_s, [&]() -> QCoro::Task<> { co_await ca3.preview(mois, resto); }},
        {u"/ca3/list"_s, [&]() -> QCoro::Task<> { co_await ca3.listDeclarations(resto); }},
        {u"/ca3/{}"_s,
         [&]() -> QCoro::Task<> {
             // The identifiers come from the list, since the demo's declarations are not known in
             // advance. The list is asked again within the row, which keeps the row independent of
             // those before it.
             const Ca3DeclarationListe liste = co_await ca3.listDeclarations(resto);
             for (const Ca3DeclarationListItem& d : liste.items) {
                 co_await ca3.getDeclaration(d.id);
             }
         }},
        {u"/archives/by-resto/{}"_s,
         [&]() -> QCoro::Task<> {
             co_await archives.listByResto(resto, std::nullopt, std::nullopt, 0, 100);
         }},
        {u"/archives/by-resto/{}/chaine"_s, [&]() -> QCoro::Task<> { co_await archives.chaine(resto); }},
        {u"/archives/{}/content"_s,
         [&]() -> QCoro::Task<> {
             // Content is fetched for the first archive in the generated state only, then the row
             // ends. The loop skips archives in another state, and co_return is needed because a
             // plain return is not allowed in a coroutine.
             const QList<ArchiveComptable> liste =
                 co_await archives.listByResto(resto, std::nullopt, std::nullopt, 0, 100);
             for (const ArchiveComptable& a : liste) {
                 if (a.statut == StatutArchive::generee) {
                     co_await archives.contentBytes(a.id);
                     co_return;
                 }
             }
         }},
        {u"/archives/{}/download-url"_s,
         [&]() -> QCoro::Task<> {
             const QList<ArchiveComptable> liste =
                 co_await archives.listByResto(resto, std::nullopt, std::nullopt, 0, 100);
             for (const ArchiveComptable& a : liste) {
                 // The same state filter as for the content, but without stopping: a link is asked
                 // for each generated archive among the first 100.
                 if (a.statut == StatutArchive::generee) {
                     co_await archives.downloadUrl(a.id);
                 }
             }
         }},
        {u"/jef/events/by-resto/{}"_s,
         [&]() -> QCoro::Task<> {
             JournalEvenementsQuery q;
             q.restoId = resto;
             co_await evenements.listByResto(q);
         }},
        {u"/jef/events/by-entity/{}/{}/{}"_s,
         [&]() -> QCoro::Task<> {
             JournalEvenementsQuery q;
             q.restoId = resto;
             for (const JournalEvenement& e : co_await evenements.listByResto(q)) {
                 // Both values are optional and both are needed to fill the pattern, so an event
                 // lacking either is skipped instead of dereferencing an empty value. An entity
                 // with several events is asked once per event.
                 if (e.entityId && e.entityType) {
                     co_await evenements.listByEntity(*e.entityId, *e.entityType, resto);
                 }
             }
         }},
        {u"/jef/export"_s,
         [&]() -> QCoro::Task<> {
             JournalExportQuery q;
             q.restoId = resto;
             q.format = u"csv"_s;
             co_await evenements.downloadExportBytes(q);
         }},
        {u"/legacy-documents"_s, [&]() -> QCoro::Task<> { co_await coffre.list(resto); }},
        {u"/legacy-documents/stats"_s, [&]() -> QCoro::Task<> { co_await coffre.stats(resto); }},
        {u"/legacy-documents/disclaimer-status"_s,
         [&]() -> QCoro::Task<> { co_await coffre.disclaimerStatus(resto); }},
        {u"/legacy-documents/{}/content"_s,
         [&]() -> QCoro::Task<> {
             // The list is non-empty only as far as the demo's vault holds documents; each one it
             // returns is opened in turn.
             for (const LegacyDocument& d : (co_await coffre.list(resto)).items) {
                 // Wrapped because a document too large for a preview is refused with 413, which
                 // the contract allows. The link row below is not wrapped, so there the same
                 // status would be a failure.
                 co_await contratApercu(coffre.contentBytes(d.id));
             }
         }},
        {u"/legacy-documents/{}/download-url"_s,
         [&]() -> QCoro::Task<> {
             for (const LegacyDocument& d : (co_await coffre.list(resto)).items) {
                 co_await coffre.downloadUrl(d.id);
             }
         }},
    };
    // These prefixes mark out the areas that must be fully covered. A new area of the restaurant's
    // books needs its prefix here as well as its rows, otherwise its routes are not checked.
    contratLireTout(demo, routes,
                    {u"/journaux-comptables"_s, u"/exercices-comptables"_s, u"/etats-comptables"_s,
                     u"/comptes-comptables"_s, u"/fec"_s, u"/comptabilite"_s, u"/pack-comptable"_s, u"/ca3"_s,
                     u"/archives"_s, u"/jef"_s, u"/legacy-documents"_s});
}

// Same order as the restaurant's test, with the publisher's account: the writes come first, then
// the identifiers several rows share, then the table.
TEST(DemoContractE2e, EveryAnswerOfThePublishersBooksReadsThroughTheApplicationsClients) {
    using namespace editeur;
    DemoApp demo;
    contratConnexion(demo, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    auto& c = demo.container();
    EditeurAchatsApi& achats = *c.read(editeurAchatsApiProvider);
    EditeurCorrectionsApi& corrections = *c.read(editeurCorrectionsApiProvider);
    EditeurPeriodesApi& periodes = *c.read(editeurPeriodesApiProvider);
    EditeurRegularisationsApi& regularisations = *c.read(editeurRegularisationsApiProvider);
    EditeurFournisseursApi& fournisseurs = *c.read(editeurFournisseursApiProvider);
    EditeurParametresApi& parametres = *c.read(editeurParametresApiProvider);
    EditeurDocumentsFiscauxApi& documents = *c.read(editeurDocumentsFiscauxApiProvider);
    EditeurVentesManuellesApi& ventes = *c.read(editeurVentesManuellesApiProvider);
    const QList<EditeurAchatType> types{EditeurAchatType::facture, EditeurAchatType::avoir};

    // The writes whose stored values the lists then answer: a line's treatment corrected and
    // confirmed on a validated piece, and a regularisation opened.
    const QList<EditeurAchat> pieces = test::runTask(achats.lister(types, std::nullopt, 200)).items;
    // Looks for a validated piece with exactly one VAT line. The size condition also guarantees
    // that lignesTva.first() below has an element, and leaves no doubt about which line the
    // correction targets.
    const auto validee = std::find_if(pieces.begin(), pieces.end(), [](const EditeurAchat& a) {
        return a.statutSaisie == EditeurStatutSaisie::validee && a.lignesTva.size() == 1;
    });
    // find_if returns end() when no piece matches, and the correction below dereferences the
    // iterator, so the test has to stop here in that case.
    ASSERT_NE(validee, pieces.end());
    test::runTask(
        corrections.corriger(validee->id, Json::object({{"famille", Json("QUALIFICATION")},
                                                        {"motif", Json("Traitement revu")},
                                                        {"ligne_id", Json(validee->lignesTva.first().id)},
                                                        {"confirmee_par_utilisateur", Json(true)}})));
    // The figures agree with each other: 12.00 of tax on a base of 60.00 is a rate of 20 %.
    // Amounts are passed as text, with a point and two decimals.
    EditeurRegularisationDemande rattrapage;
    rattrapage.type = EditeurTypeRegularisation::autoliquidationOmise;
    rattrapage.montant = u"12.00"_s;
    rattrapage.periodeRattrapageId = u"ept-2026-12"_s;
    rattrapage.natureErreur = u"Pièce oubliée"_s;
    rattrapage.mecanismeOrigine = EditeurMecanismeTva::aicBiens;
    rattrapage.baseHtOrigine = u"60.00"_s;
    test::runTask(regularisations.creer(rattrapage));

    // Read once, after the writes, and shared by the rows that need a period's identifier. The
    // closures refer to this list, so it must stay in scope until the table has been read.
    const QList<EditeurPeriodeTva> lesPeriodes = test::runTask(periodes.lister()).periodes;
    // Flattens the explorer's tree of years, periods and documents into a list of identifiers,
    // used by both the content row and the download link row.
    QStringList lesDocuments;
    for (const EditeurDocumentFiscalAnneeGroupe& a : test::runTask(documents.explorer()).annees) {
        for (const EditeurDocumentFiscalPeriodeGroupe& p : a.periodes) {
            for (const EditeurDocumentFiscal& d : p.documents) {
                lesDocuments.append(d.id);
            }
        }
    }
    // Serves twice: it begins each pattern of the table and is the only prefix checked at the end,
    // so the two cannot drift apart.
    const QString base = u"/admin/editeur"_s;
    const QList<RouteLue> routes{
        {base + u"/achats"_s,
         [&]() -> QCoro::Task<> {
             // The second page: with 40 pieces, the first call returns up to 25 and this offset
             // asks for the other 15. If there is no second page, the reader still has to accept
             // the answer to that request.
             EditeurAchatsListeOptions suite;
             suite.offset = 25;
             co_await achats.lister(types, std::nullopt, 25);
             co_await achats.lister(types, std::nullopt, 25, suite);
         }},
        {base + u"/achats/{}"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurAchat& a : (co_await achats.lister(types, std::nullopt, 200)).items) {
                 co_await achats.lire(a.id);
             }
         }},
        {base + u"/achats/{}/piece"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurAchat& a : (co_await achats.lister(types, std::nullopt, 200)).items) {
                 // Only pieces with a stored file are asked for it; the others have nothing to
                 // fetch, and a refusal would fail the row.
                 if (a.pieceStorageKey) {
                     co_await achats.lirePiece(a.id);
                 }
             }
         }},
        {base + u"/achats/{}/historique-corrections"_s,
         [&]() -> QCoro::Task<> {
             // Asked for each piece listed and not just the corrected one, so that the reader
             // meets histories with and without corrections.
             for (const EditeurAchat& a : (co_await achats.lister(types, std::nullopt, 200)).items) {
                 co_await corrections.historique(a.id);
             }
         }},
        {base + u"/achats/exists"_s,
         [&]() -> QCoro::Task<> {
             co_await achats.detecterDoublon(u"x"_s, u"efo-ovh"_s, u"FR-2026-11001"_s,
                                             EditeurAchatType::facture);
         }},
        {base + u"/achats/categories-service"_s,
         [&]() -> QCoro::Task<> { co_await achats.referentielQualification(); }},
        {base + u"/achats/motifs-exoneration"_s,
         [&]() -> QCoro::Task<> { co_await achats.referentielQualification(); }},
        {base + u"/periodes-tva"_s, [&]() -> QCoro::Task<> { co_await periodes.lister(); }},
        {base + u"/periodes-tva/{}"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurPeriodeTva& p : lesPeriodes) {
                 co_await periodes.lire(p.id);
             }
         }},
        {base + u"/periodes-tva/{}/ca3"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurPeriodeTva& p : lesPeriodes) {
                 co_await periodes.ca3(p.id);
             }
         }},
        {base + u"/periodes-tva/{}/corrections-en-attente"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurPeriodeTva& p : lesPeriodes) {
                 co_await corrections.correctionsPeriode(p.id);
             }
         }},
        {base + u"/periodes-tva/documents-tardifs"_s,
         [&]() -> QCoro::Task<> { co_await periodes.documentsTardifs(); }},
        {base + u"/periodes-tva/seuil-periodicite"_s,
         [&]() -> QCoro::Task<> { co_await periodes.seuilPeriodicite(); }},
        {base + u"/regularisations"_s,
         [&]() -> QCoro::Task<> {
             // Regularisations are listed per period, so all periods are walked; the one opened
             // above is looked for this way without relying on where it was filed.
             for (const EditeurPeriodeTva& p : lesPeriodes) {
                 co_await regularisations.lister(p.id);
             }
         }},
        {base + u"/regularisations/{}"_s,
         [&]() -> QCoro::Task<> {
             for (const EditeurPeriodeTva& p : lesPeriodes) {
                 // The list gives the identifiers and each regularisation is then read alone,
                 // because the list and the single read are separate routes with their own
                 // answers.
                 for (const EditeurRegularisation& r :
                      (co_await regularisations.lister(p.id)).regularisations) {
                     co_await regularisations.lire(r.id);
                 }
             }
         }},
        {base + u"/fournisseurs"_s,
         [&]() -> QCoro::Task<> {
             auto lecture = fournisseurs.lister(EditeurFournisseursListeOptions());
             co_await lecture;
         }},
        {base + u"/fournisseurs/{}"_s,
         [&]() -> QCoro::Task<> {
             auto lecture = fournisseurs.lister(EditeurFournisseursListeOptions());
             for (const EditeurFournisseur& f : (co_await lecture).items) {
                 co_await fournisseurs.lire(f.id);
             }
         }},
        {base + u"/fournisseurs/recherche-entreprises"_s,
         [&]() -> QCoro::Task<> { co_await fournisseurs.rechercherEntreprises(u"ovh"_s); }},
        {base + u"/parametres-fiscaux"_s, [&]() -> QCoro::Task<> { co_await parametres.lire(); }},
        {base + u"/documents-fiscaux"_s, [&]() -> QCoro::Task<> { co_await documents.explorer(); }},
        {base + u"/documents-fiscaux/checklist"_s,
         [&]() -> QCoro::Task<> { co_await documents.checklist(); }},
        {base + u"/documents-fiscaux/{}/content"_s,
         [&]() -> QCoro::Task<> {
             // Documents can exceed the preview limit here too, hence the same tolerance for 413
             // as in the restaurant's vault.
             for (const QString& id : lesDocuments) {
                 co_await contratApercu(documents.contenuOctets(id));
             }
         }},
        {base + u"/documents-fiscaux/{}/download-url"_s,
         [&]() -> QCoro::Task<> {
             for (const QString& id : lesDocuments) {
                 co_await documents.urlTelechargement(id);
             }
         }},
        {base + u"/ventes-manuelles"_s,
         [&]() -> QCoro::Task<> { co_await ventes.lister(std::nullopt, std::nullopt, std::nullopt, 0); }},
        {base + u"/ventes-manuelles/{}"_s,
         [&]() -> QCoro::Task<> {
             // Without filters and from offset 0, this takes the first page of manual sales and
             // reads each sale on it.
             for (const EditeurVenteManuelle& v :
                  (co_await ventes.lister(std::nullopt, std::nullopt, std::nullopt, 0)).items) {
                 co_await ventes.lire(v.id);
             }
         }},
    };
    // A single prefix covers the whole area: any GET route registered under /admin/editeur must
    // have a row above, or the test fails and names it.
    contratLireTout(demo, routes, {base});
}

}  // namespace
}  // namespace tavik::e2e
