// The acknowledgement of a correction without regularisation over the stand-in back-end: a blank
// motive sends nothing, a refused motive shows the server's word under the field and the general
// message in the note, and an accepted one closes the sheet with the stored correction.

#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// The tests use this one path both to register the answer and to count what was sent. Its ids must
// stay equal to those in correctionEnAttente() and to the literals that ouvrir() hands to
// acquitter(), or the request misses the registered route.
const QString kAcquitterChemin = u"/admin/editeur/achats/a1/corrections/c1/acquitter"_s;

// Leaves the acknowledgement fields unset. Versions 3 and 4 give the "V3 → V4" looked for in the
// sheet, and the accepted case copies this value before adding the acknowledgement.
EditeurCorrection correctionEnAttente() {
    EditeurCorrection c;
    c.id = u"c1"_s;
    c.achatId = u"a1"_s;
    c.versionAvant = 3;
    c.versionApres = 4;
    c.motif = u"Date de règlement erronée"_s;
    c.corrigeLe = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    c.regularisationRequise = true;
    return c;
}

class EditeurAcquittementSheetTest : public test::StaffScreenTest {
  protected:
    // Opens the sheet in a modal of the window; `resultat` gets what it closes with.
    void ouvrir() {
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        hote = place(new QWidget);
        auto api = scope().read(editeurCorrectionsApiProvider);
        // The coroutine waits for the modal on its own, so ouvrir() can return with the sheet
        // still open and the test can drive it.
        launch(hote, [this, api]() -> QCoro::Task<> {
            TavikModalOptions options;
            options.isScrollControlled = true;
            auto ouverture = showTavikModal<EditeurCorrection>(
                hote,
                std::make_unique<EditeurAcquittementSheet>(
                    correctionEnAttente(),
                    [api](QString motif) { return api->acquitter(u"a1"_s, u"c1"_s, std::move(motif)); }),
                options);
            // Written before the flag below with no suspension in between, so a test that has
            // waited for the flag can read the result.
            resultat = co_await ouverture;
            ferme = true;
        });
        // ASSERT_TRUE needs a function returning void, which is why the sheet is handed over
        // through a member rather than returned.
        ASSERT_TRUE(test::waitUntil([&] {
            sheet = test::findByName<EditeurAcquittementSheet>(w(), u"editeurAcquittementSheet"_s);
            return sheet && sheet->isVisible();
        }));
        // A click lands where the user sees the sheet: once it has come in.
        ASSERT_TRUE(test::waitForAnimations(w()));
    }

    QWidget* hote = nullptr;
    EditeurAcquittementSheet* sheet = nullptr;
    std::optional<EditeurCorrection> resultat;
    // Tells a sheet closed without a value from one still open: resultat is empty in both cases.
    bool ferme = false;
};

TEST_F(EditeurAcquittementSheetTest, ABlankMotiveSendsNothingAndARefusedOneShowsUnderTheField) {
    // The last entry of "loc" names the refused field, which is how the message ends up under the
    // motive rather than only in the note.
    backend.on(
        "POST", kAcquitterChemin,
        StandInResponse::jsonText(R"({"detail":[{"loc":["body","motif"],"msg":"Motif trop vague."}]})", 422));
    ouvrir();
    EXPECT_NE(test::findByText(sheet, u"V3 → V4"_s, test::TextMatch::Contains), nullptr);
    test::saveSnapshot(w(), u"editeur_acquittement_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Three spaces are text, yet count as no motive. The sheet answers by itself, hence the count
    // of 0 requests below.
    test::typeText(sheet->motif()->textEdit(), u"   "_s);
    test::click(sheet->footer()->primaryButton());
    EXPECT_EQ(
        sheet->motif()->error(),
        u"Le motif est obligatoire : dites pourquoi cette correction n’appelle pas de régularisation."_s);
    EXPECT_EQ(backend.count("POST", kAcquitterChemin), 0);

    // The new text first removes the local error. Its outer spaces must then be gone from the
    // body: " écart nul " is sent as "écart nul".
    test::typeText(sheet->motif()->textEdit(), u" écart nul "_s);
    EXPECT_EQ(sheet->motif()->error(), std::nullopt);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", kAcquitterChemin, 1));
    EXPECT_EQ(backend.requests("POST", kAcquitterChemin).last().jsonObject().value(u"motif"_s).toString(),
              u"écart nul"_s);
    // The request having arrived does not mean its answer has been handled, so the errors are read
    // only once the sheet is no longer busy.
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->enCours(); }));
    EXPECT_EQ(sheet->motif()->error(), u"Motif trop vague."_s);
    // Fatal on purpose, since the next line dereferences the note.
    ASSERT_NE(sheet->erreurGenerale(), nullptr);
    EXPECT_FALSE(sheet->erreurGenerale()->text().isEmpty());
    EXPECT_FALSE(ferme);
    // The next keystroke clears both.
    test::typeText(sheet->motif()->textEdit(), u"x"_s);
    EXPECT_EQ(sheet->motif()->error(), std::nullopt);
    // Clearing takes the note away altogether: the accessor goes back to null, not to a label with
    // empty text.
    EXPECT_EQ(sheet->erreurGenerale(), nullptr);
    // "Annuler" closes with nothing.
    test::click(sheet->footer()->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    EXPECT_FALSE(resultat.has_value());
}

TEST_F(EditeurAcquittementSheetTest, AnAcceptedMotiveClosesWithTheStoredCorrection) {
    // The server's answer is made from the model's own toJson(), so this case also checks that the
    // acknowledgement fields survive being written and read back.
    EditeurCorrection acquittee = correctionEnAttente();
    acquittee.acquittementMotif = u"écart nul"_s;
    acquittee.acquitteLe = QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    acquittee.statutTraitement = u"ACQUITTEE"_s;
    backend.on("POST", kAcquitterChemin, StandInResponse::jsonText(acquittee.toJson().toBytes()));
    ouvrir();
    test::typeText(sheet->motif()->textEdit(), u"écart nul"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // Must hold before the two lines below dereference the optional.
    ASSERT_TRUE(resultat.has_value());
    EXPECT_TRUE(resultat->estAcquittee());
    EXPECT_EQ(resultat->acquittementMotif, std::optional<QString>(u"écart nul"_s));
}

}  // namespace
}  // namespace tavik::editeur
