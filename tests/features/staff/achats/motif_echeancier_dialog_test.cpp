// The schedule's reason before a settled payment is reversed, asked through the kit's reason
// sheet: checked on "Contre-passer" only, 3 characters at least once trimmed, the error gone at the
// next keystroke, the reason back trimmed; "Retour" and Escape give nothing.

#include "features/staff/achats/factures/widgets/paiement/motif_echeancier_dialog.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Runs every test at two window widths, the parameter, and follows one question from opening to
// answer. open() starts the session, launches the question in a coroutine that writes to answer,
// and keeps the dialog once its opening animation is over. The outer level of answer tells whether
// the dialog has closed, the inner one whether it gave a reason. A test must therefore call open()
// before using footer() or field().
class MotifEcheancierDialogTest : public test::StaffScreenTest, public ::testing::WithParamInterface<int> {
  protected:
    void open() {
        const QSize size = GetParam() == 390 ? QSize(390, 844) : QSize(1280, 900);
        start({}, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        place(new QWidget);
        launch(w(), [](QWidget* context, std::optional<std::optional<QString>>* out) -> QCoro::Task<> {
            auto asking = askMotifEcheancier(context);
            *out = co_await asking;
        }(w(), &answer));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        dialog = topModal()->findChild<MotifEcheancierDialog*>();
        ASSERT_TRUE(dialog);
        // Clicks and clipping checks need the sheet at its final place.
        ASSERT_TRUE(test::waitForAnimations(w()));
    }
    TavikSheetFooter* footer() const { return dialog->findChild<TavikSheetFooter*>(); }
    KitTextField* field() const { return dialog->reasonField(); }

    // Set by open() alone, so it points at the first sheet; a test that asks a second time has to
    // look the new sheet up.
    MotifEcheancierDialog* dialog = nullptr;
    std::optional<std::optional<QString>> answer;
};

TEST_P(MotifEcheancierDialogTest, TheReasonIsCheckedOnConfirmItsErrorGoesAtTheNextKeyAndItComesBackTrimmed) {
    open();
    // The reason takes the keys at once, and counts them.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->champ()->hasFocus(); }));
    EXPECT_EQ(dialog->champ()->accessibleName(), u"Motif"_s);
    EXPECT_EQ(dialog->champ()->placeholderText(), u"Motif (obligatoire, 3 caractères minimum)"_s);
    test::expectNothingClipped(w());

    // Blank, too short, too short once trimmed: the dialog stays and says why.
    for (const QString& typed : {u""_s, u"ab"_s, u"  ab  "_s}) {
        SCOPED_TRACE(typed.toStdString());
        // Each try starts from an empty field. After the last one the field still holds "  ab  ",
        // which the next steps build on.
        dialog->champ()->clear();
        test::typeText(dialog->champ(), typed);
        test::click(footer()->primaryButton());
        test::flushEvents();
        EXPECT_EQ(field()->error(),
                  std::optional<QString>(u"Le motif est obligatoire (3 caractères minimum)."_s));
        EXPECT_FALSE(answer.has_value());
    }
    test::expectNothingClipped(w());
    // The next key clears the error; Tab leaves the reason for the buttons.
    test::typeText(dialog->champ(), u"c"_s);
    EXPECT_EQ(field()->error(), std::nullopt);
    // The counter takes the text as typed: "  ab  c" is 7 characters, although the answer below is
    // the 5 of "ab  c", its inner blanks kept.
    EXPECT_EQ(field()->counterLabel()->text(), u"7/500"_s);
    // A plain text edit takes Tab as a character by default. Here the focus must move on, and the
    // text checked next must hold no tab.
    EXPECT_NE(test::pressTab(w()), dialog->champ());
    EXPECT_EQ(dialog->champ()->toPlainText(), u"  ab  c"_s);

    test::click(footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<QString>(u"ab  c"_s));
}

TEST_P(MotifEcheancierDialogTest, ReturnAndEscapeGiveNothingAndTheFieldStopsAt500) {
    open();
    dialog->champ()->insertPlainText(QString(600, u'x'));
    EXPECT_EQ(dialog->champ()->toPlainText().size(), 500);
    EXPECT_EQ(field()->counterLabel()->text(), u"500/500"_s);
    test::click(footer()->cancelButton());
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);

    // Without this reset the wait after Escape would be satisfied at once by the answer to the
    // first question.
    answer.reset();
    launch(w(), [](QWidget* context, std::optional<std::optional<QString>>* out) -> QCoro::Task<> {
        auto asking = askMotifEcheancier(context);
        *out = co_await asking;
    }(w(), &answer));
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() != nullptr && topModal()->findChild<MotifEcheancierDialog*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // This reason is long enough to pass the check, so an empty answer shows that Escape drops it
    // rather than confirming it.
    test::typeText(topModal()->findChild<MotifEcheancierDialog*>()->champ(), u"Rejeté"_s);
    test::pressEscape(w());
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

// 390 is the value open() compares with to choose the 390 x 844 window; any other value would get
// 1280 x 900.
INSTANTIATE_TEST_SUITE_P(Widths, MotifEcheancierDialogTest, ::testing::Values(390, 1280));

}  // namespace
}  // namespace tavik::achats
