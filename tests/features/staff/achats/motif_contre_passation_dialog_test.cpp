// The reason asked before a settled supplier payment is reversed: checked only on "Contre-passer",
// at least 3 characters once trimmed, at most 500, nothing on "Annuler".

#include "features/staff/achats/factures/widgets/dialogs/motif_contre_passation_dialog.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Asks for the reason in a coroutine and keeps what comes back in reponse, which has two levels.
// The outer optional stays empty while the dialog is open; once it is filled, the inner one holds
// the trimmed reason, or nothing after a cancel. ouvrir() clears it, launches the question and
// waits for the modal, so a test can press the footer's buttons and then wait for the outer level
// to fill.
class MotifContrePassationDialogTest : public test::StaffScreenTest {
  protected:
    void SetUp() override {
        test::StaffScreenTest::SetUp();
        start({}, {1280, 900}, QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        place(new QWidget);
    }
    MotifContrePassationDialog* ouvrir() {
        reponse.reset();
        // The lambda captures nothing and takes what it needs as parameters, which are copied into
        // the coroutine's frame. Captures would be destroyed with the temporary lambda at the end
        // of this statement, while the coroutine is still waiting for the dialog.
        launch(w(), [](QWidget* context, std::optional<std::optional<QString>>* out) -> QCoro::Task<> {
            auto asking = askMotifContrePassationPaiement(context);
            *out = co_await asking;
        }(w(), &reponse));
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        return topModal() ? topModal()->findChild<MotifContrePassationDialog*>() : nullptr;
    }
    static TavikSheetFooter* pied(MotifContrePassationDialog* dialog) {
        return dialog->findChild<TavikSheetFooter*>();
    }

    std::optional<std::optional<QString>> reponse;
};

TEST_F(MotifContrePassationDialogTest, TheReasonIsCheckedOnlyWhenConfirmedAndComesBackTrimmed) {
    const QPointer<MotifContrePassationDialog> dialog = ouvrir();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(test::findByText(dialog, u"Contre-passer le paiement ?"_s));
    EXPECT_EQ(dialog->motif()->placeholderText(), u"Ex. : virement rejeté par la banque"_s);
    // Nothing is checked before the first press.
    EXPECT_FALSE(dialog->erreur()->isVisible());
    test::saveSnapshot(w(), u"motif_contre_passation_paiement_1280"_s);
    test::expectNothingClipped(w());

    ASSERT_TRUE(dialog) << "dialog went while the events ran";
    // Six characters are typed but two are left once trimmed, so this fails unless the length is
    // taken after trimming.
    test::typeText(dialog->motif(), u"  ab  "_s);
    test::click(pied(dialog)->primaryButton());
    test::flushEvents();
    ASSERT_TRUE(dialog) << "dialog went while the events ran";
    EXPECT_TRUE(dialog->erreur()->isVisible());
    EXPECT_EQ(dialog->erreur()->text(), u"Le motif doit contenir au moins 3 caractères"_s);
    // A refused reason must leave the question pending: the coroutine has not resumed and the
    // dialog is still there for the next try.
    EXPECT_FALSE(reponse.has_value());

    dialog->motif()->setPlainText(u"  abc  "_s);
    test::click(pied(dialog)->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return reponse.has_value(); }));
    EXPECT_EQ(*reponse, std::optional<QString>(u"abc"_s));
}

TEST_F(MotifContrePassationDialogTest, CancellingGivesNothingAndTheFieldStopsAt500Characters) {
    MotifContrePassationDialog* dialog = ouvrir();
    ASSERT_TRUE(dialog);
    // The limit also holds for text set in one go, not just for typed keys: the 600 characters are
    // cut down to kMotifMax.
    dialog->motif()->setPlainText(QString(600, u'x'));
    EXPECT_EQ(dialog->motif()->toPlainText().size(), MotifContrePassationDialog::kMotifMax);
    test::click(pied(dialog)->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return reponse.has_value(); }));
    EXPECT_EQ(*reponse, std::nullopt);
}

}  // namespace
}  // namespace tavik::achats
