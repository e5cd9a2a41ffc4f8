// The goods-receipt check over the stand-in back-end: loading an order or an e-invoice's draft,
// checking lines on their cards, the footer's messages, the confirmations, what validation sends
// and how the server's answers show; and the paths that start an entry from an e-invoice.

#include "features/staff/stocks/entree_stock/entree_stock_flow.h"
#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"
#include "features/staff/stocks/entree_stock/state/entree_stock_notifier.h"
#include "features/staff/stocks/entree_stock/widgets/pointage_ligne_card.h"

#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// The clock handed to start() in SetUp, pinned so that nothing the tests read or snapshot depends
// on the day they run. It falls two days after the 2026-03-08 dates carried by the einvoice()
// fixture.
const QDateTime kCheckNow(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

// Fills both the ordered and the remaining quantity from reste, with nothing received yet, so a
// line built with 6 expects exactly 6. The item id is derived from the line id: l1 gives item-l1.
QJsonObject previewLine(const QString& id, const QString& libelle, double reste, double prix) {
    return QJsonObject{{"ligne_bon_commande_id", id},  {"inventory_item_id", QString(u"item-"_s + id)},
                       {"quantite_commandee", reste},  {"quantite_deja_recue", 0},
                       {"quantite_restante", reste},   {"inventory_item_libelle", libelle},
                       {"inventory_item_unite", "kg"}, {"prix_unitaire_estime", prix}};
}

// The tests lean on the order and the numbers of these two lines: index 0 is the flour, 6 kg at
// 1.5, and the gap and excess texts are worked out from it. Changing a quantity or a price here
// changes the expected strings below.
QJsonObject preview() {
    return QJsonObject{{"bon_commande_id", "bc1"},
                       {"bon_commande_numero", "BC-2026-041"},
                       {"bon_commande_statut", "ENVOYEE"},
                       {"id_fournisseur", "f1"},
                       {"fournisseur_nom", "Metro Paris Nation"},
                       {"lignes", QJsonArray{previewLine(u"l1"_s, u"Farine T55"_s, 6, 1.5),
                                             previewLine(u"l2"_s, u"Beurre doux AOP"_s, 4, 8.2)}}};
}

// An empty article leaves the three inventory_item keys out altogether, rather than sending them
// as null, and gives the line a note instead. That is the shape the page shows as a line still to
// link.
QJsonObject draftLine(const QString& id, std::optional<QString> article, double quantite) {
    QJsonObject line{{"id", id}, {"quantite_recue", quantite}, {"prix_unitaire", 2.0}};
    if (article) {
        line["inventory_item_id"] = *article;
        line["inventory_item_libelle"] = QString(u"Article "_s + *article);
        line["inventory_item_unite"] = "u";
    } else {
        line["notes"] = "Consigne";
    }
    return line;
}

// The default status is the one that can still be checked. Passing VALIDEE gives the same
// reception as already recorded, which the page and the e-invoice path both refuse to open for
// checking.
QJsonObject draft(QJsonArray lines, const QString& statut = u"BROUILLON"_s) {
    return QJsonObject{{"id", "rc1"},
                       {"numero", "REC-2026-007"},
                       {"statut", statut},
                       {"id_fournisseur", "f1"},
                       {"fournisseur_nom", "Boucherie Lemoine"},
                       {"lignes", lines}};
}

// A received e-invoice as the inbox lists it.
QJsonObject einvoice(const char* id, const char* statut, const char* numero, const char* fournisseur) {
    // No fournisseur_id or reception_id is set here. A test that needs a known supplier or an
    // already prepared reception adds them to the returned object.
    return QJsonObject{{"id", id},
                       {"provider", "DEMO"},
                       {"source", "PA"},
                       {"statut", statut},
                       {"numero_facture", numero},
                       {"date_facture", "2026-03-08"},
                       {"fournisseur_nom", fournisseur},
                       {"fournisseur_matched", true},
                       {"montant_ttc", 236.32},
                       {"devise", "EUR"},
                       {"received_at", "2026-03-08T08:00:00Z"},
                       {"ack_status", "OK"},
                       {"has_pdf", true},
                       {"has_lines", true},
                       {"created_at", "2026-03-08T08:00:00Z"}};
}

// The code sits inside a nested detail object. The tests pair it with an HTTP status, and the
// messages they expect are the application's own French texts, not the "refus" carried here.
QJsonObject refusal(const char* code) {
    return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "refus"}}}};
}

// Shared base of the check tests and, through EntreeStockFlowTest, of the e-invoice paths. The
// page and the test reach the same notifier through the same args, so a test can act on the state
// directly and read the result on the widgets, or the other way round.
class EntreeStockCheckTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        // The router is overridden with a null pointer, so no route is really opened. Tests of the
        // page watch its sortie signal instead, and the flow tests stop at the requests and
        // toasts. The base SetUp has to run before start().
        start({PermissionCode::stockRead, PermissionCode::stockManage, PermissionCode::achatsManage},
              {1280, 800}, kCheckNow, {appRouterProvider.overrideWithValue(std::shared_ptr<AppRouter>())});
    }
    EntreeStockPointagePage* openCheck(EntreeStockArgs args,
                                       EntreeStockOrigine origine = EntreeStockOrigine::mouvements) {
        auto* page = place(new EntreeStockPointagePage(scope(), args, origine));
        // Waits on the notifier's loading flag, which also drops when the load fails, so this
        // helper serves the load-error test too. EXPECT is used because GoogleTest's ASSERT macros
        // need a function returning void.
        EXPECT_TRUE(test::waitUntil(
            [&] { return !scope().notifier(entreeStockNotifierProvider(args)).state().isChargement; }));
        test::flushEvents();
        return page;
    }
    EntreeStockNotifier& notifier(const EntreeStockArgs& args) {
        return scope().notifier(entreeStockNotifierProvider(args));
    }
    QString footerText(QWidget* page) {
        return test::findByName<QLabel>(page, u"pointageFooterMessage"_s)->text();
    }
    void tapZone(PointageLigneCard* card, PointageLigneCard::Zone zone) {
        // The click is sent to the card itself at the centre of the rectangle it reports for the
        // zone, so the test follows the card's layout and holds no pixel positions.
        QTest::mouseClick(card, Qt::LeftButton, {}, card->zoneRect(zone).center());
        test::flushEvents();
    }
    QWidget* waitModal() {
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        // The extra 300 ms lets the modal settle before it is clicked or captured. The top modal
        // is then read again, because it may have closed meanwhile; the result is null in that
        // case, hence the ASSERT_NE in callers.
        test::runEventsFor(std::chrono::milliseconds(300));
        return topModal() ? topModal()->content() : nullptr;
    }
};

const EntreeStockArgs kBc = EntreeStockArgsBonCommande{u"bc1"_s};
// The id is that of the reception draft, loaded from /receptions/rc1, and not that of the
// e-invoice it came from.
const EntreeStockArgs kEf = EntreeStockArgsEFacture{u"rc1"_s};

TEST_F(EntreeStockCheckTest, AnOrderIsCheckedThenRecordedOnceAndThePageLeaves) {
    backend.on("GET", "/bons-commande-fournisseur/bc1/reception-preview", StandInResponse::json(preview()));
    // The answer is held back so that the page stays in its sending state until releaseHeld().
    // Without it the second press and the attempt to leave could arrive after the entry was
    // already recorded.
    backend.on("POST", "/bons-commande-fournisseur/bc1/entrees-stock",
               StandInResponse::json(QJsonObject{{"bon_commande_statut", "RECUE"}, {"nb_mouvements", 2}})
                   .heldUntilReleased());
    EntreeStockPointagePage* page = openCheck(kBc);
    ASSERT_EQ(page->cards().size(), 2);
    // Lines loaded from an order start unchecked, so both are counted and validation is closed.
    // Lines of a draft behave differently: they arrive with a quantity and count as checked.
    EXPECT_EQ(footerText(page), u"2 ligne(s) restent à pointer"_s);
    EXPECT_FALSE(page->validerButton()->isEnabled());
    EXPECT_TRUE(test::waitForText(page, u"Bon de commande BC-2026-041"_s));
    test::saveSnapshot(w(), u"entree_stock_bc_a_pointer"_s);

    test::click(test::findByName<QPushButton>(page, u"toutMarquerConforme"_s));
    EXPECT_EQ(footerText(page), u"Toutes les lignes sont pointées"_s);
    // Marking everything as conforming copies the remaining quantity into the received one, so the
    // first card now shows its 6.
    EXPECT_TRUE(page->cards()[0]->shownTexts().contains(u"6"_s));
    EXPECT_TRUE(page->validerButton()->isEnabled());
    EXPECT_TRUE(test::waitForText(page, u"2 / 2 ligne(s) pointée(s)"_s));
    test::saveSnapshot(w(), u"entree_stock_bc_pointe"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Pressed twice quickly: one request, the second call answers an error without a message.
    QSignalSpy left(page, &EntreeStockPointagePage::sortie);
    test::click(page->validerButton());
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_EQ(test::runTask(notifier(kBc).valider()), EntreeStockSubmitResult{});
    // While the request is in flight the button is hidden and quitter() answers with a toast
    // instead of leaving. The page goes once the answer has come, which the spy sees after
    // releaseHeld().
    EXPECT_FALSE(page->validerButton()->isVisible());
    page->quitter();
    EXPECT_TRUE(toasts().contains(
        u"Validation en cours | L'entrée de stock est en cours d'enregistrement, patientez quelques secondes."_s));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return left.size() == 1; }));
    EXPECT_EQ(backend.count("POST", "/bons-commande-fournisseur/bc1/entrees-stock"), 1);
    // The exit route goes with the origin given to the page, here openCheck's default, mouvements.
    EXPECT_EQ(left[0][0].toString(), u"/staff/stocks/mouvements"_s);
    EXPECT_TRUE(toasts().contains(u"Stock mis à jour | L'entrée de stock a été enregistrée."_s));
    EXPECT_TRUE(page->isEnregistree());
    const QJsonObject sent =
        backend.lastRequest("POST", "/bons-commande-fournisseur/bc1/entrees-stock")->jsonObject();
    EXPECT_TRUE(sent["idempotency_key"].toString().startsWith(u"es-"_s));
    EXPECT_EQ(sent["lignes"].toArray().size(), 2);
    EXPECT_EQ(sent["lignes"].toArray()[0].toObject()["quantite_recue"].toDouble(), 6.0);

    // The list returned is two entries longer when the entry is tied to an order, 9 against 7.
    // Adding something to refresh after an entry means updating these counts.
    EXPECT_EQ(invaliderApresEntree(scope(), u"bc1"_s).size(), 9);
    EXPECT_EQ(invaliderApresEntree(scope(), std::nullopt).size(), 7);
}

TEST_F(EntreeStockCheckTest, OverReceiptAsksThenResendsTheSameKeyAndRefusalsShow) {
    backend.on("GET", "/bons-commande-fournisseur/bc1/reception-preview", StandInResponse::json(preview()));
    // Two answers in order: the 409 with its code opens the confirmation, then the 400 refuses the
    // resend. A single fixed answer could not take the page through both.
    backend.onSequence("POST", "/bons-commande-fournisseur/bc1/entrees-stock",
                       {StandInResponse::json(refusal("RECEPTION_SUR_RECEPTION"), 409),
                        StandInResponse::json(QJsonObject{{"message", "Ligne étrangère"}}, 400)});
    EntreeStockPointagePage* page = openCheck(kBc);
    notifier(kBc).marquerToutConforme();
    // Every line must be checked before the button opens, so all are marked first and the first
    // one is then raised to 8. Against 6 remaining that is 2 kg over, and 2 × 1.5 gives the 3,00 €
    // expected below.
    notifier(kBc).updateLigneQty(0, 8);
    test::flushEvents();
    EXPECT_TRUE(page->cards()[0]->shownTexts().contains(u"Excédent de 2 kg · 3,00 € HT"_s));

    test::click(page->validerButton());
    const QPointer<QWidget> dialog = waitModal();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(test::waitForText(dialog, u"• Farine T55 : reçu 8 pour 6 restant"_s));
    test::saveSnapshot(w(), u"entree_stock_sur_reception"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::clickText(dialog, u"Confirmer la réception"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/bons-commande-fournisseur/bc1/entrees-stock", 2));
    const auto sent = backend.requests("POST", "/bons-commande-fournisseur/bc1/entrees-stock");
    EXPECT_FALSE(sent[0].jsonObject()["confirm_sur_reception"].toBool());
    EXPECT_TRUE(sent[1].jsonObject()["confirm_sur_reception"].toBool());
    // The resend differs by its confirmation flag but must keep the key, so that the server can
    // tell it is the same entry and not a second one. A fresh key on each press of the dialog
    // would lose that protection.
    EXPECT_EQ(sent[0].jsonObject()["idempotency_key"], sent[1].jsonObject()["idempotency_key"]);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Entrée refusée | Un article pointé n'appartient pas au bon de commande lié."_s);
    }));
    // A refusal leaves the page open with what was typed, so the user can correct the line and
    // send again.
    EXPECT_FALSE(page->isEnregistree());
    EXPECT_EQ(notifier(kBc).state().lignes[0].quantiteRecue, 8.0);  // nothing lost
}

// A gap typed on a line, then mended: its banner comes and goes in the room the line keeps for it,
// and the next line stays under the finger.
TEST_F(EntreeStockCheckTest, AGapsBannerMovesNoLineBelowIt) {
    backend.on("GET", "/bons-commande-fournisseur/bc1/reception-preview", StandInResponse::json(preview()));
    EntreeStockPointagePage* page = openCheck(kBc);
    ASSERT_EQ(page->cards().size(), 2);
    // Read afresh at each call and in page coordinates, so the measure holds even if the cards are
    // rebuilt or moved inside another container.
    const auto nextLineAt = [&] { return page->cards()[1]->mapTo(page, QPoint(0, 0)); };
    // Lets the first layout settle before the reference position is taken; a late layout pass
    // would otherwise look like a move caused by the banner.
    test::runEventsFor(std::chrono::milliseconds(300));
    const QPoint before = nextLineAt();
    // With 6 remaining, typing 4 opens a gap of 2 and brings the banner, then typing 6 closes the
    // gap and removes it. The second line's position is compared with the same reference after
    // both steps.
    for (const QString& typed : {u"4"_s, u"6"_s}) {
        tapZone(page->cards()[0], PointageLigneCard::Zone::recu);
        const QPointer sheet = qobject_cast<QtyEditSheet*>(waitModal());
        ASSERT_NE(sheet, nullptr);
        test::replaceText(sheet->field(), typed);
        test::clickText(sheet, u"Valider"_s);
        // The sheet must be gone before the next round, otherwise waitModal() would pick up the
        // closing one instead of the one opened by the new tap.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        test::flushEvents();
        if (typed == u"4") {
            test::saveSnapshot(w(), u"entree_stock_ecart_banniere"_s);
            EXPECT_TRUE(test::expectNothingClipped(w()));
            EXPECT_TRUE(page->cards()[0]->shownTexts().join(u'|').contains(u"Manquant de 2"_s))
                << page->cards()[0]->shownTexts().join(u'|').toStdString();
        }
        EXPECT_EQ(nextLineAt(), before) << "after " << typed.toStdString();
    }
}

TEST_F(EntreeStockCheckTest, FooterTellsWhatIsLeftAndLinesWithoutArticleNeedAConfirmation) {
    backend.on(
        "GET", "/receptions/rc1",
        StandInResponse::json(draft({draftLine(u"d1"_s, u"a1"_s, 3), draftLine(u"d2"_s, std::nullopt, 1),
                                     draftLine(u"d3"_s, std::nullopt, 1)})));
    EntreeStockPointagePage* page = openCheck(kEf);
    // The one line with an article arrives checked, so nothing is left to check and the footer
    // turns to the two lines that will be left out. They do not block validation, but they do call
    // for a confirmation.
    EXPECT_EQ(footerText(page), u"2 ligne(s) sans article seront ignorées"_s);
    EXPECT_TRUE(page->validerButton()->isEnabled());
    EXPECT_TRUE(page->cards()[1]->shownTexts().contains(u"Relier"_s));
    test::click(page->validerButton());
    const QPointer<QWidget> asking = waitModal();
    ASSERT_NE(asking, nullptr);
    EXPECT_TRUE(test::waitForText(asking, u"Valider sans ces lignes ?"_s));
    test::saveSnapshot(w(), u"entree_stock_sans_article"_s);
    test::clickText(asking, u"Annuler"_s);
    // A request that must not be sent cannot be waited for, so events run for a fixed time before
    // the count is read.
    test::runEventsFor(std::chrono::milliseconds(300));
    EXPECT_EQ(backend.count("POST", "/receptions/rc1/valider-entree"), 0);

    // One line with an article still to check.
    notifier(kEf).updateLigneQty(0, kNonPointe);
    test::flushEvents();
    // The count is 1 and not 3: lines without an article are left out of it. This message also
    // takes precedence over the one about ignored lines, which are still there.
    EXPECT_EQ(footerText(page), u"1 ligne(s) restent à pointer"_s);
    EXPECT_FALSE(page->validerButton()->isEnabled());

    // A typed quantity goes through the card's tile; text that is no number keeps the sheet open.
    tapZone(page->cards()[0], PointageLigneCard::Zone::recu);
    const QPointer sheet = qobject_cast<QtyEditSheet*>(waitModal());
    ASSERT_NE(sheet, nullptr);
    // Qt's own number parsing accepts "nan" as a valid double, so this checks more than plain
    // letters would: the quantity must be refused even when the conversion succeeds.
    test::replaceText(sheet->field(), u"nan"_s);
    test::clickText(sheet, u"Valider"_s);
    test::runEventsFor(std::chrono::milliseconds(200));
    EXPECT_NE(topModal(), nullptr);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The comma is read as the decimal separator, giving 2.5 in the state, and the card writes it
    // back as 2,5.
    test::replaceText(sheet->field(), u"2,5"_s);
    test::clickText(sheet, u"Valider"_s);
    ASSERT_TRUE(test::waitUntil([&] { return notifier(kEf).state().lignes[0].quantiteRecue == 2.5; }));
    EXPECT_TRUE(page->cards()[0]->shownTexts().contains(u"2,5"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(EntreeStockCheckTest, OnlyLinesWithoutArticleCannotBeValidatedAndLeavingAsks) {
    backend.on("GET", "/receptions/rc1",
               StandInResponse::json(
                   draft({draftLine(u"d1"_s, std::nullopt, 1), draftLine(u"d2"_s, std::nullopt, 2)})));
    EntreeStockPointagePage* page = openCheck(kEf);
    // Both lines carry a quantity, yet validation stays closed, since with no article on any line
    // there would be nothing to put into stock.
    EXPECT_FALSE(page->validerButton()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        notifier(kEf).updateLigneQty(i, 1);
    }
    // Linking an article gives the card its title. The second line remains without one, and the
    // leaving message still counts 2 checked lines, so that count includes lines without an
    // article.
    notifier(kEf).updateLigneArticle(0, u"a9"_s, u"Sel"_s, u"kg"_s);
    test::flushEvents();
    EXPECT_EQ(page->cards()[0]->shownTexts().first(), u"Sel"_s);
    // Two checked lines, and the third one checked through its article.
    page->quitter();
    const QPointer<QWidget> asking = waitModal();
    ASSERT_NE(asking, nullptr);
    EXPECT_TRUE(test::waitForText(
        asking,
        u"Le pointage en cours sera perdu : 2 ligne(s) déjà pointée(s) ne seront pas enregistrées."_s));
    QSignalSpy left(page, &EntreeStockPointagePage::sortie);
    test::clickText(asking, u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return left.size() == 1; }));
}

TEST_F(EntreeStockCheckTest, ADraftAlreadyValidatedShowsTheLoadErrorAndRetries) {
    // The first answer is a successful load whose status makes the draft unusable, the second a
    // plain 403 on retry. Both have to end in the same error view, with the footer hidden and a
    // message fitted to the cause.
    backend.onSequence(
        "GET", "/receptions/rc1",
        {StandInResponse::json(draft({}, u"VALIDEE"_s)), StandInResponse::json(refusal("X"), 403)});
    EntreeStockPointagePage* page = openCheck(kEf);
    EXPECT_TRUE(test::waitForText(page, u"Cette entrée de stock a déjà été validée."_s));
    EXPECT_FALSE(test::findByName<QWidget>(page, u"pointageFooter"_s)->isVisible());
    test::click(test::findByName<QPushButton>(page, u"pointageReessayer"_s));
    EXPECT_TRUE(test::waitForText(page, u"Vous n'avez pas les droits pour réceptionner cette commande."_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// The paths from a received e-invoice, over the stand-in back-end (no router: the check page is
// not opened here).
class EntreeStockFlowTest : public EntreeStockCheckTest {
  protected:
    // Starts a path without waiting for it, because it suspends on sheets that the test itself
    // must click. The flag is shared since the coroutine sets it after run() has returned; if the
    // path throws, it stays false and the test's wait fails.
    std::shared_ptr<bool> run(std::function<QCoro::Task<>()> path) {
        auto done = std::make_shared<bool>(false);
        launch(w(), [path, done]() -> QCoro::Task<> {
            auto running = path();
            co_await running;
            *done = true;
        });
        return done;
    }
    // The ASSERT lines leave this helper and not the calling test. The final wait gives the
    // chooser time to close, so that the next waitModal() finds the following sheet and not this
    // one.
    void choose(const QString& objectName) {
        QWidget* card = waitModal();
        ASSERT_NE(card, nullptr);
        auto* tile = test::findByName<QWidget>(card, objectName);
        ASSERT_NE(tile, nullptr) << objectName.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        test::runEventsFor(std::chrono::milliseconds(300));
    }
};

TEST_F(EntreeStockFlowTest, AFailedPreviewStillCreatesTheReceptionAndARefusedCreationShows) {
    backend.on("POST", "/einvoice-inbox/inbox/e1/preview-ai-matching-cost",
               StandInResponse::json(refusal("X"), 500));
    backend.onSequence("POST", "/einvoice-inbox/inbox/e1/create-reception",
                       {StandInResponse::json(QJsonObject{{"reception_id", "rc9"}}, 201),
                        StandInResponse::json(refusal("EINVOICE_RECEPTION_EXISTE"), 409)});
    // The analysis preview fails on both rounds and must not stop the path. The first creation
    // succeeds with 201, the second meets the 409 saying that the invoice already has its
    // reception.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto done = run([this] {
            return openEntreeStockForEFacture(w(), scope(), u"f1"_s, u"e1"_s, EntreeStockOrigine::eFactures);
        });
        choose(u"chooserSansCommande"_s);
        ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    }
    EXPECT_TRUE(toasts().contains(
        u"Analyse automatique indisponible | Les articles devront être reliés à la main sur les lignes de la facture."_s));
    const auto created = backend.requests("POST", "/einvoice-inbox/inbox/e1/create-reception");
    ASSERT_EQ(created.size(), 2);
    EXPECT_EQ(created[0].jsonObject(), (QJsonObject{{"fournisseur_id", "f1"}}));
    // Without an order the preview sends bon_commande_id as an explicit null, whereas the creation
    // leaves the key out, as does the analysis run in the next test.
    EXPECT_EQ(backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/preview-ai-matching-cost")->jsonObject(),
              (QJsonObject{{"bon_commande_id", QJsonValue::Null}}));
    EXPECT_TRUE(toasts().contains(
        u"Entrée impossible | Cette facture a déjà donné lieu à une entrée de stock. Rafraîchissez la liste."_s));
}

TEST_F(EntreeStockFlowTest, AnAnalysisCanBeRunAgainOrCancelled) {
    // An analysis that already exists makes the path stop on a sheet offering to run it again,
    // instead of carrying on by itself.
    backend.on("POST", "/einvoice-inbox/inbox/e1/preview-ai-matching-cost",
               StandInResponse::json(QJsonObject{{"analyse_existante", true},
                                                 {"analyse_existante_at", "2026-03-09T10:15:00Z"},
                                                 {"invoice_lines_count", 4},
                                                 {"candidates_count", 30},
                                                 {"cost_eur", 0.02},
                                                 {"pricing_mode", "FORFAIT"},
                                                 {"candidates_source", "FOURNISSEUR"}}));
    backend.on("POST", "/einvoice-inbox/inbox/e1/run-ai-matching", StandInResponse::json(refusal("IA"), 503));
    backend.on("POST", "/einvoice-inbox/inbox/e1/create-reception",
               StandInResponse::json(QJsonObject{{"reception_id", "rc9"}}, 201));
    auto done = run([this] {
        return openEntreeStockForEFacture(w(), scope(), u"f1"_s, u"e1"_s, EntreeStockOrigine::mouvements);
    });
    choose(u"chooserSansCommande"_s);
    const QPointer<QWidget> sheet = waitModal();
    ASSERT_TRUE(test::waitForText(sheet, u"Analyse déjà effectuée"_s));
    test::saveSnapshot(w(), u"entree_stock_analyse_existante"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::clickText(sheet, u"Relancer une analyse"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    const test::RecordedRequest* ran =
        backend.lastRequest("POST", "/einvoice-inbox/inbox/e1/run-ai-matching");
    ASSERT_NE(ran, nullptr);
    // The flag tells the server that the user agreed to a second analysis. The 503 answered to it
    // costs the automatic links but not the entry: a toast explains it and the reception is still
    // created once.
    EXPECT_TRUE(ran->jsonObject()["relance_confirmee"].toBool());
    EXPECT_FALSE(ran->jsonObject().contains("bon_commande_id"));
    EXPECT_TRUE(toasts().contains(
        u"Analyse automatique interrompue | Les articles devront être reliés à la main sur les lignes de la facture."_s));
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e1/create-reception"), 1);

    // "Annuler" creates nothing.
    backend.clearRequests();
    // done now points to a new flag; the first run's flag is already true and would end the wait
    // at once.
    done = run([this] {
        return openEntreeStockForEFacture(w(), scope(), u"f1"_s, u"e1"_s, EntreeStockOrigine::mouvements);
    });
    choose(u"chooserSansCommande"_s);
    test::clickText(waitModal(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    // The requests were cleared before this second run, so the zero speaks for the cancelled path
    // alone and not for the creation made earlier.
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e1/create-reception"), 0);
}

TEST_F(EntreeStockFlowTest, APreparedReceptionIsResumedAndAValidatedOneIsNotOpened) {
    QJsonObject prepared = einvoice("e3", "RECEPTION_CREE", "FX-6612", "Boucherie Lemoine");
    // A supplier id and a reception id make this invoice one to resume. The other gets neither,
    // which gives the picker an unrecognised supplier to show.
    prepared["fournisseur_id"] = "f1";
    prepared["reception_id"] = "rc1";
    const QJsonObject unknownSupplier = einvoice("e4", "EN_ATTENTE", "FX-7001", "Inconnu SARL");
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1",
               StandInResponse::json(QJsonArray{prepared, unknownSupplier}));
    // The path looks at the prepared reception before opening it; finding it validated, it ends
    // with a toast instead of the check page.
    backend.on("GET", "/receptions/rc1", StandInResponse::json(draft({}, u"VALIDEE"_s)));
    auto done = run([this] { return ouvrirEntreeStockDepuisEFacture(w(), scope()); });
    const QPointer<QWidget> picker = waitModal();
    ASSERT_TRUE(test::waitForText(picker, u"FX-7001"_s));
    EXPECT_NE(test::findByText(picker, u"Fournisseur non reconnu"_s, test::TextMatch::Contains), nullptr);
    test::saveSnapshot(w(), u"entree_stock_picker_e_factures"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The text found is a label inside the tile, so the click goes to its parent, near the corner
    // and away from the label.
    auto* tile = test::findByText(picker, u"FX-6612"_s)->parentWidget();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(test::waitUntil([&] { return *done; }));
    // The invoice already has its reception, so resuming it must not create another.
    EXPECT_EQ(backend.count("POST", "/einvoice-inbox/inbox/e3/create-reception"), 0);
    EXPECT_TRUE(
        toasts().contains(u"Entrée déjà validée | Cette facture a déjà alimenté le stock. Il reste à la "
                          u"vérifier puis à la Valider "
                          u"dans « Factures d'achat »."_s));
}

}  // namespace
}  // namespace tavik::stocks
