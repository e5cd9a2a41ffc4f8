#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

// Every test leaves the application in the light theme it found.
class AppThemeTest : public ::testing::Test {
  protected:
    void TearDown() override { applyAppTheme(AppTheme::light()); }
};

// Runs the blend of a change of mode to its end.
void finishTransition(ThemeSwitch& themeSwitch) {
    if (QVariantAnimation* transition = themeSwitch.transition()) {
        transition->setCurrentTime(transition->duration());
    }
}

// Qt reports a style sheet it cannot parse with a warning when a widget is polished.
QStringList gStyleWarnings;
void collectStyleWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("stylesheet"), Qt::CaseInsensitive)) {
        gStyleWarnings.append(message);
    }
}

QStringList styleWarningsFor(const QString& sheet) {
    gStyleWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    qApp->setStyleSheet(sheet);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(new QTabBar);
    page.show();
    page.ensurePolished();
    qInstallMessageHandler(previous);
    return gStyleWarnings;
}

TEST_F(AppThemeTest, PaletteTakesTheThemeTokens) {
    const QPalette& light = AppTheme::light().palette();
    EXPECT_EQ(light.color(QPalette::Window).rgba(), 0xFFF1F1F0u);
    EXPECT_EQ(light.color(QPalette::WindowText).rgba(), 0xFF1A1918u);
    EXPECT_EQ(light.color(QPalette::Highlight).rgba(), 0xFFC67A6Au);
    const QPalette& dark = AppTheme::dark().palette();
    EXPECT_EQ(dark.color(QPalette::Window).rgba(), 0xFF111110u);
    EXPECT_EQ(dark.color(QPalette::Text).rgba(), 0xFFF4F2F0u);
    EXPECT_EQ(dark.color(QPalette::HighlightedText).rgba(), 0xFF1A1716u);
    EXPECT_EQ(AppTheme::dark().font().family(), QStringLiteral("Inter"));
    EXPECT_EQ(AppTheme::dark().font().pixelSize(), 14);
}

TEST_F(AppThemeTest, ThemesCarryTheirTokenSets) {
    EXPECT_EQ(&AppTheme::light().colors(), &AppColors::light());
    EXPECT_EQ(&AppTheme::dark().textStyles(), &AppTextStyles::dark());
    EXPECT_EQ(&AppTheme::dark().shadows(), &AppShadows::dark());
    EXPECT_EQ(&AppTheme::dark().glass(), &AppGlass::dark());
    EXPECT_EQ(&AppTheme::light().gradients(), &AppTheme::dark().gradients());
}

TEST_F(AppThemeTest, StyleSheetResolvesEveryTokenAndParses) {
    static const QRegularExpression unresolved(QStringLiteral("\\{\\w+\\}"));
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
        EXPECT_FALSE(theme->styleSheet().contains(unresolved));
        const QStringList warnings = styleWarningsFor(theme->styleSheet());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }
    // The check itself notices a broken sheet.
    EXPECT_FALSE(styleWarningsFor(QStringLiteral("QLineEdit { border: 1px solid ")).isEmpty());
}

TEST_F(AppThemeTest, DarkFieldBorders) {
    const QString& sheet = AppTheme::dark().styleSheet();
    // Disabled: the divider at half opacity; focused: the focus colour.
    EXPECT_TRUE(sheet.contains(QStringLiteral("border: 1px solid #80232322;")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("border: 1.5px solid #ffc67a6a;")));
}

TEST_F(AppThemeTest, FieldIsDrawnWithTheDividerBorder) {
    applyAppTheme(AppTheme::light());
    QLineEdit field;
    field.resize(200, 44);
    field.show();
    const QImage image = field.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 0).rgba(), 0xFFEBEAE9u);
}

// The standard controls take the kit's look: no arrow buttons on scroll bars, the kit's glyphs on
// drop-downs, spin and date fields, check boxes and radio buttons, in the colours of each theme.
TEST_F(AppThemeTest, StandardControlsTakeTheKitsLook) {
    static const QRegularExpression glyph(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark()}) {
        applyAppTheme(*theme);
        QStringList glyphs;
        for (auto it = glyph.globalMatch(theme->styleSheet()); it.hasNext();) {
            glyphs << it.next().captured(1);
        }
        glyphs.removeDuplicates();
        EXPECT_GE(glyphs.size(), 4);
        for (const QString& path : glyphs) {
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }

        struct Bar : QScrollBar {
            using QScrollBar::initStyleOption;
        } bar;
        bar.setOrientation(Qt::Vertical);
        bar.setRange(0, 100);
        bar.resize(10, 200);
        bar.show();
        bar.ensurePolished();
        QStyleOptionSlider option;
        bar.initStyleOption(&option);
        for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
            EXPECT_TRUE(bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).isEmpty());
        }
        EXPECT_LE(bar.sizeHint().width(), 12);

        QCheckBox box(QStringLiteral("Actif"));
        box.show();
        EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box),
                  18 + 2);  // and its border
    }
}

TEST_F(AppThemeTest, SkeletonFollowsTheTheme) {
    applyAppTheme(AppTheme::dark());
    SkeletonConfig config = AppTheme::buildSkeletonizerConfigData();
    EXPECT_EQ(config.baseColor.rgba(), 0xFF212120u);
    EXPECT_EQ(config.highlightColor.rgba(), 0xFF2A2A29u);
    EXPECT_EQ(config.stops, (QList<double>{0.1, 0.3, 0.4}));
    EXPECT_EQ(config.sweepMs, 1500);
    applyAppTheme(AppTheme::light());
    config = AppTheme::buildSkeletonizerConfigData();
    EXPECT_EQ(config.baseColor.rgba(), 0xFFECEAE8u);
    EXPECT_EQ(config.highlightColor.rgba(), 0xFFF4F2F0u);
}

// The start holds the sheet back until its first frame: palette and font apply at once, and the
// release sets the sheet of the theme applied last, even one applied while it was held.
TEST_F(AppThemeTest, HeldStyleSheetIsSetOnReleaseForTheLastTheme) {
    holdAppStyleSheet();
    qApp->setStyleSheet(QString());
    applyAppTheme(AppTheme::light());
    applyAppTheme(AppTheme::dark());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF111110u);
    EXPECT_EQ(&themeOf(), &AppTheme::dark());

    releaseAppStyleSheet();
    EXPECT_EQ(qApp->styleSheet(), AppTheme::dark().styleSheet());
    releaseAppStyleSheet();  // a second release changes nothing
    applyAppTheme(AppTheme::light());
    EXPECT_EQ(qApp->styleSheet(), AppTheme::light().styleSheet());
}

// Counts the changes of style a widget is told of.
class StyleChangeCount : public QObject {
  public:
    explicit StyleChangeCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::StyleChange ? 1 : 0;
        return false;
    }
    int count = 0;
};

// A theme applied again keeps the application's style, which still leaves out the focus frames
// after a tap: a new style would have every widget polished anew and Qt parse the application's
// sheet again, at every frame of a change of theme.
TEST_F(AppThemeTest, AThemeAppliedAgainKeepsTheApplicationsStyle) {
    applyAppTheme(AppTheme::light());
    const QPointer<QStyle> style = QApplication::style();
    applyAppTheme(AppTheme::dark());
    applyAppTheme(AppTheme::light());
    EXPECT_EQ(QApplication::style(), style.data());
    // Nor is a widget polished again for the same theme.
    QWidget shown;
    shown.show();
    shown.ensurePolished();
    StyleChangeCount styleChanges(&shown);
    applyAppTheme(AppTheme::light());
    EXPECT_EQ(styleChanges.count, 0);
    applyAppTheme(AppTheme::dark());
    EXPECT_GE(styleChanges.count, 1);

    // Without the sheet, then with it again, the style under it is the same one.
    qApp->setStyleSheet(QString());
    applyAppTheme(AppTheme::light());
    applyAppTheme(AppTheme::light());
    QPushButton button(QStringLiteral("OK"));
    button.ensurePolished();
    QImage image(40, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionFocusRect option;
        option.initFrom(&button);
        option.rect = image.rect().adjusted(2, 2, -2, -2);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &button);
    }
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    EXPECT_EQ(image, blank);
}

TEST_F(AppThemeTest, SwitchAppliesTheModeToTheApplication) {
    ThemeSwitch themeSwitch(ThemeMode::dark);
    EXPECT_EQ(themeSwitch.brightness(), Brightness::dark);
    EXPECT_EQ(&themeOf(), &AppTheme::dark());
    EXPECT_EQ(colors().textPrimary.rgba(), 0xFFF4F2F0u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF111110u);
    EXPECT_EQ(qApp->styleSheet(), AppTheme::dark().styleSheet());

    QSignalSpy changed(&themeSwitch, &ThemeSwitch::themeChanged);
    themeSwitch.setMode(ThemeMode::light);
    themeSwitch.setMode(ThemeMode::light);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<Brightness>(), Brightness::light);
    finishTransition(themeSwitch);
    EXPECT_EQ(&themeOf(), &AppTheme::light());
    EXPECT_EQ(textStyles().bodyMedium.color.rgba(), 0xFF1A1918u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF1F1F0u);
}

// The change of mode blends the two themes over 200 ms: midway every token read through the
// getters is the channel-wise blend of the two palettes.
TEST_F(AppThemeTest, AChangeOfModeBlendsTheThemes) {
    ThemeSwitch themeSwitch(ThemeMode::light);
    themeSwitch.setMode(ThemeMode::dark);
    QVariantAnimation* transition = themeSwitch.transition();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->duration(), 200);
    EXPECT_EQ(colors().background, AppColors::light().background);  // it starts where it was

    transition->setCurrentTime(100);
    const AppColors midway = AppColors::light().lerp(AppColors::dark(), 0.5);
    EXPECT_EQ(colors().textPrimary, midway.textPrimary);
    EXPECT_EQ(colors().accent, midway.accent);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), midway.background);
    EXPECT_EQ(themeOf().brightness(), Brightness::dark);  // from halfway on

    // Changing again midway heads for the new mode from the one it was heading for.
    themeSwitch.setMode(ThemeMode::light);
    finishTransition(themeSwitch);
    EXPECT_EQ(&themeOf(), &AppTheme::light());
    EXPECT_EQ(themeSwitch.transition(), nullptr);
}

TEST_F(AppThemeTest, ASwitchGoneMidwayLeavesTheNewTheme) {
    {
        ThemeSwitch themeSwitch(ThemeMode::light);
        themeSwitch.setMode(ThemeMode::dark);
        themeSwitch.transition()->setCurrentTime(50);
    }
    EXPECT_EQ(&themeOf(), &AppTheme::dark());
}

TEST_F(AppThemeTest, SystemModeFollowsThePlatform) {
    ThemeSwitch themeSwitch(ThemeMode::light);
    themeSwitch.setSystemBrightness(Brightness::dark);
    EXPECT_EQ(themeSwitch.brightness(), Brightness::light);  // a forced mode wins
    themeSwitch.setMode(ThemeMode::system);
    EXPECT_EQ(themeSwitch.brightness(), Brightness::dark);
    finishTransition(themeSwitch);
    EXPECT_EQ(&themeOf(), &AppTheme::dark());
    themeSwitch.setSystemBrightness(Brightness::light);
    finishTransition(themeSwitch);
    EXPECT_EQ(&themeOf(), &AppTheme::light());
    EXPECT_EQ(&shadows(), &AppShadows::light());
}

}  // namespace
}  // namespace tavik
