// The demo restaurant's purchases read and written through the application's own clients by the
// signed-in owner: both lists with their counters, filters and pages, every purchase in full with
// its electronic piece and documents, the payments and their SEPA file, the inbox of received
// e-invoices with its PDFs, the automatic matching, a new purchase by declared amounts and the
// refreshes of the list providers.

#include "e2e/demo_app.h"
#include "features/staff/achats/documents/data/document_stock_api.h"
#include "features/staff/achats/e_invoices/data/e_invoice_ai_matching_api.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/state/factures_filters.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "router/route_names.h"
#include "support/async_test.h"

#include "core/api/app_exception.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// Every restaurant-wide call in both tests is made for this restaurant, including the upload and
// the creation.
const QString kRestoAchats = u"resto-bistrot-halles"_s;

// Reads come first and changes after them: the loop over all purchases compares fresh reads with
// copies taken from the lists, so it has to run before the duplicate is dismissed. The inbox is
// likewise counted before one of its entries is analysed, ignored and restored.
TEST(AchatsDemoE2e, TheOwnerReadsEveryPurchaseDocumentPaymentAndEinvoice) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    FacturesApi& factures = *demo.container().read(facturesApiProvider);
    DocumentStockApi& documents = *demo.container().read(documentStockApiProvider);
    PaiementsFournisseurApi& paiements = *demo.container().read(paiementsFournisseurApiProvider);
    EInvoicesApi& einvoices = *demo.container().read(eInvoicesApiProvider);

    // Both lists, every workflow status among the invoices, and the counters agree with the pages.
    const AchatSearchResult toutes =
        test::runTask(factures.search(kRestoAchats, AchatsListeFiltres{.types = {u"FACTURE"_s}}, 200));
    // Equality shows that the limit of 200 cut nothing off. The set of statuses and the loop over
    // every purchase below rely on having the whole list, not just its first page.
    EXPECT_EQ(toutes.total, toutes.items.size());
    QSet<AchatStatutWorkflow> statuts;
    QSet<QString> regimes;
    for (const Facture& f : toutes.items) {
        statuts.insert(f.statutWorkflow);
        for (const AchatLigneTva& l : f.lignesTva) {
            regimes.insert(wire(l.regime));
        }
    }
    // Five distinct values match the five counters added up below, so none of those counters is
    // tested on an empty group.
    EXPECT_EQ(statuts.size(), 5);
    // Every supplier of the seed is French: its invoices carry ordinary French VAT.
    EXPECT_EQ(regimes, QSet<QString>{u"STANDARD"_s});
    const AchatCounts counts =
        test::runTask(factures.counts(kRestoAchats, AchatsListeFiltres{.types = {u"FACTURE"_s}}));
    EXPECT_EQ(counts.total, toutes.total);
    // The five counters must split the invoices without gap or overlap: an invoice counted twice
    // or left out would make the sum differ from the total.
    EXPECT_EQ(counts.aVerifier + counts.aPayer + counts.paiementProgramme + counts.soldeAPayer + counts.payee,
              counts.total);
    // Compares the filtered search's total, not the number of items returned, so the page size of
    // 50 has no bearing on the result.
    EXPECT_EQ(test::runTask(factures.search(kRestoAchats, AchatsListeFiltres{.types = {u"FACTURE"_s}}, 50,
                                            AchatStatutWorkflow::payee))
                  .total,
              counts.payee);
    const AchatSearchResult avoirs =
        test::runTask(factures.search(kRestoAchats, AchatsListeFiltres{.types = {u"AVOIR"_s}}, 50));
    ASSERT_EQ(avoirs.items.size(), 4);
    EXPECT_TRUE(std::any_of(avoirs.items.begin(), avoirs.items.end(),
                            [](const Facture& a) { return a.achatOrigineId.has_value(); }));

    // Every purchase in full, its documents and their content; electronic ones with their piece.
    int pieces = 0;
    int documentsLus = 0;
    // Invoices and credit notes go through the same checks. The comparison with `getById` requires
    // the list entry to equal the full record, so a field filled in by one call alone would fail
    // here.
    for (const Facture& f : toutes.items + avoirs.items) {
        EXPECT_EQ(test::runTask(factures.getById(f.id)), f) << f.id.toStdString();
        if (f.estElectronique) {
            const PieceElectronique piece = test::runTask(factures.pieceElectronique(f.id));
            EXPECT_EQ(piece.achatId, f.id);
            EXPECT_FALSE(piece.einvoice.lignes.isEmpty());
            ++pieces;
        } else {
            // A purchase that is not electronic must answer with a not-found error, rather than
            // with an empty piece that a caller might display.
            EXPECT_THROW(test::runTask(factures.pieceElectronique(f.id)), NotFoundException);
        }
        for (const DocumentStock& d : test::runTask(documents.listByAchat(f.id))) {
            const DocumentStockDownload content = test::runTask(documents.download(d.id));
            // A missing base64 field becomes an empty array, which is what the branch for
            // documents kept by address expects. For the others the leading bytes are compared
            // with the signature of the declared type.
            const QByteArray octets =
                QByteArray::fromBase64(content.fileBase64.value_or(QString()).toLatin1());
            if (content.downloadUrl) {
                // Kept by address: no content.
                EXPECT_TRUE(content.downloadUrl->startsWith(u"https://127.0.0.1/"_s));
                EXPECT_TRUE(octets.isEmpty());
            } else if (d.mimeType.startsWith(u"image/"_s)) {
                // The escape ends after 89 because P is not a hexadecimal digit, so the literal is
                // the byte 0x89 followed by the letters PNG.
                EXPECT_TRUE(octets.startsWith("\x89PNG")) << d.id.toStdString();
            } else {
                EXPECT_TRUE(octets.startsWith("%PDF")) << d.id.toStdString();
            }
            ++documentsLus;
        }
    }
    // The counters prove that the branches above really ran: without them, a seed with no
    // electronic invoice or no document would pass the loop unnoticed.
    EXPECT_EQ(pieces, 4);
    EXPECT_GE(documentsLus, 15);

    // The suspected duplicate finds its twin; dismissing it clears the suspicion.
    const Facture suspect = *std::find_if(toutes.items.begin(), toutes.items.end(), [](const Facture& f) {
        return f.doublonSuspect && f.doublonSuspect->cibleKind == AchatDoublonCibleType::achat;
    });
    // The suspect is described by its own supplier, date, amount and number, and then excluded by
    // id. Without the exclusion it could match itself, and the single result expected below would
    // no longer stand for its twin.
    const DetectDoublonResult twins =
        test::runTask(factures.detectDoublon({.dateFacture = suspect.dateHeure,
                                              .exclureAchatId = suspect.id,
                                              .fournisseurId = suspect.fournisseurId,
                                              .restoId = kRestoAchats,
                                              .montantTtc = suspect.montantTtc.toDouble(),
                                              .numeroFacture = suspect.numeroFacture,
                                              .type = suspect.type}));
    ASSERT_EQ(twins.matches.size(), 1);
    EXPECT_EQ(twins.matches[0].score, AchatDoublonScore::certain);
    // The answer tells whether the pair had been dismissed already, which must be false the first
    // time. The purchase is then read again to see that the suspicion is gone from the stored
    // record, not just from this reply.
    EXPECT_FALSE(
        test::runTask(factures.dismissDoublon(suspect.id, twins.matches[0].id, AchatDoublonCibleType::achat))
            .dejaEcarte);
    EXPECT_FALSE(test::runTask(factures.getById(suspect.id)).doublonSuspect);

    // Payments in every status, and the SEPA file of a scheduled one.
    const QList<PaiementFournisseur> tous = test::runTask(paiements.listByResto(kRestoAchats));
    QSet<QString> etats;
    for (const PaiementFournisseur& p : tous) {
        etats.insert(p.statut);
    }
    // Set equality works both ways: a status missing from the seed fails, and so does one that is
    // not listed here.
    EXPECT_EQ(etats, (QSet<QString>{u"PLANIFIE"_s, u"A_CONFIRMER"_s, u"INITIE"_s, u"EXECUTE"_s, u"ANNULE"_s,
                                    u"EXTERNE"_s}));
    const QList<PaiementFournisseur> planifies =
        test::runTask(paiements.listByResto(kRestoAchats, {u"PLANIFIE"_s}));
    ASSERT_EQ(planifies.size(), 3);
    // A scheduled payment is not enough for this step: the supplier's IBAN must be valid too,
    // since the exported file is expected to contain an IBAN element.
    const auto exportable =
        std::find_if(planifies.begin(), planifies.end(),
                     [](const PaiementFournisseur& p) { return p.fournisseurIbanValide == true; });
    ASSERT_NE(exportable, planifies.end());
    EXPECT_TRUE(test::runTask(paiements.exportPain001Unitaire(exportable->id)).contains("<IBAN>"));
    const PaiementFournisseur execute =
        *std::find_if(tous.begin(), tous.end(), [](const auto& p) { return p.statut == u"EXECUTE"_s; });
    // Written as try and catch instead of EXPECT_THROW because the error code is checked as well
    // as the type. ADD_FAILURE covers the case where nothing is thrown, and an exception of
    // another type leaves the block and fails the test.
    try {
        test::runTask(paiements.exportPain001Unitaire(execute.id));
        ADD_FAILURE() << "an executed payment exported";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), u"PAIEMENT_STATUT_INVALIDE"_s);
    }
    EXPECT_TRUE(test::runTask(paiements.getCapabilities(kRestoAchats)).railActif);

    // The inbox in its five statuses (two entries feed the goods receipts, 75 more fill the inbox),
    // each entry of the first page in full and its PDF when it came with one.
    const EInvoiceCounts inbox = test::runTask(einvoices.counts(kRestoAchats));
    EXPECT_EQ(inbox.total, 82);
    // As with the invoices, the statuses must add up to the total, so each entry is counted under
    // exactly one of them.
    EXPECT_EQ(inbox.enAttente + inbox.receptionCree + inbox.achatCree + inbox.ignoree + inbox.refusee, 82);
    const EInvoiceSearchResponse page =
        test::runTask(einvoices.search(kRestoAchats, QString(), {}, EInvoiceSort::montantTtcDesc, 0));
    // The page stops at 50 entries while its total still reports all 82, which tells the page size
    // apart from the number of matches.
    ASSERT_EQ(page.items.size(), 50);
    EXPECT_EQ(page.total, 82);
    for (const EInvoiceSummary& e : page.items) {
        EXPECT_EQ(test::runTask(einvoices.getById(e.id)).numeroFacture, e.numeroFacture);
        // An entry announced without a PDF must refuse the download. The `continue` then skips the
        // content checks, which apply to entries that have one.
        if (!e.hasPdf) {
            EXPECT_THROW(test::runTask(einvoices.downloadPdf(e.id, u"facture.pdf"_s)), NotFoundException);
            continue;
        }
        const EInvoicePdf pdf = test::runTask(einvoices.downloadPdf(e.id, u"facture.pdf"_s));
        EXPECT_TRUE(pdf.bytes.startsWith("%PDF"));
        // The name comes from the invoice's own number, not from the "facture.pdf" handed to the
        // call: an invoice numbered F-12 would give "facture-F-12.pdf".
        EXPECT_EQ(pdf.filename, u"facture-"_s + e.numeroFacture + u".pdf"_s);
    }
    EXPECT_EQ(test::runTask(einvoices.list(kRestoAchats, QStringList{u"IGNOREE"_s, u"REFUSEE"_s})).size(),
              21);
    // A pending entry is needed because the last steps move it to ignored and back to pending.
    const EInvoiceSummary enAttente =
        test::runTask(einvoices.list(kRestoAchats, QStringList{u"EN_ATTENTE"_s})).at(0);
    EInvoiceAiMatchingApi& ia = *demo.container().read(eInvoiceAiMatchingApiProvider);
    const AiMatchingCostPreview preview = test::runTask(ia.previewCost(enAttente.id, std::nullopt));
    EXPECT_FALSE(preview.analyseExistante);
    // The run is given the cost that the preview has just returned, so the preview has to come
    // first. The line count of the preview is then checked against the summary of the run.
    const AiMatchingRunResult run = test::runTask(ia.run(enAttente.id, std::nullopt, false, preview.costEur));
    EXPECT_EQ(run.matchesSummary.totalInvoiceLines, preview.invoiceLinesCount);
    EXPECT_EQ(test::runTask(einvoices.ignore(enAttente.id, u"Saisie papier"_s)).statut, u"IGNOREE"_s);
    // Undoing returns the entry to the status it had when it was picked, so the inbox ends with
    // the same distribution as before.
    EXPECT_EQ(test::runTask(einvoices.unignore(enAttente.id)).statut, u"EN_ATTENTE"_s);
}

// Checks the path from a direct write through the API to the providers behind the lists: first
// load, creation, refresh, search, then deletion.
TEST(AchatsDemoE2e, ANewPurchaseByDeclaredAmountsShowsInTheListsItsProvidersLoad) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    const Scope scope = demo.container().scope();
    // The callback is empty because the subscription is what counts: its handle stays in a local
    // until the test ends, so the list provider has a listener through the refreshes below.
    const auto avant = scope.listen(facturesRechercheProvider, [](const auto&) {});
    // This first result is the baseline for the refresh check, so it must be loaded before the
    // purchase is created.
    const AchatSearchResult premiere = test::runTask(scope.future(facturesRechercheProvider));
    ASSERT_GT(premiere.total, 0);

    DocumentStockApi& documents = *demo.container().read(documentStockApiProvider);
    // Uploaded before the purchase exists, because the creation refers to the document by the id
    // returned here.
    const DocumentStock document = test::runTask(documents.upload(
        QByteArray("%PDF-1.4 facture"), u"facture-metro.pdf"_s, kRestoAchats, u"FACTURE_FOURNISSEUR"_s));
    FacturesApi& factures = *demo.container().read(facturesApiProvider);
    // The declared amounts agree with each other: 100 before tax at 20 percent gives 20 of VAT,
    // hence 120 in total. Change one and the others must follow, as must the deductible VAT of
    // 20.00 expected below.
    CreationProclamee creation{.type = u"FACTURE"_s,
                               .statut = u"BROUILLON"_s,
                               .restoId = kRestoAchats,
                               .montantHt = 100,
                               .montantTtc = 120,
                               .dateHeure = PreciseDateTime(QDateTime::currentDateTime()),
                               .periodeTva = QDate::currentDate(),
                               .lignesTva = {{.baseHt = 100, .montantTva = 20, .taux = 20}},
                               .documentId = document.id,
                               .fournisseurId = u"four-metro"_s,
                               .numeroFacture = u"MET-99001"_s};
    const QString id = test::runTask(factures.createProclame(creation));
    const Facture creee = test::runTask(factures.getById(id));
    // Created with the status BROUILLON, the purchase is placed by the workflow among those still
    // to be checked. The workflow status is a separate field from the status sent.
    EXPECT_EQ(creee.statutWorkflow, AchatStatutWorkflow::aVerifier);
    EXPECT_EQ(creee.montantTvaDeductible, u"20.00"_s);
    EXPECT_EQ(creee.fournisseurNom, u"Metro Paris Nation"_s);
    // `value(0)` gives a default document when the list is empty, so a missing attachment shows up
    // as a failed comparison instead of an out-of-range access.
    EXPECT_EQ(test::runTask(documents.listByAchat(id)).value(0).id, document.id);
    EXPECT_TRUE(
        test::runTask(factures.exists(u"four-metro"_s, kRestoAchats, u"MET-99001"_s, u"FACTURE"_s)).exists);

    // The purchase was written straight through the API client, so the list providers are told
    // here to refresh before the new total is awaited.
    invaliderApresActionEinvoice(scope, id, u"FACTURE"_s, false);
    // Having a value is not enough, as the earlier result may still be there. Waiting for the
    // baseline plus one tells the reloaded list from the old one.
    ASSERT_TRUE(test::waitUntil([&] {
        const AsyncValue<AchatSearchResult> value = scope.read(facturesRechercheProvider);
        return value.hasValue() && value.value().total == premiere.total + 1;
    }));
    // Changing the filter is expected to reload the search by itself, with no further call. The id
    // is compared as well as the total, so a single match on some other invoice does not pass.
    scope.notifier(facturesFilterProvider).setSearch(u"MET-99001"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        const AsyncValue<AchatSearchResult> value = scope.read(facturesRechercheProvider);
        return value.hasValue() && value.value().total == 1 && value.value().items.value(0).id == id;
    }));
    test::runTask(factures.del(id));
    // The deletion is confirmed by a fresh read that must fail with a not-found error, the same
    // answer given for other absent records.
    EXPECT_THROW(test::runTask(factures.getById(id)), NotFoundException);
}

}  // namespace
}  // namespace tavik::e2e
