/*
 * Opens the modal sheets over a test window, works them by typing and clicking as a person would,
 * and checks the value each one ends with. Starting a sheet gives a task; openSheet then waits for
 * its content, a button or a click outside closes it, and runTask takes the result out of the
 * task. That result is an optional, so a sheet closed without an answer can be told from one that
 * answered with an empty text or a zero. A single window serves several sheets in turn, each
 * closed before the next is started.
 */
#include "shared/widgets/sheets/avertissement_sheets.h"
#include "shared/widgets/sheets/info_allergenes_sheet.h"
#include "shared/widgets/sheets/note_edit_sheet.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "l10n/app_localizations.h"
#include "shared/components/kit_test_window.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/qt_printers.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;

// The open modal's content, once it is done fading in.
template <typename Sheet>
Sheet* openSheet(QWidget* window) {
    Sheet* sheet = nullptr;
    const bool open = test::waitUntil([&] {
        // The overlays are looked up again on every try, as the sheet may not be up on the first.
        // The cast gives null for content of another type, so the wait goes on rather than handing
        // back the wrong sheet.
        const QList<TavikModalOverlay*> modals = TavikModalOverlay::openIn(window);
        sheet = modals.isEmpty() ? nullptr : qobject_cast<Sheet*>(modals.last()->content());
        // An effect still set on the content means the fade is running; waiting for it to go keeps
        // the snapshots from catching a sheet half faded.
        return sheet != nullptr && sheet->graphicsEffect() == nullptr;
    });
    // A wait that times out during the fade leaves `sheet` set, so the outcome of the wait decides
    // and callers get null.
    return open ? sheet : nullptr;
}

// Needs an open modal, since last() may not be called on an empty list. The click goes to the
// overlay itself, 4 pixels in from its top left corner, which the tests rely on being clear of the
// content.
void clickOutside(QWidget* window) {
    QTest::mouseClick(TavikModalOverlay::openIn(window).last(), Qt::LeftButton, {}, QPoint(4, 4));
}

TEST(NoteEditSheetTest, ReturnsTheTextAsTyped) {
    KitWindow w(1000, 700);
    auto task =
        showNoteEditSheet(w.pageButton, QStringLiteral("Écrivez une note pour : Farine T55"), std::nullopt);
    auto* sheet = openSheet<NoteEditSheet>(&w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->field()->hasFocus());
    EXPECT_EQ(sheet->field()->toPlainText(), "");
    EXPECT_EQ(sheet->field()->placeholderText(), "Tapez ici...");
    test::typeText(sheet->field(), "  Livrer avant 10h ");
    test::saveSnapshot(&w.window, "note_edit_sheet");
    test::expectNothingClipped(&w.window);
    test::clickText(sheet, QStringLiteral("Valider"));
    // The two leading spaces and the trailing one must come back: the sheet trims nothing. The
    // task is moved into runTask, so its result is taken once.
    EXPECT_EQ(test::runTask(std::move(task)), QStringLiteral("  Livrer avant 10h "));
}

TEST(NoteEditSheetTest, CancelGivesBackTheNoteItWasGiven) {
    KitWindow w(1000, 700);
    auto withNote = showNoteEditSheet(w.pageButton, QStringLiteral("Note"), QStringLiteral("Ancienne"));
    auto* sheet = openSheet<NoteEditSheet>(&w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->toPlainText(), "Ancienne");
    test::replaceText(sheet->field(), "Nouvelle");
    test::clickText(sheet, QStringLiteral("Annuler"));
    // What was typed over the note is dropped, and the caller gets the old note rather than
    // nullopt, so storing the result after a cancel changes nothing.
    EXPECT_EQ(test::runTask(std::move(withNote)), QStringLiteral("Ancienne"));

    auto withoutNote = showNoteEditSheet(w.pageButton, QStringLiteral("Note"), std::nullopt);
    ASSERT_NE(openSheet<NoteEditSheet>(&w.window), nullptr);
    test::clickText(&w.window, QStringLiteral("Annuler"));
    EXPECT_EQ(test::runTask(std::move(withoutNote)), std::nullopt);

    auto empty = showNoteEditSheet(w.pageButton, QStringLiteral("Note"), std::nullopt);
    ASSERT_NE(openSheet<NoteEditSheet>(&w.window), nullptr);
    test::clickText(&w.window, QStringLiteral("Valider"));
    // Validating an empty field is an answer, an empty text, where cancelling the same sheet gave
    // nullopt.
    EXPECT_EQ(test::runTask(std::move(empty)), QString());

    auto outside = showNoteEditSheet(w.pageButton, QStringLiteral("Note"), QStringLiteral("Gardée"));
    ASSERT_NE(openSheet<NoteEditSheet>(&w.window), nullptr);
    clickOutside(&w.window);
    // A click outside differs from Annuler: it gives nullopt even though the sheet was opened with
    // a note.
    EXPECT_EQ(test::runTask(std::move(outside)), std::nullopt);
}

// The text has a decimal comma, no trailing zeros and no grouping of thousands, so the field opens
// with something it can read back.
TEST(QtyEditSheetTest, WritesTheValueItOpensWith) {
    EXPECT_EQ(qtyEditInitialText(std::nullopt), "");
    EXPECT_EQ(qtyEditInitialText(3), "3");
    EXPECT_EQ(qtyEditInitialText(2.5), "2,5");
    EXPECT_EQ(qtyEditInitialText(0.1), "0,1");
    EXPECT_EQ(qtyEditInitialText(-4), "-4");
    // Ten significant digits, to catch a format that keeps only six and would turn this into an
    // exponent.
    EXPECT_EQ(qtyEditInitialText(1234567.125), "1234567,125");
}

TEST(QtyEditSheetTest, ReadsDecimalNumbers) {
    KitWindow w(1000, 700);
    struct Case {
        const char* typed;
        double value;
    };
    // Spaces around the number are ignored, a dot works as well as a comma, and zero and negative
    // numbers count as answers.
    const Case cases[] = {{"2,5", 2.5}, {" 3 ", 3}, {"-1", -1}, {"0", 0}, {"1e3", 1000}, {".5", 0.5}};
    for (const Case& c : cases) {
        auto task = showQtyEditSheet(w.pageButton, QStringLiteral("Farine T55"), std::nullopt,
                                     QStringLiteral("Quantité"), QStringLiteral("0,00"));
        auto* sheet = openSheet<QtyEditSheet>(&w.window);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->field()->hasFocus());
        EXPECT_EQ(sheet->field()->placeholderText(), "0,00");
        test::typeText(sheet->field(), QString::fromUtf8(c.typed));
        test::clickText(sheet, QStringLiteral("Valider"));
        // Exact comparison is fine here: 2.5, 0.5 and the whole numbers all have exact binary
        // forms.
        EXPECT_EQ(test::runTask(std::move(task)), c.value) << c.typed;
    }
}

TEST(QtyEditSheetTest, StaysOpenOnTextThatIsNotANumber) {
    KitWindow w(1000, 700);
    auto task = showQtyEditSheet(w.pageButton, QStringLiteral("Prix d'achat"), 3, QStringLiteral("Prix"));
    auto* sheet = openSheet<QtyEditSheet>(&w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->text(), "3");
    test::saveSnapshot(&w.window, "qty_edit_sheet");
    test::expectNothingClipped(&w.window);
    // Each text fails for its own reason: "1 000" has a space inside the number, "1,2,3" has two
    // commas, and "1e999" is too large for a double. The empty text is refused too, unlike in the
    // note sheet.
    for (const char* typed : {"", "1 000", "1,2,3", "douze", "NaN", "Infinity", "-inf", "1e999", "0x10"}) {
        test::replaceText(sheet->field(), QString::fromUtf8(typed));
        test::clickText(sheet, QStringLiteral("Valider"));
        // Return is tried as well as the button, so neither way of validating may close the sheet.
        test::pressKey(sheet->field(), Qt::Key_Return);
        test::flushEvents();
        // Stops the test before `sheet` is used again, as a closed sheet could leave that pointer
        // dangling.
        ASSERT_FALSE(TavikModalOverlay::openIn(&w.window).isEmpty()) << typed;
        EXPECT_EQ(sheet->field()->text(), QString::fromUtf8(typed));
    }
    test::clickText(sheet, QStringLiteral("Annuler"));
    EXPECT_EQ(test::runTask(std::move(task)), 3.0);  // the value given, although the text changed
}

TEST(WarningSheetsTest, ConfirmGivesTrueAndEverythingElseNothing) {
    KitWindow w(1000, 700);
    auto confirmed =
        showAvertissementMsgSheet(w.pageButton,
                                  QStringLiteral("Voulez-vous réactiver le compte ? Celui-ci sera de "
                                                 "nouveau accessible."),
                                  QStringLiteral("Réactiver le compte ?"));
    auto* warning = openSheet<AvertissementMsgSheet>(&w.window);
    ASSERT_NE(warning, nullptr);
    // The shadow room counts twice, once for each side of a card at most 300 pixels wide.
    EXPECT_LE(warning->width(), 300 + 2 * KitCard::kShadowRoom);
    test::saveSnapshot(&w.window, "avertissement_msg_sheet");
    test::expectNothingClipped(&w.window);
    test::clickText(warning, QStringLiteral("Confirmer"));
    EXPECT_EQ(test::runTask(std::move(confirmed)), true);

    auto cancelled =
        showAvertissementMsgSheet(w.pageButton, QStringLiteral("Message"), QStringLiteral("Titre"));
    ASSERT_NE(openSheet<AvertissementMsgSheet>(&w.window), nullptr);
    test::clickText(&w.window, QStringLiteral("Annuler"));
    // Cancelling gives nullopt and not false, so a caller has to test for true.
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::nullopt);

    auto deletion = showAvertissementSupprimeSheet(w.pageButton);
    auto* remove = openSheet<AvertissementSupprimeSheet>(&w.window);
    ASSERT_NE(remove, nullptr);
    EXPECT_NE(test::findByText(remove, QStringLiteral("Êtes-vous sûr de supprimer ?")), nullptr);
    test::saveSnapshot(&w.window, "avertissement_supprime_sheet");
    test::expectNothingClipped(&w.window);
    clickOutside(&w.window);
    EXPECT_EQ(test::runTask(std::move(deletion)), std::nullopt);

    auto deleted = showAvertissementSupprimeSheet(w.pageButton);
    ASSERT_NE(openSheet<AvertissementSupprimeSheet>(&w.window), nullptr);
    test::clickText(&w.window, QStringLiteral("Confirmer"));
    EXPECT_EQ(test::runTask(std::move(deleted)), true);
}

TEST(InfoSheetsTest, ListsAllergensOrSaysTheyAreNotGiven) {
    KitWindow w(1000, 760);
    // The second allergen has no description, so the list expected below holds its name with no
    // "Description" line after it.
    auto listed = showTavikModal(
        w.pageButton, std::make_unique<InfoAllergenesSheet>(
                          QStringLiteral("Tarte aux noix"),
                          QList<AllergeneInfo>{{QStringLiteral("Gluten"), QStringLiteral("Farine de blé")},
                                               {QStringLiteral("Fruits à coque"), std::nullopt}}));
    auto* sheet = openSheet<InfoAllergenesSheet>(&w.window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(test::shownTexts(sheet),
              QStringList({"Allergène(s) de Tarte aux noix", "- Gluten", "Description : Farine de blé",
                           "- Fruits à coque", "Fermer"}));
    test::saveSnapshot(&w.window, "info_allergenes_sheet");
    test::expectNothingClipped(&w.window);
    test::clickText(sheet, QStringLiteral("Fermer"));
    EXPECT_EQ(test::runTask(std::move(listed)), std::nullopt);

    // In the customer's language.
    AppLocalizations::setLanguageScope(&w.window, u"en");
    auto none = showTavikModal(
        w.pageButton, std::make_unique<InfoAllergenesSheet>(QStringLiteral("Café"), QList<AllergeneInfo>{}));
    auto* empty = openSheet<InfoAllergenesSheet>(&w.window);
    ASSERT_NE(empty, nullptr);
    // An empty list still opens the sheet, with this message in place of the allergens. It follows
    // the window's language, while the title and the Fermer button checked below stay in French.
    EXPECT_EQ(
        test::shownText(test::findByName(empty, "allergenes-non-renseignes")),
        "Allergens for this item have not been entered. Ask the staff before ordering: they can tell you "
        "what the dish contains.");
    EXPECT_NE(test::findByText(empty, QStringLiteral("Allergène(s) de Café")), nullptr);
    test::clickText(empty, QStringLiteral("Fermer"));
    EXPECT_EQ(test::runTask(std::move(none)), std::nullopt);
    // The scope was set on the window that the next sheet opens over, so it is cleared first.
    AppLocalizations::clearLanguageScope(&w.window);

    auto wrong = showTavikModal(w.pageButton, std::make_unique<MauvaisChoixMsgSheet>());
    ASSERT_NE(openSheet<MauvaisChoixMsgSheet>(&w.window), nullptr);
    test::saveSnapshot(&w.window, "mauvais_choix_sheet");
    test::expectNothingClipped(&w.window);
    test::clickText(&w.window, QStringLiteral("Fermer"));
    // Fermer only closes the sheet, so the task ends with no value.
    EXPECT_EQ(test::runTask(std::move(wrong)), std::nullopt);
}

}  // namespace
}  // namespace tavik
