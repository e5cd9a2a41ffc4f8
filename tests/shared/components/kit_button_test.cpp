#include "shared/components/kit_button.h"

#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_primary_button.h"
#include "support/widget_test.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QWidget>

#include <functional>

namespace tavik {
namespace {

// Every kind of kit button is busy the same way, whichever draws it (the application's sheet or
// the button itself): a spinner in place of the caption, "En cours" said to screen readers, a
// click where it shows ignored; no longer busy, the same click acts. The prominent kind's loading
// state is that busy state, in both directions.
TEST(KitButtonTest, EveryKindIsBusyTheSameWay) {
    registerAppFonts();
    applyAppTheme(AppTheme::light());
    const struct {
        const char* what;
        std::function<KitButton*(QWidget*)> make;
    } kinds[] = {
        {"a filled kit button",
         [](QWidget* parent) {
             auto* button = new KitButton(QStringLiteral("Envoyer la facture"), parent);
             TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
             return button;
         }},
        {"an outlined cancel",
         [](QWidget* parent) {
             auto* button = new KitButton(QStringLiteral("Annuler"), parent);
             TavikButtonStyles::cancel(parent).applyTo(button, ButtonKind::outlined);
             return button;
         }},
        {"the prominent kind",
         [](QWidget* parent) {
             return new TavikPrimaryButton({.label = QStringLiteral("Encaisser 12,50 €"), .onPressed = [] {}},
                                           parent);
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        KitButton* button = kind.make(&window);
        row->addWidget(button);
        window.resize(390, 120);
        window.show();
        ASSERT_TRUE(test::waitUntil([&] { return button->isVisible() && button->width() > 0; }));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        auto* spinner = button->findChild<Spinner*>();
        ASSERT_NE(spinner, nullptr);

        button->setBusy(true);
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_EQ(button->accessibleDescription(), QStringLiteral("En cours"));
        test::click(button);
        EXPECT_EQ(clicks, 0);
        if (auto* primary = qobject_cast<TavikPrimaryButton*>(button)) {
            EXPECT_TRUE(primary->isLoading());
            primary->setLoading(false);
        } else {
            button->setBusy(false);
        }
        EXPECT_FALSE(button->isBusy());
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_TRUE(button->accessibleDescription().isEmpty());
        test::click(button);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(test::expectNothingClipped(&window));
    }
}

// Made loading, the prominent kind starts busy: nothing reacts until its action is done.
TEST(KitButtonTest, APrimaryButtonMadeLoadingStartsBusy) {
    registerAppFonts();
    applyAppTheme(AppTheme::light());
    int pressed = 0;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* button = new TavikPrimaryButton(
        {.label = QStringLiteral("Valider"), .onPressed = [&pressed] { ++pressed; }, .isLoading = true},
        &window);
    row->addWidget(button);
    window.resize(390, 120);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return button->isVisible(); }));
    EXPECT_TRUE(button->isBusy());
    test::click(button);
    EXPECT_EQ(pressed, 0);
    button->setLoading(false);
    test::click(button);
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace tavik
