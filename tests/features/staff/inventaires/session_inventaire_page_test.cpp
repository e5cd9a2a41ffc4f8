// The counting page over the stand-in back-end: what each keystroke shows at once, the autosave
// indicator and its failure toast, who may count, the validation and its warnings, and the
// loading, error and empty views.

#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"
#include "shared/components/kit_badge.h"

#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// The day matches date_inventaire in countingCount(). The loading test expects 05/03/2025 in the
// heading while the answer is still held back, so the clock's day and the fixture's day have to
// change together.
const QDateTime kCountingNow(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);
// The three paths carry the id c1, which is also the id open() gives the page and the one
// countingCount() returns. A different id in one place would leave the page's requests without
// their registered answer.
const char* const kCountingDetail = "/stock-inventory-counts/c1";
const char* const kCountingLines = "/stock-inventory-counts/c1/lines";
const char* const kCountingValidate = "/stock-inventory-counts/c1/validate";

// Leaving out `reelle` writes JSON null for both the counted quantity and the difference, so an
// uncounted line stays distinct from one counted as zero. The difference is counted minus
// theoretical: 4 against 4.5 gives -0.5.
QJsonObject countingLine(const QString& id, const QString& libelle, double theorique,
                         std::optional<double> reelle = {}) {
    return QJsonObject{{"id", id},
                       {"inventory_item_id", QString(u"item-"_s + id)},
                       {"inventory_item_libelle", libelle},
                       {"inventory_item_unite", "kg"},
                       {"quantite_theorique", theorique},
                       {"quantite_reelle", reelle ? QJsonValue(*reelle) : QJsonValue()},
                       {"ecart", reelle ? QJsonValue(*reelle - theorique) : QJsonValue()}};
}

// Three lines, `counted` of them counted already.
QJsonObject countingCount(int counted, const QString& statut = u"EN_COURS"_s) {
    // Lines are filled from the top: `counted` = 2 gives l1 and l2 a quantity and leaves l3 null.
    // l1 and l3 are counted at exactly their theoretical amount, so l2 is the one line with a
    // difference, which is why lignes_avec_ecart becomes 1 from two counted lines on.
    QJsonArray lines{
        countingLine(u"l1"_s, u"Farine T55"_s, 12, counted >= 1 ? std::optional(12.0) : std::nullopt),
        countingLine(u"l2"_s, u"Beurre doux"_s, 4.5, counted >= 2 ? std::optional(4.0) : std::nullopt),
        countingLine(u"l3"_s, u"Lait entier"_s, 8, counted >= 3 ? std::optional(8.0) : std::nullopt)};
    // The totals are written apart from the array and are not derived from it. A test that
    // replaces "lignes" afterwards still sends total_lignes as 3.
    return QJsonObject{{"id", "c1"},
                       {"statut", statut},
                       {"date_inventaire", "2025-03-05T08:00:00"},
                       {"notes", "Avant la livraison"},
                       {"id_resto", "r1"},
                       {"lignes", lines},
                       {"total_lignes", 3},
                       {"lignes_comptees", counted},
                       {"lignes_avec_ecart", counted >= 2 ? 1 : 0},
                       {"created_at", "2025-03-05T07:00:00Z"},
                       {"updated_at", "2025-03-05T07:00:00Z"}};
}

// Runs the real page against registered answers and a clock the tests move by hand. Each test
// registers its answers with backend.on() before open(), because the page asks for its count
// without further prompting. It then waits for a row or a text before touching the page, since
// answers arrive through the event loop. Autosave depends on session.clock, so a test that never
// advances it sees the state before a save.
class SessionInventairePageTest : public test::StaffScreenTest {
  protected:
    // The defaults describe someone who may count, on a desktop-sized window. Tests override the
    // rights to get a read-only page, or the size to get the phone layout. start() has to come
    // first, as the page is built from the scope() of the started screen.
    SessionInventairePage* open(PermissionSet rights = {PermissionCode::stockRead,
                                                        PermissionCode::inventaireRegister},
                                QSize size = {1280, 800}) {
        start(std::move(rights), size, kCountingNow);
        auto* page = place(new SessionInventairePage(scope(), u"c1"_s));
        return page;
    }
    // Null has two meanings: the row is not built yet, or it is built without a field because it
    // is read-only. Waiting for non-null therefore waits for an editable row, while the rights
    // test also checks isReadOnly() to tell the two apart.
    QLineEdit* fieldOf(SessionInventairePage* page, const QString& lineId) {
        InventoryLineCountRow* row = page->rowFor(lineId);
        return row && row->field() ? row->field()->lineEdit() : nullptr;
    }
};

TEST_F(SessionInventairePageTest, AKeystrokeShowsItsDifferenceAtOnceAndTheIndicatorFollowsTheSave) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(0)));
    // This answer holds 12 for l1, not the 12,5 typed last. The difference lets the final check
    // tell a field that kept its text from one rewritten by the answer.
    backend.on("PATCH", kCountingLines, StandInResponse::json(countingCount(1)));
    SessionInventairePage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 05/03/2025"_s));
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l1"_s) != nullptr; }));
    EXPECT_NE(test::findByText(page, u"Avant la livraison"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"0 / 3"_s), nullptr);
    EXPECT_TRUE(page->scanHint()->isVisible());
    EXPECT_TRUE(page->actionBar()->isVisible());
    // A QPointer becomes null when its row is destroyed, so the comparison in the loop fails if a
    // keystroke makes the page rebuild the row instead of updating it.
    QPointer<InventoryLineCountRow> row = page->rowFor(u"l1"_s);
    const AppColors& c = colors(page);
    struct TypedEcart {
        const char* typed;
        const char* shown;
        QColor colour;
    };
    // The theoretical quantity of l1 is 12, so 10 shows -2 in the error colour, 12 shows 0 in the
    // secondary one, and 12,5 shows a signed +0,5 in the success one. The last case also covers
    // the decimal comma, both typed and displayed.
    const TypedEcart typings[] = {
        {"10", "-2", c.error}, {"12", "0", c.textSecondary}, {"12,5", "+0,5", c.success}};
    for (const TypedEcart& t : typings) {
        test::replaceText(fieldOf(page, u"l1"_s), QString::fromUtf8(t.typed));
        EXPECT_EQ(row->ecartBadge()->text(), QString::fromUtf8(t.shown)) << t.typed;
        EXPECT_EQ(row->ecartBadge()->palette().color(QPalette::WindowText), t.colour) << t.typed;
        EXPECT_EQ(page->rowFor(u"l1"_s), row);  // the same row, the same field
    }
    // The clock has not moved yet, so the indicator announces the save from the keystroke on,
    // before a request is due.
    EXPECT_EQ(page->saveIndicatorText()->text(), u"Enregistrement..."_s);
    // Letters are dropped; a text that is no number shows its message and counts as uncounted.
    test::replaceText(fieldOf(page, u"l2"_s), u"1.2.3"_s);
    EXPECT_NE(test::findByText(page, u"Doit être un nombre."_s), nullptr);
    // Without a valid number there is no difference to show, so the badge is hidden rather than
    // left at an earlier value.
    EXPECT_EQ(page->rowFor(u"l2"_s)->ecartBadge()->isVisible(), false);
    test::saveSnapshot(w(), u"inventaire_comptage_saisie"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The guard's phone width built the rows in their phone form: they are new rows now.
    ASSERT_TRUE(test::waitUntil([&] { return page->rowFor(u"l1"_s) != nullptr; }));
    // The pointer is taken again because the in-place check after the save must compare against
    // the row that exists now, not the one from before the layout change.
    row = page->rowFor(u"l1"_s);

    // Moving the clock by 500 ms makes the pending autosave due.
    session.clock->advance(500ms);
    // The edits to both lines leave in a single request. l1 was typed three times but carries its
    // last value alone, and 12,5 is sent as the JSON number 12.5. The body is compared as exact
    // text, so line order and compact formatting count too.
    ASSERT_TRUE(backend.waitForRequests("PATCH", kCountingLines, 1));
    // The line queued with a number then left with no number leaves with its id alone.
    EXPECT_EQ(backend.lastRequest("PATCH", kCountingLines)->body,
              R"({"lignes":[{"id":"l1","quantite_reelle":12.5},{"id":"l2"}]})");
    ASSERT_TRUE(test::waitForText(page, u"Enregistré"_s));
    EXPECT_NE(test::findByText(page, u"1 / 3"_s), nullptr);
    // The answer updates the row in place: what the field holds stays.
    EXPECT_EQ(page->rowFor(u"l1"_s), row);
    EXPECT_EQ(fieldOf(page, u"l1"_s)->text(), u"12,5"_s);
}

TEST_F(SessionInventairePageTest, ACountThatIsNoNumberShowsItsMessageUnderItsFieldUntilItIsOne) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(0)));
    SessionInventairePage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l2"_s) != nullptr; }));
    // Typing and moving the focus run events that could rebuild the row. The guarded pointers
    // would then turn null instead of dangling.
    const QPointer<KitTextField> field = page->rowFor(u"l2"_s)->field();
    const QPointer<QLineEdit> edit = fieldOf(page, u"l2"_s);
    edit->setFocus();
    // Letters never enter; two decimal points do, and the message shows as they are typed.
    test::typeText(edit, u"1a.2.3"_s);
    EXPECT_EQ(edit->text(), u"1.2.3"_s);
    EXPECT_EQ(field->error(), u"Doit être un nombre."_s);
    // Tab moves on: the text and its message stay; the other lines show none.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->text(), u"1.2.3"_s);
    // error() gives the field's state, while this label is what the user sees. Both are checked,
    // and the assertion protects the dereference that follows.
    ASSERT_NE(field->findChild<QLabel*>(u"quantiteReelleFieldError"_s), nullptr);
    EXPECT_TRUE(field->findChild<QLabel*>(u"quantiteReelleFieldError"_s)->isVisible());
    EXPECT_EQ(page->rowFor(u"l1"_s)->field()->error(), std::nullopt);
    edit->setFocus();
    // Two deletions are needed: 1.2.3 first becomes "1.2.", which still has two points, then 1.2,
    // which is a number and clears the message.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(field->error(), std::nullopt);
    EXPECT_EQ(edit->text(), u"1.2"_s);
}

TEST_F(SessionInventairePageTest, ValidatingWithUncountedLinesWarnsWithoutAsking) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(0)));
    SessionInventairePage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l1"_s) != nullptr; }));
    test::click(page->validateButton());
    // Toasts read as title and message joined by " | ". The remaining number is part of the
    // message, so this warning cannot be mistaken for the later one about a single line.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Comptage incomplet | Il reste 3 lignes à compter."_s); }));
    EXPECT_EQ(topModal(), nullptr);
    // The clock is not advanced and no PATCH answer is registered, so the fall from three
    // remaining lines to one comes from the typed text, not from the server.
    test::replaceText(fieldOf(page, u"l1"_s), u"12"_s);
    test::replaceText(fieldOf(page, u"l2"_s), u"4"_s);
    test::click(page->validateButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Comptage incomplet | Il reste 1 ligne à compter."_s); }));
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(SessionInventairePageTest, EmptyingACountedLineMakesItUncountedBeforeAnythingIsSent) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(3)));
    SessionInventairePage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l3"_s) != nullptr; }));
    EXPECT_EQ(fieldOf(page, u"l3"_s)->text(), u"8"_s);
    // The server's copy still says that all three lines are counted. The warning must follow the
    // emptied field instead, giving one line to count.
    test::replaceText(fieldOf(page, u"l3"_s), QString());
    test::click(page->validateButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Comptage incomplet | Il reste 1 ligne à compter."_s); }));
    // Pressing the button with a line missing stops at the warning and does not push the pending
    // edit out early.
    EXPECT_EQ(backend.count("PATCH", kCountingLines), 0);
}

TEST_F(SessionInventairePageTest, ValidatingAfterTheConfirmationMakesEveryRowReadOnly) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(3)));
    // Holding the answer keeps the validation in flight, which gives the test time to observe the
    // busy state before releaseHeld() lets it finish.
    backend.on("POST", kCountingValidate,
               StandInResponse::json(countingCount(3, u"VALIDE"_s)).heldUntilReleased());
    // The dialog and the waits run the event loop, so the page is guarded and checked again before
    // each press of its button.
    const QPointer<SessionInventairePage> page =
        open({PermissionCode::stockRead, PermissionCode::inventaireRegister}, {390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l1"_s) != nullptr; }));
    test::saveSnapshot(w(), u"inventaire_comptage_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Cancelling sends nothing.
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(page->validateButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(
        test::waitForText(w(), u"Les écarts seront appliqués au stock. Cette action est irréversible."_s));
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(backend.count("POST", kCountingValidate), 0);

    ASSERT_TRUE(page) << "page went while the events ran";
    // A second press opens the dialog again, showing that cancelling left the page ready to
    // validate.
    test::click(page->validateButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Valider"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    // While it runs: a spinner in the button, which cannot be pressed, and read-only rows.
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->validateButton()->isEnabled(); }));
    EXPECT_TRUE(page->validateButton()->text().isEmpty());
    // The count is still EN_COURS at this point: rows lose their fields when the request starts,
    // not when the answer arrives, so quantities cannot be edited during the validation.
    EXPECT_EQ(fieldOf(page, u"l1"_s), nullptr);
    backend.releaseHeld();
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Inventaire validé | Le stock a été ajusté."_s); }));
    ASSERT_TRUE(test::waitForText(page, u"Inventaire validé — non modifiable"_s));
    // The answer's VALIDE status removes the action bar, and with it the button that could
    // validate the count a second time.
    EXPECT_FALSE(page->actionBar()->isVisible());
    EXPECT_FALSE(page->scanHint()->isVisible());
    EXPECT_EQ(fieldOf(page, u"l1"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"Validé"_s), nullptr);
    test::saveSnapshot(w(), u"inventaire_comptage_valide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(SessionInventairePageTest, ARefusedSaveShowsItsToastAndTheIndicatorsError) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(0)));
    // The body says "Interdit", yet the toast expected below is the application's own sentence for
    // a 403, so the server's wording is not what the user reads.
    backend.on("PATCH", kCountingLines,
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"message", "Interdit"}}}}, 403));
    SessionInventairePage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return fieldOf(page, u"l1"_s) != nullptr; }));
    test::replaceText(fieldOf(page, u"l1"_s), u"3"_s);
    session.clock->advance(500ms);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Sauvegarde échouée | Vous n'avez pas les droits pour cette action."_s);
    }));
    EXPECT_EQ(page->saveIndicatorText()->text(), u"Erreur d'enregistrement"_s);
}

TEST_F(SessionInventairePageTest, OnlyThoseWhoMayCountEditAndAValidatedCountIsReadOnlyForAll) {
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(2)));
    SessionInventairePage* page = open({PermissionCode::stockRead});
    ASSERT_TRUE(test::waitUntil([&] { return page->rowFor(u"l1"_s) != nullptr; }));
    EXPECT_TRUE(page->rowFor(u"l1"_s)->isReadOnly());
    EXPECT_EQ(fieldOf(page, u"l1"_s), nullptr);
    EXPECT_FALSE(page->scanHint()->isVisible());
    EXPECT_FALSE(page->actionBar()->isVisible());
    // Without a field, the quantity counted for l2 is still readable as text.
    EXPECT_NE(test::findByText(page, u"4"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The first screen ends before the second starts, and `page` is assigned again before its next
    // use. This time the user has full rights, so the read-only rows can come from the VALIDE
    // status alone.
    stop();
    backend.on("GET", kCountingDetail, StandInResponse::json(countingCount(3, u"VALIDE"_s)));
    page = open();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire validé — non modifiable"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->rowFor(u"l1"_s) != nullptr; }));
    EXPECT_TRUE(page->rowFor(u"l1"_s)->isReadOnly());
    EXPECT_FALSE(page->actionBar()->isVisible());
    test::saveSnapshot(w(), u"inventaire_comptage_valide_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(SessionInventairePageTest, LoadingErrorAndEmptyViewsKeepTheHeader) {
    // One held refusal serves two views: loading while it is held, then the error once it is
    // released.
    backend.on("GET", kCountingDetail,
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"message", "Interdit"}}}}, 403)
                   .heldUntilReleased());
    SessionInventairePage* page = open();
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(test::findByName<QWidget>(page, u"sessionInventaireLoading"_s)->isVisible());
    EXPECT_NE(test::findByText(page, u"Inventaire du 05/03/2025"_s), nullptr);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(page, u"Impossible de charger l'inventaire."_s));
    // The refusal carried no status, so this is the badge the header shows when no count has been
    // loaded.
    EXPECT_NE(test::findByText(page, u"En cours"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Only the array is emptied and total_lignes stays 3, so the empty view has to follow from the
    // lines themselves.
    QJsonObject empty = countingCount(0);
    empty["lignes"] = QJsonArray{};
    // Registering the path again gives the retry a different answer from the refusal the first
    // load received.
    backend.on("GET", kCountingDetail, StandInResponse::json(empty));
    ASSERT_TRUE(test::clickText(page, u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(page, u"Aucun article à compter"_s));
    EXPECT_NE(test::findByText(page, u"Ce comptage ne contient aucune ligne d'inventaire."_s), nullptr);
    EXPECT_NE(test::findByName<QWidget>(page, u"sessionInventaireBack"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    EXPECT_EQ(SessionInventairePage::uncountedText(1), u"Il reste 1 ligne à compter."_s);
}

}  // namespace
}  // namespace tavik::stocks
