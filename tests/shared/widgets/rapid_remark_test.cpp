/*
 * Checks how a comma-separated remark text is split and toggled, first on plain strings, then
 * through chips and a clear button bound to a live field. The field's text is the state these
 * widgets share: a tap on a chip edits it, and typing in it moves the chips' checked marks and the
 * clear button's visibility. The tests act on one side and read the other. The fixture makes a new
 * page for each of its tests, while the multi-line test builds its own.
 */
#include "shared/widgets/remarks/rapid_remark.h"
#include "shared/widgets/remarks/rapid_remark_chips.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "kit_widget_fixture.h"

namespace tavik {
namespace {

using test::KitWidgetTest;

// Pieces are trimmed and blank ones dropped, but order and duplicates stay: "a" comes out twice in
// the last line.
TEST(RapidRemarkTest, SplitsTheTextIntoRemarks) {
    EXPECT_EQ(rapidRemarkParts(""), QStringList());
    EXPECT_EQ(rapidRemarkParts(" , ,, "), QStringList());
    EXPECT_EQ(rapidRemarkParts("a,,b , Saignant,a"), QStringList({"a", "b", "Saignant", "a"}));
}

TEST(RapidRemarkTest, TogglesARemark) {
    struct Case {
        const char* text;
        const char* remark;
        const char* result;
    };
    // Adding and removing treat the text differently. Adding keeps what was typed, leading blanks
    // included, and trims just the trailing commas and blanks before joining with ", ". Removing
    // rebuilds the text from its parts, so "a,,b , Saignant" becomes "a, b", and it takes out
    // every occurrence of the remark. Case counts: "saignant" does not stand for "Saignant".
    const Case cases[] = {
        {"", "Saignant", "Saignant"},
        {"Sans sel , ,  ", "Saignant", "Sans sel, Saignant"},
        {"Sans sel, Saignant", "Saignant", "Sans sel"},
        {"Saignant", "Saignant", ""},
        {"Saignant, Sans sel, Saignant , Allergie noix", "Saignant", "Sans sel, Allergie noix"},
        {"a,,b , Saignant", "Saignant", "a, b"},
        {"saignant", "Saignant", "saignant, Saignant"},
        {"  Bien cuit", "Saignant", "  Bien cuit, Saignant"},
        {" ,  ", "Saignant", "Saignant"},
        {"Sel, poivre", "Sel, poivre", "Sel, poivre, Sel, poivre"},  // a remark holding a comma
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toggleRapidRemark(QString::fromUtf8(c.text), QString::fromUtf8(c.remark)),
                  QString::fromUtf8(c.result))
            << c.text;
    }
}

class RemarkChipsTest : public KitWidgetTest {
  protected:
    void SetUp() override {
        KitWidgetTest::SetUp();
        auto* column = new QVBoxLayout(&page);
        auto* row = new QHBoxLayout;
        field = new QLineEdit(&page);
        field->setObjectName(QStringLiteral("remarkField"));
        row->addWidget(field);
        // The button and the chips get their own RemarkField on the same line edit, and nothing
        // here connects one to the other: they agree because both follow the field. The page, as
        // parent, deletes them.
        clear = new RemarkClearButton(RemarkField(field), &page);
        row->addWidget(clear);
        column->addLayout(row);
        chips = new RapidRemarkChips(
            RemarkField(field),
            {"Saignant", "À point", "Bien cuit", "Sans sel", "Sans gluten", "Sel, poivre"}, &page);
        column->addWidget(chips);
        showAt(&page, {420, 200});
    }

    // Finds a chip by its exact text, accents and case included, and gives null when none matches;
    // the tests use the result unchecked, so a remark must be in the list given in SetUp.
    RapidRemarkChip* chip(const QString& remark) const {
        for (RapidRemarkChip* c : chips->chips()) {
            if (c->text() == remark) {
                return c;
            }
        }
        return nullptr;
    }

    QWidget page;
    QLineEdit* field = nullptr;
    RemarkClearButton* clear = nullptr;
    RapidRemarkChips* chips = nullptr;
};

TEST_F(RemarkChipsTest, ChipsFollowTheTextAndEditIt) {
    QSignalSpy changed(chips, &RapidRemarkChips::changed);
    EXPECT_FALSE(clear->isVisible());
    test::click(chip("Saignant"));
    EXPECT_EQ(field->text(), "Saignant");
    // The cursor goes to the end of the new text, and "Saignant" has 8 letters, so typing goes on
    // after the remark.
    EXPECT_EQ(field->cursorPosition(), 8);
    EXPECT_TRUE(chip("Saignant")->isChecked());
    EXPECT_TRUE(clear->isVisible());
    test::click(chip("Sans sel"));
    EXPECT_EQ(field->text(), "Saignant, Sans sel");
    // Stops here on a wrong count, since last() below needs a signal to read.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().first().toString(), field->text());
    test::saveSnapshot(&page, "remark_chips");
    test::expectNothingClipped(&page);

    test::click(chip("Saignant"));
    EXPECT_EQ(field->text(), "Sans sel");
    EXPECT_FALSE(chip("Saignant")->isChecked());

    // Typed by hand: a remark in another case does not count, the exact one does.
    test::replaceText(field, "saignant, Bien cuit");
    EXPECT_FALSE(chip("Saignant")->isChecked());
    EXPECT_TRUE(chip("Bien cuit")->isChecked());
    test::click(chip("Saignant"));
    EXPECT_EQ(field->text(), "saignant, Bien cuit, Saignant");

    // A remark that holds a comma is never selected and is added again on each tap.
    test::click(chip("Sel, poivre"));
    EXPECT_FALSE(chip("Sel, poivre")->isChecked());
    // The comma splits this remark into "Sel" and "poivre", so no part ever equals the whole, and
    // a tap can add it but not take it out.
    EXPECT_TRUE(field->text().endsWith("Saignant, Sel, poivre"));
}

TEST_F(RemarkChipsTest, AnnouncesTheSelectedState) {
    test::click(chip("À point"));
    QAccessibleInterface* chipAccess = QAccessible::queryAccessibleInterface(chip("À point"));
    ASSERT_NE(chipAccess, nullptr);
    EXPECT_TRUE(chipAccess->state().checked);
    EXPECT_TRUE(chipAccess->state().checkable);
}

TEST_F(RemarkChipsTest, TheClearButtonGoesWithTheText) {
    test::typeText(field, "Sans sel");
    EXPECT_TRUE(clear->isVisible());
    QSignalSpy cleared(clear, &RemarkClearButton::cleared);
    test::click(clear);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(clear->isVisible());
    test::click(chip("Saignant"));
    EXPECT_TRUE(clear->isVisible());
    test::click(chip("Saignant"));  // emptied by a chip
    EXPECT_FALSE(clear->isVisible());
    test::typeText(field, "x");
    test::pressKey(field, Qt::Key_Backspace);  // emptied by typing
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(clear->toolTip(), "Effacer le texte");
}

TEST_F(KitWidgetTest, RemarkChipsWorkOnAMultiLineField) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* notes = new QPlainTextEdit(&page);
    column->addWidget(notes);
    auto* chips = new RapidRemarkChips(RemarkField(notes), {"Sans oignon"}, &page);
    column->addWidget(chips);
    showAt(&page, {300, 200});
    // The text ends in a separator already, so the tap must complete it and not write a second
    // comma.
    notes->setPlainText("Allergie, ");
    test::click(chips->chips().first());
    EXPECT_EQ(notes->toPlainText(), "Allergie, Sans oignon");
    EXPECT_TRUE(chips->chips().first()->isChecked());
    EXPECT_EQ(notes->textCursor().position(), notes->toPlainText().size());
}

}  // namespace
}  // namespace tavik
