// Names from the server or the catalogue often hold an "&" ("Bières & apéritifs"). Given to a
// button, a tab or a chip as is, Qt would read it as a keyboard shortcut: the "&" would vanish and
// the next letter be underlined. Each kit control that shows such a text is fed one here.

#include "shared/utils/mnemonic_text.h"
#include "core/toast/toast_config.h"
#include "shared/components/kit_button.h"
#include "shared/components/segmented_control.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/tavik_toast.h"
#include "shared/widgets/remarks/rapid_remark_chips.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace tavik {
namespace {

const QString kName = QStringLiteral("Bières & apéritifs");

// What the control shows is the name as written, and no shortcut hides in its text.
void expectShownAsWritten(const QAbstractButton* button, const QString& what) {
    ASSERT_NE(button, nullptr) << what.toStdString();
    EXPECT_EQ(shownMnemonicText(button->text()), kName) << what.toStdString();
    EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << what.toStdString();
    EXPECT_EQ(test::shownText(button), kName) << what.toStdString();
}

TEST(MnemonicTextTest, EscapingKeepsEveryAmpersandAndReadsBack) {
    const struct {
        QString shown;
        QString text;
    } cases[] = {
        {QStringLiteral("Bières & apéritifs"), QStringLiteral("Bières && apéritifs")},
        {QStringLiteral("A&B&&C"), QStringLiteral("A&&B&&&&C")},
        {QStringLiteral("&"), QStringLiteral("&&")},
        {QStringLiteral("Sans"), QStringLiteral("Sans")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeMnemonic(c.shown), c.text) << c.shown.toStdString();
        EXPECT_EQ(shownMnemonicText(c.text), c.shown) << c.shown.toStdString();
    }
}

TEST(MnemonicTextTest, EveryKitControlShowsAnAmpersandAsWritten) {
    QWidget window;
    window.resize(800, 400);
    window.show();  // resizes reach the controls at once

    auto* busy = new KitButton(kName, &window);
    busy->show();
    busy->resize(busy->sizeHint());
    expectShownAsWritten(busy, QStringLiteral("KitButton"));
    busy->resize(60, 40);  // cut to an ellipsis, still no shortcut
    EXPECT_TRUE(QKeySequence::mnemonic(busy->text()).isEmpty());
    busy->setFullText(kName);
    busy->resize(busy->sizeHint());
    expectShownAsWritten(busy, QStringLiteral("KitButton::setFullText"));
    EXPECT_EQ(busy->fullText(), kName);

    auto* segments = new SegmentedControl({{kName}, {QStringLiteral("Vins")}}, 0, false, &window);
    expectShownAsWritten(test::findByText<QPushButton>(segments, kName), QStringLiteral("SegmentedControl"));

    auto* primary = new TavikPrimaryButton({.label = kName, .onPressed = [] {}}, &window);
    primary->resize(primary->sizeHint());
    expectShownAsWritten(primary, QStringLiteral("TavikPrimaryButton"));
    EXPECT_EQ(primary->shownCaption(), kName);

    TavikSheetFooter::Config footerConfig;
    footerConfig.primaryLabel = kName;
    footerConfig.cancelLabel = kName;
    footerConfig.onPrimary = [] {};
    footerConfig.onCancel = [] {};
    auto* footer = new TavikSheetFooter(footerConfig, &window);
    footer->resize(700, footer->sizeHint().height());
    test::flushEvents();
    const QList<QAbstractButton*> footerButtons = footer->findChildren<QAbstractButton*>();
    ASSERT_EQ(footerButtons.size(), 2);
    for (const QAbstractButton* button : footerButtons) {
        expectShownAsWritten(button, QStringLiteral("TavikSheetFooter"));
    }

    auto* field = new QLineEdit(&window);
    auto* chips = new RapidRemarkChips(RemarkField(field), {kName}, &window);
    ASSERT_EQ(chips->chips().size(), 1);
    chips->show();
    RapidRemarkChip* chip = chips->chips().first();
    expectShownAsWritten(chip, QStringLiteral("RapidRemarkChip"));
    test::click(chip);
    EXPECT_EQ(field->text(), kName) << "the remark itself goes into the text";
    EXPECT_TRUE(chip->isChecked());

    const ToastConfig toast =
        ToastConfig::success(QStringLiteral("Envoyé"), std::nullopt, ToastAction(kName, [] {}));
    auto* shownToast = new TavikToast(
        toast, [](const QString&) {}, &window);
    expectShownAsWritten(test::findByText<QPushButton>(shownToast, kName),
                         QStringLiteral("TavikToast action"));
}

}  // namespace
}  // namespace tavik
