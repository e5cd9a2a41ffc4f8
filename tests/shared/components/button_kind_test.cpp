#include "shared/components/tavik_button_styles.h"

#include "shared/components/kit_button.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "theme/app_metrics.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

QImage paintedButton(QPushButton* button) {
    QImage face(button->size(), QImage::Format_ARGB32);
    face.fill(Qt::white);
    button->render(&face);
    return face;
}

struct ButtonLookCase {
    const char* look;
    std::function<TavikButtonStyle(const QWidget*)> style;
};

// A page with a field to hold the focus (both buttons are painted in the same state), a button given
// a look in `kind` (named by it: its rules are the application's sheet's) and, made after it, once
// the sheet holds the look, a button of the same look carrying its rules as a sheet of its own.
struct NamedAndOwnButtons {
    QWidget page;
    QLineEdit* field = nullptr;
    QPushButton* named = nullptr;
    QPushButton* own = nullptr;

    NamedAndOwnButtons(const std::function<TavikButtonStyle(const QWidget*)>& look, ButtonKind kind,
                       const QString& caption) {
        auto* column = new QVBoxLayout(&page);
        field = new QLineEdit(&page);
        column->addWidget(field);
        named = new QPushButton(caption, &page);
        column->addWidget(named);
        const TavikButtonStyle style = look(&page);
        style.applyTo(named, kind);
        // Made after: one made before the application's sheet changes and given a sheet of its
        // own after it loses its letter spacing (Qt 6.4 does so at any change of the application's
        // sheet, a change of theme too).
        own = new QPushButton(caption, &page);
        column->addWidget(own);
        style.applyBesideSheet(own);
        own->setStyleSheet(style.styleSheet(kind, own));
    }
    void show(QSize size) {
        page.resize(size);
        page.show();
        field->setFocus();
        settle();
    }
};

// The application's sheet writes a size's rules in the kinds its buttons are made in; a button of
// another kind still has its look from the sheet, never from a sheet of its own: the sheet takes
// its rules at once, and keeps them through a change of theme. (The first in this program to take
// this kind; the next test then takes every other.)
TEST(ButtonKindTest, AKindTheSheetDidNotWriteIsAddedToItAtItsFirstButton) {
    applyAppTheme(AppTheme::light());
    const AppButtonSize& footerDanger = appButtonSize(ButtonSize::footer, ButtonTone::danger);
    ASSERT_FALSE(appButtonSheetHolds(footerDanger, ButtonKind::text));
    const QString selector =
        QStringLiteral("QPushButton[%1=\"%2\"][%3=\"text\"]")
            .arg(QLatin1String(kButtonSizeProperty), footerDanger.name, QLatin1String(kButtonKindProperty));
    EXPECT_FALSE(qApp->styleSheet().contains(selector));
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
        SCOPED_TRACE(theme->brightness() == Brightness::dark ? "dark" : "light");
        applyAppTheme(*theme);
        NamedAndOwnButtons buttons(TavikButtonStyles::sheetDanger, ButtonKind::text,
                                   QStringLiteral("Supprimer"));
        buttons.show({320, 160});
        EXPECT_TRUE(buttons.named->styleSheet().isEmpty());
        EXPECT_EQ(buttons.named->property(kButtonSizeProperty).toString(), footerDanger.name);
        EXPECT_TRUE(qApp->styleSheet().contains(selector));
        ASSERT_EQ(buttons.named->size(), buttons.own->size());
        EXPECT_EQ(paintedButton(buttons.named), paintedButton(buttons.own));
    }
    applyAppTheme(AppTheme::light());
}

// A standard look is only named on the button (its kind and size), and the application's sheet
// paints it exactly as the button's own sheet of the same rules would, for every size and kind (a
// kind the sheet did not write for a size added to it), enabled or not.
TEST(ButtonKindTest, AStandardLookIsNamedAndPaintsAsItsOwnRulesWould) {
    applyAppTheme(AppTheme::light());
    const ButtonLookCase cases[] = {
        {"standard", [](const QWidget*) { return TavikButtonStyles::standard(); }},
        {"small", [](const QWidget*) { return TavikButtonStyles::small(); }},
        {"large", [](const QWidget*) { return TavikButtonStyles::large(); }},
        {"sheet cancel", [](const QWidget* w) { return TavikButtonStyles::sheetCancel(w); }},
        {"sheet confirm", [](const QWidget* w) { return TavikButtonStyles::sheetConfirm(w); }},
        {"danger", [](const QWidget* w) { return TavikButtonStyles::danger(w); }},
        {"sheet danger", [](const QWidget* w) { return TavikButtonStyles::sheetDanger(w); }},
        {"link", [](const QWidget* w) { return TavikButtonStyles::link(w); }},
        {"quiet segment", [](const QWidget* w) { return TavikButtonStyles::segment(w); }},
        {"segment", [](const QWidget* w) { return TavikButtonStyles::segment(w, ButtonTone::kind); }},
        {"plain row", [](const QWidget* w) { return TavikButtonStyles::row(w); }},
        {"row", [](const QWidget* w) { return TavikButtonStyles::row(w, ButtonTone::kind); }},
        {"small warning", [](const QWidget* w) { return TavikButtonStyles::smallWarning(w); }},
        {"code", [](const QWidget* w) { return TavikButtonStyles::code(w); }},
    };
    for (const ButtonLookCase& c : cases) {
        for (const ButtonKind kind : {ButtonKind::filled, ButtonKind::outlined, ButtonKind::text}) {
            for (const bool enabled : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.look << ", " << buttonKindName(kind).toStdString()
                                                  << (enabled ? "" : ", disabled"));
                NamedAndOwnButtons buttons(c.style, kind, QStringLiteral("Enregistrer"));
                QPushButton* named = buttons.named;
                QPushButton* own = buttons.own;
                named->setEnabled(enabled);
                own->setEnabled(enabled);
                buttons.show({320, 160});
                EXPECT_TRUE(named->styleSheet().isEmpty());
                EXPECT_EQ(named->property(kButtonKindProperty).toString(), buttonKindName(kind));
                ASSERT_EQ(named->size(), own->size());
                EXPECT_EQ(paintedButton(named), paintedButton(own));
            }
        }
    }
}

// Under the pointer and pressed, a standard look of every kind (an outlined or a text one takes the
// fills of its kind's rules, which every size shares) shows what its own rules would show, and
// neither shows its look at rest.
TEST(ButtonKindTest, AStandardLookUnderThePointerAndPressedPaintsAsItsOwnRulesWould) {
    applyAppTheme(AppTheme::light());
    const ButtonLookCase cases[] = {
        {"standard", [](const QWidget*) { return TavikButtonStyles::standard(); }},
        {"small", [](const QWidget*) { return TavikButtonStyles::small(); }},
        {"quiet segment", [](const QWidget* w) { return TavikButtonStyles::segment(w); }},
        {"link", [](const QWidget* w) { return TavikButtonStyles::link(w); }},
    };
    for (const ButtonLookCase& c : cases) {
        for (const ButtonKind kind : {ButtonKind::filled, ButtonKind::outlined, ButtonKind::text}) {
            SCOPED_TRACE(::testing::Message() << c.look << ", " << buttonKindName(kind).toStdString());
            NamedAndOwnButtons buttons(c.style, kind, QStringLiteral("Enregistrer"));
            buttons.show({320, 200});
            QWidget& page = buttons.page;
            QPushButton* named = buttons.named;
            QPushButton* own = buttons.own;
            ASSERT_EQ(named->size(), own->size());
            const QImage atRest = paintedButton(named);
            const auto middle = [&page](QWidget* button) {
                return button->mapTo(&page, button->rect().center());
            };
            QImage hovered[2];
            QImage pressed[2];
            int i = 0;
            for (QPushButton* button : {named, own}) {
                QTest::mouseMove(page.windowHandle(), middle(button));
                settle();
                hovered[i] = paintedButton(button);
                QTest::mousePress(page.windowHandle(), Qt::LeftButton, {}, middle(button));
                settle();
                pressed[i] = paintedButton(button);
                QTest::mouseRelease(page.windowHandle(), Qt::LeftButton, {}, middle(button));
                ++i;
            }
            EXPECT_EQ(hovered[0], hovered[1]);
            EXPECT_EQ(pressed[0], pressed[1]);
            EXPECT_NE(hovered[0], atRest);
            EXPECT_NE(pressed[0], hovered[0]);
        }
    }
}

// A filled button disabled while its action runs keeps its fill, in every size and either way its
// rules reach it (the application's sheet or its own); disabled without being busy it greys out,
// and an outlined or text button that says it is busy greys out as any other.
TEST(ButtonKindTest, ABusyFilledButtonKeepsItsFillWhileDisabled) {
    applyAppTheme(AppTheme::light());
    const ButtonLookCase cases[] = {
        {"standard", [](const QWidget*) { return TavikButtonStyles::standard(); }},
        {"sheet confirm", [](const QWidget* w) { return TavikButtonStyles::sheetConfirm(w); }},
        {"danger", [](const QWidget* w) { return TavikButtonStyles::danger(w); }},
        {"own colour",
         [](const QWidget* w) {
             TavikButtonStyle style = TavikButtonStyles::standard();
             style.background = colors(w).success;
             return style;
         }},
    };
    for (const ButtonLookCase& c : cases) {
        for (const ButtonKind kind : {ButtonKind::filled, ButtonKind::outlined}) {
            SCOPED_TRACE(::testing::Message() << c.look << ", " << buttonKindName(kind).toStdString());
            QWidget page;
            auto* column = new QVBoxLayout(&page);
            auto* field = new QLineEdit(&page);
            column->addWidget(field);
            auto* enabled = new QPushButton(QStringLiteral("Envoyer"), &page);
            auto* busy = new QPushButton(QStringLiteral("Envoyer"), &page);
            auto* disabled = new QPushButton(QStringLiteral("Envoyer"), &page);
            const TavikButtonStyle style = c.style(&page);
            for (QPushButton* button : {enabled, busy, disabled}) {
                column->addWidget(button);
                style.applyTo(button, kind);
            }
            busy->setProperty(kButtonBusyProperty, true);
            busy->setEnabled(false);
            disabled->setEnabled(false);
            page.resize(320, 200);
            page.show();
            field->setFocus();
            settle();
            if (kind == ButtonKind::filled) {
                EXPECT_EQ(paintedButton(busy), paintedButton(enabled));
            } else {
                EXPECT_EQ(paintedButton(busy), paintedButton(disabled));
            }
            EXPECT_NE(paintedButton(disabled), paintedButton(enabled));
        }
    }
}

// A look the application's sheet does not hold (a colour of its own) keeps its rules on the button;
// the same button given a standard look again drops them, and a new kind repaints it at once.
TEST(ButtonKindTest, AnOwnLookKeepsItsRulesAndAStandardOneDropsThem) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* button = new QPushButton(QStringLiteral("Supprimer"), &page);
    column->addWidget(button);
    page.resize(320, 100);
    page.show();
    settle();
    const AppColors& c = colors(&page);
    TavikButtonStyle positive = TavikButtonStyles::standard();
    positive.background = c.success;
    positive.applyTo(button, ButtonKind::filled);
    EXPECT_TRUE(button->styleSheet().contains(c.success.name(QColor::HexArgb)));
    EXPECT_FALSE(button->property(kButtonKindProperty).isValid());
    const QPoint inside(button->width() / 2, 6);
    EXPECT_EQ(paintedButton(button).pixelColor(inside), c.success);

    TavikButtonStyles::standard().applyTo(button, ButtonKind::filled);
    EXPECT_TRUE(button->styleSheet().isEmpty());
    EXPECT_EQ(paintedButton(button).pixelColor(inside), c.primary);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    EXPECT_EQ(paintedButton(button).pixelColor(inside), QColor(Qt::white));
}

// A look a page adjusts back to one the application's sheet holds, or that spells out its kind's own
// colour, is that look: named on the button, no sheet of its own; one step away (another radius, a
// colour one unit off) is a look of its own.
TEST(ButtonKindTest, ALookSpeltAnotherWayIsKnownByItsFields) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* button = new QPushButton(QStringLiteral("Valider"), &page);
    column->addWidget(button);
    page.show();
    const AppColors& c = colors(&page);
    struct Case {
        const char* what;
        ButtonKind kind;
        std::function<void(TavikButtonStyle&)> adjust;
        const char* size;  // nullptr: a look of its own
    };
    const QList<Case> cases{
        {"outlined, its own primary text", ButtonKind::outlined,
         [&](TavikButtonStyle& s) { s.foreground = c.primary; }, "standard"},
        {"filled, the primary fill and white spelt out", ButtonKind::filled,
         [&](TavikButtonStyle& s) {
             s.background = c.primary;
             s.foreground = QColor(Qt::white);
         },
         "standard"},
        {"the standard one made a footer's cancel", ButtonKind::outlined,
         [&](TavikButtonStyle& s) {
             s.minimumHeight = 48;
             s.fullWidth = true;
             s.foreground = c.textSecondary;
             s.border = c.border;
         },
         "sheetCancel"},
        {"the standard one in the quiet colours", ButtonKind::outlined,
         [&](TavikButtonStyle& s) {
             s.foreground = c.textSecondary;
             s.border = c.border;
         },
         "cancel"},
        {"another radius", ButtonKind::filled, [](TavikButtonStyle& s) { s.radius = 12; }, nullptr},
        {"a fill one unit off the primary", ButtonKind::filled,
         [&](TavikButtonStyle& s) {
             s.background = QColor(c.primary.red(), c.primary.green(), c.primary.blue() + 1);
         },
         nullptr},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        TavikButtonStyle style = TavikButtonStyles::standard();
        one.adjust(style);
        style.applyTo(button, one.kind);
        if (one.size) {
            EXPECT_TRUE(button->styleSheet().isEmpty());
            EXPECT_EQ(button->property(kButtonSizeProperty).toString(), QLatin1String(one.size));
            EXPECT_EQ(button->property(kButtonKindProperty).toString(), buttonKindName(one.kind));
        } else {
            EXPECT_FALSE(button->styleSheet().isEmpty());
            EXPECT_FALSE(button->property(kButtonSizeProperty).isValid());
        }
    }
}

// The danger looks, in either palette: the error fill (and the small warning look its own), named by the
// button alone, whether the page asks for them or spells the colour out itself (as the confirm dialog's
// destructive answer does); disabled, they grey out as every filled button does rather than keep the fill.
TEST(ButtonKindTest, TheDangerLooksFillWithTheErrorColour) {
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
        applyAppTheme(*theme);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* field = new QLineEdit(&page);
        column->addWidget(field);
        auto* standard = new QPushButton(QStringLiteral("Désactiver"), &page);
        auto* footer = new QPushButton(QStringLiteral("Supprimer"), &page);
        auto* spelt = new QPushButton(QStringLiteral("Supprimer"), &page);
        column->addWidget(standard);
        column->addWidget(footer);
        column->addWidget(spelt);
        const AppColors& c = colors(&page);
        TavikButtonStyles::danger(&page).applyTo(standard, ButtonKind::filled);
        TavikButtonStyles::sheetDanger(&page).applyTo(footer, ButtonKind::filled);
        TavikButtonStyles::sheetConfirm(&page, c.error).applyTo(spelt, ButtonKind::filled);
        page.resize(320, 220);
        page.show();
        field->setFocus();
        settle();
        SCOPED_TRACE(theme->brightness() == Brightness::dark ? "dark" : "light");
        EXPECT_EQ(standard->property(kButtonSizeProperty).toString(), QStringLiteral("danger"));
        EXPECT_EQ(footer->property(kButtonSizeProperty).toString(), QStringLiteral("sheetDanger"));
        EXPECT_EQ(spelt->property(kButtonSizeProperty).toString(), QStringLiteral("sheetDanger"));
        EXPECT_EQ(standard->height(), 40);
        EXPECT_EQ(footer->height(), 48);
        for (QPushButton* button : {standard, footer, spelt}) {
            EXPECT_TRUE(button->styleSheet().isEmpty());
            EXPECT_EQ(paintedButton(button).pixelColor(button->width() / 2, 6), c.error);
        }
        standard->setEnabled(false);
        settle();
        EXPECT_NE(paintedButton(standard).pixelColor(standard->width() / 2, 6), c.error);
        // The small warning look, beside them, in its own fill.
        auto* overdue = new QPushButton(QStringLiteral("Relancer"), &page);
        column->addWidget(overdue);
        TavikButtonStyles::smallWarning(&page).applyTo(overdue, ButtonKind::filled);
        settle();
        EXPECT_EQ(overdue->property(kButtonSizeProperty).toString(), QStringLiteral("smallWarning"));
        EXPECT_EQ(overdue->height(), 35);
        EXPECT_EQ(paintedButton(overdue).pixelColor(overdue->width() / 2, 6), c.warning);
    }
    applyAppTheme(AppTheme::light());
}

// A page's text links share one size and face whatever colour role they take: the primary one is
// named on the button, another role's keeps its own rules and paints its label in that colour.
TEST(ButtonKindTest, ALinkKeepsItsSizeInAnyColourRole) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    column->addWidget(field);
    auto* primary = new QPushButton(QStringLiteral("Tout voir"), &page);
    auto* logout = new QPushButton(QStringLiteral("Tout voir"), &page);
    column->addWidget(primary, 0, Qt::AlignLeft);
    column->addWidget(logout, 0, Qt::AlignLeft);
    const AppColors& c = colors(&page);
    TavikButtonStyles::link(&page).applyTo(primary, ButtonKind::text);
    TavikButtonStyles::link(&page, &AppColors::danger).applyTo(logout, ButtonKind::text);
    page.resize(320, 160);
    page.show();
    field->setFocus();
    settle();
    EXPECT_EQ(primary->property(kButtonSizeProperty).toString(), QStringLiteral("link"));
    EXPECT_FALSE(logout->property(kButtonSizeProperty).isValid());
    EXPECT_EQ(primary->size(), logout->size());
    EXPECT_EQ(primary->height(), 36);
    const auto shows = [](const QImage& face, const QColor& colour) {
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (face.pixelColor(x, y).rgb() == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(paintedButton(primary), c.primary));
    EXPECT_TRUE(shows(paintedButton(logout), c.danger));
    EXPECT_FALSE(shows(paintedButton(logout), c.primary));
}

// The leftmost and rightmost columns where `face` differs from its fill (its middle row's first
// pixel inside the border), between the rows of its rounded corners: where the caption is drawn.
std::pair<int, int> captionColumns(const QImage& face) {
    const QColor ground = face.pixelColor(4, face.height() / 2);
    int first = face.width();
    int last = -1;
    for (int y = radius::tile; y < face.height() - radius::tile; ++y) {
        for (int x = 4; x < face.width() - 4; ++x) {
            if (face.pixelColor(x, y) != ground) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A bar's buttons, of which the one the user clicks is the chosen one: checkable ones in a group
// follow the click, and one set selected by its page shows the same; the chosen one of an outlined
// or text kind shows the soft primary fill with a primary outline and label, the others their rest
// look, in either palette; a filled button has no chosen look.
TEST(ButtonKindTest, TheChosenSegmentShowsThePrimaryOnItsSoftFill) {
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
        applyAppTheme(*theme);
        SCOPED_TRACE(theme->brightness() == Brightness::dark ? "dark" : "light");
        for (const ButtonKind kind : {ButtonKind::outlined, ButtonKind::text}) {
            SCOPED_TRACE(buttonKindName(kind).toStdString());
            QWidget page;
            auto* column = new QVBoxLayout(&page);
            auto* field = new QLineEdit(&page);
            column->addWidget(field);
            auto* bar = new QHBoxLayout;
            column->addLayout(bar);
            auto* group = new QButtonGroup(&page);
            QList<KitButton*> segments;
            for (const QString& label :
                 {QStringLiteral("Jour"), QStringLiteral("Semaine"), QStringLiteral("Mois")}) {
                auto* segment = new KitButton(label, &page);
                segment->setCheckable(true);
                TavikButtonStyles::segment(&page).applyTo(segment, kind);
                group->addButton(segment);
                bar->addWidget(segment);
                segments.append(segment);
            }
            bar->addStretch();
            auto* byPage = new KitButton(QStringLiteral("Mois"), &page);
            TavikButtonStyles::segment(&page).applyTo(byPage, kind);
            column->addWidget(byPage, 0, Qt::AlignLeft);
            segments[0]->setChecked(true);
            page.resize(360, 160);
            page.show();
            field->setFocus();
            settle();
            const AppColors& c = colors(&page);
            EXPECT_EQ(segments[0]->height(), pillHeight::control);

            test::click(segments[2]);
            settle();
            field->setFocus();
            settle();
            EXPECT_TRUE(segments[2]->isSelected());
            EXPECT_FALSE(segments[0]->isSelected());
            const QImage chosen = paintedButton(segments[2]);
            const QPoint ground(segments[2]->width() / 2, 4);
            EXPECT_EQ(chosen.pixelColor(ground), c.accentSoft);
            EXPECT_NE(paintedButton(segments[0]).pixelColor(ground), c.accentSoft);
            if (kind == ButtonKind::outlined) {
                EXPECT_EQ(chosen.pixelColor(segments[2]->width() / 2, 0), c.primary);
            }

            const QImage atRest = paintedButton(byPage);
            byPage->setSelected(true);
            settle();
            EXPECT_EQ(paintedButton(byPage), chosen);
            byPage->setSelected(false);
            settle();
            EXPECT_EQ(paintedButton(byPage), atRest);
        }
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* field = new QLineEdit(&page);
        column->addWidget(field);
        auto* chosen = new KitButton(QStringLiteral("Jour"), &page);
        auto* other = new KitButton(QStringLiteral("Jour"), &page);
        for (KitButton* button : {chosen, other}) {
            TavikButtonStyles::segment(&page, ButtonTone::kind).applyTo(button, ButtonKind::filled);
            column->addWidget(button);
        }
        chosen->setSelected(true);
        page.show();
        field->setFocus();
        settle();
        EXPECT_EQ(paintedButton(chosen), paintedButton(other));
    }
    applyAppTheme(AppTheme::light());
}

// A row's label starts at its leading edge, past its padding, however wide the row; an action's
// stays centred.
TEST(ButtonKindTest, ARowsLabelStartsAtItsLeadingEdge) {
    applyAppTheme(AppTheme::light());
    for (const int width : {240, 600}) {
        SCOPED_TRACE(width);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* field = new QLineEdit(&page);
        column->addWidget(field);
        auto* row = new KitButton(QStringLiteral("Voir les remises"), &page);
        auto* action = new KitButton(QStringLiteral("Voir les remises"), &page);
        TavikButtonStyles::row(&page).applyTo(row, ButtonKind::outlined);
        TavikButtonStyles::standard().applyTo(action, ButtonKind::outlined);
        column->addWidget(row);
        column->addWidget(action);
        page.resize(width, 180);
        page.show();
        field->setFocus();
        settle();
        EXPECT_EQ(row->property(kButtonSizeProperty).toString(), QStringLiteral("plainRow"));
        EXPECT_EQ(row->height(), 48);
        EXPECT_GT(row->width(), width / 2);
        const auto [rowFirst, rowLast] = captionColumns(paintedButton(row));
        EXPECT_GE(rowFirst, 16);
        EXPECT_LE(rowFirst, 20);
        EXPECT_LT(rowLast, row->width() / 2 + 60);
        const auto [actionFirst, actionLast] = captionColumns(paintedButton(action));
        EXPECT_NEAR(actionFirst + actionLast, action->width(), 6);
    }
}

}  // namespace
}  // namespace tavik
