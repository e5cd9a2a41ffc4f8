/*
 * Builds what Qt needs from a theme's colour, type and other token sets: a palette, a font and the
 * application's style sheet. The constructor makes the palette and the font at once, while
 * styleSheet() fills a template with the theme's colours on first use and keeps the text. The
 * light and dark themes live for the whole run and only point at the shared token sets; a blended
 * theme owns newly mixed ones. of() picks a fixed theme by brightness, and the skeleton colours
 * are read from the theme of a widget.
 */
#include "theme/app_theme.h"

#include <QHash>

#include "theme/app_button_rules.h"
#include "theme/app_field_rules.h"
#include "theme/app_metrics.h"
#include "theme/app_square_button_rules.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// The standard controls, written against the palette's token names: {token} is replaced by the
// token's colour. A frame drawn as a card says so with the dynamic property "variant" ("card"); a
// standard button, with its kind and size properties (app_button_rules.h); a field in error sets the property
// "error" to true (re-polish the widget after changing either). Qt rounds the 1.5 px focus border to 2 px;
// the focused padding is 1 px smaller to keep the text still. A button shows the keyboard focus as a 2 px
// ring along its own rounded border (never the style's square frame inside it), its padding and content
// height smaller by what the ring adds so that nothing moves or gets cut.
constexpr char16_t kStyleSheet[] =
    uR"(
QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {
    background: transparent;
    color: {textPrimary};
    border: 1px solid {divider};
    border-radius: )" TAVIK_SHEET_RADIUS(control) R"(;
    padding: 8px 12px;
    selection-background-color: {accentSoft};
    selection-color: {textPrimary};
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 1.5px solid {focusBorder};
    padding: 7px 11px;
}
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"],
QAbstractSpinBox[error="true"], QComboBox[error="true"] {
    border: 1px solid {error};
}
QLineEdit[error="true"]:focus, QTextEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus,
QAbstractSpinBox[error="true"]:focus, QComboBox[error="true"]:focus {
    border: 1.5px solid {error};
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,
QComboBox:disabled {
    border: 1px solid {dividerHalf};
    color: {textTertiary};
}
QFrame[frameShape="4"], QFrame[frameShape="5"] {
    border: none;
    background: {divider};
    min-height: 1px;
    max-height: 1px;
}
QFrame[frameShape="5"] {
    min-height: 0px;
    max-height: 16777215px;
    min-width: 1px;
    max-width: 1px;
}
QFrame[variant="card"] {
    background: {card};
    border: 1px solid {divider};
    border-radius: )" TAVIK_SHEET_RADIUS(tile) R"(;
}
QPushButton {
    min-height: 40px;
    padding: 0px 20px;
    border: none;
    border-radius: )" TAVIK_SHEET_RADIUS(control) R"(;
    font-family: "Inter";
    font-size: 13px;
    font-weight: 600;
    background: {primary};
    color: {onPrimary};
}
QPushButton:hover { background: {primaryHover}; }
QPushButton:pressed { background: {primaryPressed}; }
QPushButton:disabled { background: {disabledFill}; color: {disabledText}; }
QPushButton, QTabBar { outline: none; }
QPushButton:focus { border: 2px solid {primaryDark}; padding: 0px 18px; min-height: 36px; }
QTabBar::tab {
    background: transparent;
    color: {textSecondary};
    font-family: "Inter";
    font-size: 14px;
    font-weight: 600;
    padding: 10px 16px;
    border: none;
    border-bottom: 2px solid transparent;
}
QTabBar::tab:selected { color: {accent}; border-bottom: 2px solid {accent}; }
QTabBar::tab:focus { background: {primaryWash}; border-top-left-radius: )" TAVIK_SHEET_RADIUS(
        field) R"(; border-top-right-radius: )" TAVIK_SHEET_RADIUS(field) R"(; }
QTabWidget::pane { border: none; border-top: 1px solid {divider}; }
QToolTip {
    background: {popover};
    color: {textPrimary};
    border: 1px solid {divider};
    border-radius: )" TAVIK_SHEET_RADIUS(chip) R"(;
    padding: 6px 8px;
    font-size: 13px;
}
QMenu {
    background: {popover};
    color: {textPrimary};
    border: 1px solid {divider};
    border-radius: )" TAVIK_SHEET_RADIUS(card) R"(;
    padding: 4px;
    font-size: 14px;
}
QMenu::item { padding: 8px 16px; border-radius: )" TAVIK_SHEET_RADIUS(field) R"(; }
QMenu::item:selected { background: {accentSoft}; color: {accent}; }
QMenu::separator { height: 1px; background: {divider}; margin: 4px 8px; }
QComboBox { padding-right: 36px; }
QComboBox:focus { padding-right: 35px; }
QComboBox::drop-down, QDateTimeEdit::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 28px;
    border: none;
    background: transparent;
}
QComboBox::down-arrow, QDateTimeEdit::down-arrow {
    image: url(:/kit/chevron-down-{tone}.svg);
    width: 16px;
    height: 16px;
}
QComboBox::down-arrow:disabled, QDateTimeEdit::down-arrow:disabled { image: none; }
QComboBox QAbstractItemView {
    background: transparent;
    color: {textPrimary};
    border: none;
    padding: 4px;
    outline: none;
    selection-background-color: {accentSoft};
    selection-color: {accent};
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {
    subcontrol-origin: border;
    width: 24px;
    border: none;
    background: transparent;
}
QAbstractSpinBox::up-button { subcontrol-position: top right; margin-top: 4px; margin-right: 6px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; margin-bottom: 4px; margin-right: 6px; }
QAbstractSpinBox::up-arrow { image: url(:/kit/chevron-up-{tone}.svg); width: 14px; height: 14px; }
QAbstractSpinBox::down-arrow { image: url(:/kit/chevron-down-{tone}.svg); width: 14px; height: 14px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::up-arrow:off,
QAbstractSpinBox::down-arrow:disabled, QAbstractSpinBox::down-arrow:off { image: none; }
QCalendarWidget QWidget#qt_calendar_navigationbar { background: {popover}; }
QCalendarWidget QToolButton {
    color: {textPrimary};
    background: transparent;
    border: none;
    border-radius: )" TAVIK_SHEET_RADIUS(field) R"(;
    padding: 4px 8px;
    font-weight: 600;
}
QCalendarWidget QToolButton:hover { background: {accentSoft}; }
QCalendarWidget QAbstractItemView {
    background: {popover};
    color: {textPrimary};
    selection-background-color: transparent;
    selection-color: {onPrimary};
    outline: none;
}
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: {scrollHandle}; border-radius: 3px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: {scrollHandleHover}; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QCheckBox, QRadioButton { spacing: 8px; color: {textPrimary}; }
QCheckBox::indicator, QRadioButton::indicator {
    width: 18px;
    height: 18px;
    border: 1px solid {borderStrongest};
    background: {surface};
}
QCheckBox::indicator { border-radius: 5px; }
QRadioButton::indicator { border-radius: )" TAVIK_SHEET_RADIUS(chip) R"(; }
QCheckBox::indicator:checked, QCheckBox::indicator:indeterminate {
    background: {primary};
    border: 1px solid {primary};
    image: url(:/kit/check-{tone}.svg);
}
QRadioButton::indicator:checked {
    background: {primary};
    border: 1px solid {primary};
    image: url(:/kit/radio-dot-{tone}.svg);
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    background: {disabledFill};
    border: 1px solid {dividerHalf};
}
QListView::item { color: {textPrimary}; border-radius: )" TAVIK_SHEET_RADIUS(card) R"(; padding: 6px 8px; }
QListView::item:selected { background: {accentSoft}; color: {accent}; }
)";

// Fills the token table first, then copies the template while swapping each token for its value,
// then appends the sheets of the controls known by their own properties.
QString buildStyleSheet(const AppColors& c) {
    QHash<QString, QString> values;
// #name turns the member's name into the token, so {divider} gives c.divider, and a colour added
// to one of the macro lists can be used in the sheet without a line here. The light and dark
// arguments go unused, since c already holds one theme's values.
#define TAVIK_STYLE_ROLE_VALUE(name, light, dark) values.insert(QStringLiteral(#name), sheetColor(c.name));
    TAVIK_APP_COLOR_ROLES(TAVIK_STYLE_ROLE_VALUE)
#undef TAVIK_STYLE_ROLE_VALUE
#define TAVIK_STYLE_DERIVED_VALUE(name) values.insert(QStringLiteral(#name), sheetColor(c.name));
    TAVIK_APP_DERIVED_COLORS(TAVIK_STYLE_DERIVED_VALUE)
#undef TAVIK_STYLE_DERIVED_VALUE
#define TAVIK_STYLE_ALIAS_VALUE(alias, role) values.insert(QStringLiteral(#alias), sheetColor(c.alias));
    TAVIK_APP_COLOR_ALIASES(TAVIK_STYLE_ALIAS_VALUE)
#undef TAVIK_STYLE_ALIAS_VALUE
    values.insert(QStringLiteral("dividerHalf"), sheetColor(withOpacity(c.divider, 0.5)));
    // The kit's drawn glyphs (arrows, ticks) come in a light and a dark set.
    const bool darkTheme = c.background.lightness() < c.textPrimary.lightness();
    // This token completes a resource path instead of a colour: chevron-down-{tone}.svg becomes
    // chevron-down-dark.svg. It is judged from the colours themselves, so a blended palette
    // switches glyphs once its background is as light as its text or lighter.
    values.insert(QStringLiteral("tone"), darkTheme ? QStringLiteral("dark") : QStringLiteral("light"));
    values.insert(QStringLiteral("scrollHandle"), sheetColor(withOpacity(c.textPrimary, 0.22)));
    values.insert(QStringLiteral("scrollHandleHover"), sheetColor(withOpacity(c.textPrimary, 0.4)));
    values.insert(QStringLiteral("borderStrongest"), sheetColor(c.textTertiary));
    // Hover and press darken or lighten the fill with the text colour, as state layers do.
    values.insert(QStringLiteral("primaryHover"), sheetColor(lerpColor(c.primary, c.onPrimary, 0.08)));
    // The press goes further towards onPrimary than the hover, 0.12 against 0.08, so the two
    // states stay apart.
    values.insert(QStringLiteral("primaryPressed"), sheetColor(lerpColor(c.primary, c.onPrimary, 0.12)));
    values.insert(QStringLiteral("disabledFill"), sheetColor(withOpacity(c.textPrimary, 0.12)));
    values.insert(QStringLiteral("disabledText"), sheetColor(withOpacity(c.textPrimary, 0.38)));

    // Each "{name}" (letters, digits, underscores) is replaced by its value, read by hand: the
    // sheet is built at start, before the first frame, where a regular expression would load and
    // compile its engine for this alone.
    const QStringView sheet(kStyleSheet);
    // A brace that opens a rule block is followed by a space or a line break, so it yields an
    // empty name and is not taken for a token. The template has to keep that spacing.
    const auto isNameChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; };
    QString out;
    out.reserve(sheet.size() + sheet.size() / 4);
    // last is the first template character not yet copied to out; everything before it has been
    // written, replaced or not.
    qsizetype last = 0;
    for (qsizetype open = sheet.indexOf(u'{'); open >= 0; open = sheet.indexOf(u'{', open + 1)) {
        qsizetype end = open + 1;
        while (end < sheet.size() && isNameChar(sheet[end])) {
            ++end;
        }
        // Skips a brace with no name after it, a name cut off by the end, and a name not closed by
        // a brace. The end is tested before sheet[end] is read. Nothing is copied here: last stays
        // put, so the skipped text goes out with the next piece.
        if (end == open + 1 || end == sheet.size() || sheet[end] != u'}') {
            continue;
        }
        // For "color: {card};" open is 7 and end is 12: "color: " is copied, the name is the 4
        // characters from 8, and last becomes 13, the semicolon.
        out += sheet.mid(last, open - last);
        // An unknown name is a typo in the sheet above; the tests apply every sheet.
        const QString name = sheet.mid(open + 1, end - open - 1).toString();
        // An unknown name is written back with its braces, so it stays visible in the result.
        // Inserted values are not scanned for tokens, since the search runs over the template and
        // not over out.
        out += values.value(name, sheet.mid(open, end + 1 - open).toString());
        last = end + 1;
        open = end;
    }
    // Copies the text after the last token. The sheets appended next have to follow the general
    // rules: QPushButton:focus and QPushButton[kitSquare] weigh the same in a style sheet, so the
    // later rule wins, and placed earlier the square buttons would get the standard padding and
    // minimum height back on focus.
    out += sheet.mid(last);
    // The standard buttons' looks, each known by its kind and size properties (TavikButtonStyle).
    out += appButtonSheet(c);
    // The choice chips' looks, known by their shape property.
    out += appChipSheet(c);
    // The square icon buttons' looks, known by their tone property (KitSquareButton).
    out += appSquareButtonSheet(c);
    // The kit text fields' looks, known by their look property (KitTextField).
    out += appFieldSheet(c);
    return out;
}

QPalette buildPalette(const AppColors& c) {
    QPalette p;
    // Without a colour group, setColor() writes the active, inactive and disabled groups alike.
    const auto set = [&p](QPalette::ColorRole role, const QColor& color) { p.setColor(role, color); };
    set(QPalette::Window, c.background);
    set(QPalette::WindowText, c.textPrimary);
    set(QPalette::Base, c.surface);
    set(QPalette::AlternateBase, c.surfaceSunken);
    set(QPalette::ToolTipBase, c.popover);
    set(QPalette::ToolTipText, c.textPrimary);
    set(QPalette::PlaceholderText, c.textPlaceholder);
    set(QPalette::Text, c.textPrimary);
    set(QPalette::Button, c.surfaceRaised);
    set(QPalette::ButtonText, c.textPrimary);
    set(QPalette::BrightText, c.white);
    set(QPalette::Light, c.surfaceRaised);
    set(QPalette::Midlight, c.divider);
    set(QPalette::Mid, c.border);
    set(QPalette::Dark, c.borderStrong);
    set(QPalette::Shadow, c.shadow);
    set(QPalette::Highlight, c.primary);
    set(QPalette::HighlightedText, c.onPrimary);
    set(QPalette::Link, c.primary);
    set(QPalette::LinkVisited, c.primaryDark);
    // Has to come after the calls above, which would otherwise overwrite the disabled text
    // colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, c.textTertiary);
    }
    return p;
}

}  // namespace

namespace {

// A token set that lives for the whole run, held without being owned.
template <class T>
std::shared_ptr<const T> constant(const T& tokens) {
    // The empty deleter keeps the last shared_ptr from deleting a static object. The argument must
    // outlive every copy of the pointer; a temporary would bind to const T& and leave it dangling.
    return std::shared_ptr<const T>(&tokens, [](const T*) {});
}

}  // namespace

// The palette and the font are built from the members, because the parameters have been moved from
// by then. Members are initialised in the order the class declares them, so colors_ and
// textStyles_ must be declared before palette_ and font_. Neither of these two pointers may be
// null, as both are followed here.
AppTheme::AppTheme(Brightness brightness, std::shared_ptr<const AppColors> colors,
                   std::shared_ptr<const AppFeatureColors> featureColors,
                   std::shared_ptr<const AppTextStyles> textStyles, std::shared_ptr<const AppShadows> shadows,
                   std::shared_ptr<const AppGradients> gradients, std::shared_ptr<const AppGlass> glass)
    : brightness_(brightness),
      colors_(std::move(colors)),
      featureColors_(std::move(featureColors)),
      textStyles_(std::move(textStyles)),
      shadows_(std::move(shadows)),
      gradients_(std::move(gradients)),
      glass_(std::move(glass)),
      palette_(buildPalette(*colors_)),
      font_(textStyles_->bodyMedium.font()) {}

// Writes the sheet on the first call and reuses it afterwards. A rewrite replaces the kept string,
// so a reference from an earlier call then shows the new text.
const QString& AppTheme::styleSheet() const {
    // Written again once a button's rules were added to the sheet after it was written.
    if (!styleSheet_ || styleSheetButtonRules_ != appButtonRulesAdded()) {
        styleSheet_ = buildStyleSheet(*colors_);
        styleSheetButtonRules_ = appButtonRulesAdded();
    }
    return *styleSheet_;
}

const AppTheme& AppTheme::light() {
    // The token sets are obtained before the theme is constructed, and constant() relies on them
    // lasting as long as it does. Both themes share one set of gradients.
    static const AppTheme theme(Brightness::light, constant(AppColors::light()),
                                constant(AppFeatureColors::light()), constant(AppTextStyles::light()),
                                constant(AppShadows::light()), constant(AppGradients::instance()),
                                constant(AppGlass::light()));
    return theme;
}

const AppTheme& AppTheme::dark() {
    static const AppTheme theme(Brightness::dark, constant(AppColors::dark()),
                                constant(AppFeatureColors::dark()), constant(AppTextStyles::dark()),
                                constant(AppShadows::dark()), constant(AppGradients::instance()),
                                constant(AppGlass::dark()));
    return theme;
}

// t runs from 0 for from to 1 for to. The result owns its mixed sets and does not depend on either
// theme afterwards. The constructor makes a new palette and font for it, but its sheet is written
// only when styleSheet() is asked for.
AppTheme AppTheme::blend(const AppTheme& from, const AppTheme& to, double t) {
    // Brightness has no middle value: it changes over at t = 0.5, as font families and gradients
    // of unequal length do.
    return AppTheme(
        t < 0.5 ? from.brightness_ : to.brightness_,
        std::make_shared<const AppColors>(from.colors_->lerp(*to.colors_, t)),
        std::make_shared<const AppFeatureColors>(from.featureColors_->lerp(*to.featureColors_, t)),
        std::make_shared<const AppTextStyles>(from.textStyles_->lerp(*to.textStyles_, t)),
        std::make_shared<const AppShadows>(from.shadows_->lerp(*to.shadows_, t)),
        std::make_shared<const AppGradients>(from.gradients_->lerp(*to.gradients_, t)),
        std::make_shared<const AppGlass>(from.glass_->lerp(*to.glass_, t)));
}

const AppTheme& AppTheme::of(Brightness brightness) {
    // A value other than dark gets the light theme.
    return brightness == Brightness::dark ? dark() : light();
}

SkeletonConfig AppTheme::skeletonConfig() const {
    // Fields not set here keep the defaults of SkeletonConfig. The colours come from this theme's
    // own set, so a blended theme gives blended ones.
    SkeletonConfig config;
    config.baseColor = colors_->skeletonBase;
    config.highlightColor = colors_->skeletonHighlight;
    return config;
}

// The theme is looked up at each call, so a config taken before a theme change keeps the old
// colours until it is asked for again.
SkeletonConfig AppTheme::buildSkeletonizerConfigData(const QWidget* context) {
    return themeOf(context).skeletonConfig();
}

}  // namespace tavik
