#include "theme/app_button_rules.h"
#include "theme/keyboard_focus.h"

#include <QHash>

#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"

namespace tavik {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

QString buttonKindName(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::filled:
            return u"filled"_s;
        case ButtonKind::outlined:
            return u"outlined"_s;
        case ButtonKind::text:
            break;
    }
    return u"text"_s;
}

AppButtonColors appButtonColors(ButtonKind kind, const AppButtonLook& look, const AppColors& c) {
    switch (kind) {
        case ButtonKind::filled:
            return {look.background.value_or(c.primary), look.foreground.value_or(c.white), Qt::transparent};
        case ButtonKind::outlined:
            return {look.background.value_or(Qt::transparent), look.foreground.value_or(c.primary),
                    look.border.value_or(c.outlineButtonBorder)};
        case ButtonKind::text:
            break;
    }
    return {look.background.value_or(Qt::transparent), look.foreground.value_or(c.primary), Qt::transparent};
}

bool sameButtonLook(ButtonKind kind, const AppButtonLook& a, const AppButtonLook& b, const AppColors& c) {
    const AppButtonColors x = appButtonColors(kind, a, c);
    const AppButtonColors y = appButtonColors(kind, b, c);
    // Colours as the sheet writes them, 8 bits a channel: two spellings of one colour are one.
    const auto same = [](const QColor& p, const QColor& q) { return p.rgba() == q.rgba(); };
    return a.minimumHeight == b.minimumHeight && a.padding == b.padding && a.radius == b.radius &&
           a.family == b.family && a.fontSize == b.fontSize && a.fontWeight == b.fontWeight &&
           a.align == b.align && same(x.fill, y.fill) && same(x.text, y.text) && same(x.outline, y.outline);
}

namespace {

// The fills of an outlined or text button under the pointer and pressed, whatever its look.
QColor unfilledHover(const AppColors& c) {
    return c.primaryWash;
}
QColor unfilledPressed(const AppColors& c) {
    return c.primaryContainer;
}

// Where an outlined or text button's fills under the pointer and pressed come from: its own rules,
// or the application's sheet's rules of its kind (the same for every look).
enum class ButtonStateFills {
    own,
    kinds,
};

QString buttonRules(const QString& selector, ButtonKind kind, const AppButtonLook& look, const AppColors& c,
                    ButtonStateFills stateFills) {
    const QColor disabledFill = withOpacity(c.textPrimary, 0.12);
    const QColor disabledText = withOpacity(c.textPrimary, 0.38);
    const AppButtonColors colours = appButtonColors(kind, look, c);
    const QColor fill = colours.fill;
    const QColor text = colours.text;
    const QColor outline = colours.outline;
    QColor hover = unfilledHover(c);
    QColor pressed = unfilledPressed(c);
    if (kind == ButtonKind::filled) {
        // Hover and press lighten or darken the fill with its content colour, as state layers do.
        hover = lerpColor(fill, text, 0.08);
        pressed = lerpColor(fill, text, 0.14);
    }
    const QMargins& padding = look.padding;
    const int borderWidth = kind == ButtonKind::outlined ? 1 : 0;
    QString sheet =
        u"%1 { min-height: %2px; padding: %3px %4px %5px %6px; "
        "border: %7px solid %8; border-radius: %9px; background: %10; color: %11; "
        "font-family: \"%12\"; font-size: %13px; font-weight: %14;%15 }\n"_s
            .arg(selector)
            // The style sheet's minimum height is that of the content box.
            .arg(look.minimumHeight - 2 * borderWidth - padding.top() - padding.bottom())
            .arg(padding.top())
            .arg(padding.right() - borderWidth)
            .arg(padding.bottom())
            .arg(padding.left() - borderWidth)
            .arg(borderWidth)
            .arg(sheetColor(outline))
            .arg(look.radius)
            .arg(sheetColor(fill), sheetColor(text), look.family)
            .arg(look.fontSize)
            .arg(look.fontWeight)
            .arg(look.align == ButtonAlign::leading ? u" text-align: left;"_s : QString());
    // The keyboard focus: a 2 px ring along the rounded border, in place of the style's square
    // frame inside the button (which the application's sheet turns off for every push button:
    // "outline: none"); the padding and content height give up what the ring adds, so the
    // label neither moves nor gets cut.
    constexpr int kRing = 2;
    const int extra = kRing - borderWidth;
    const QColor ring = kind == ButtonKind::filled ? lerpColor(fill, QColor(Qt::black), 0.35) : c.focusBorder;
    // Keyed on the keyboard's focus (keyboard_focus.h): a button clicked keeps no ring.
    sheet +=
        u"%1[%2=\"true\"]:focus { border: %3px solid %4; min-height: %5px; padding: %6px %7px %8px %9px; }\n"_s
            .arg(selector, QLatin1String(kKeyboardFocusProperty))
            .arg(kRing)
            .arg(sheetColor(ring))
            .arg(std::max(0, look.minimumHeight - 2 * kRing - padding.top() - padding.bottom()))
            .arg(padding.top())
            .arg(std::max(0, padding.right() - borderWidth - extra))
            .arg(padding.bottom())
            .arg(std::max(0, padding.left() - borderWidth - extra));
    if (kind == ButtonKind::filled || stateFills == ButtonStateFills::own) {
        sheet += u"%1:hover { background: %2; }\n"_s.arg(selector, sheetColor(hover));
        sheet += u"%1:pressed { background: %2; }\n"_s.arg(selector, sheetColor(pressed));
    }
    if (kind != ButtonKind::filled) {
        // The chosen one of a few: after hover and press, so that it keeps its fill under the
        // pointer; a filled button stands out already and has no chosen look.
        const int selectedBorder = kind == ButtonKind::outlined ? 1 : 0;
        sheet += u"%1[%2=\"true\"] { background: %3; border: %4px solid %5; color: %5; }\n"_s
                     .arg(selector, QLatin1String(kButtonSelectedProperty), sheetColor(c.accentSoft))
                     .arg(selectedBorder)
                     .arg(sheetColor(c.primary));
    }
    if (kind == ButtonKind::filled) {
        sheet += u"%1:disabled { background: %2; color: %3; }\n"_s.arg(selector, sheetColor(disabledFill),
                                                                       sheetColor(disabledText));
        sheet += u"%1[%2=\"true\"]:disabled { background: %3; color: %4; }\n"_s.arg(
            selector, QLatin1String(kButtonBusyProperty), sheetColor(fill), sheetColor(text));
    } else {
        sheet += u"%1:disabled { background: transparent; color: %2; }\n"_s.arg(selector,
                                                                                sheetColor(disabledText));
    }
    return sheet;
}

}  // namespace

QString appButtonRules(const QString& selector, ButtonKind kind, const AppButtonLook& look,
                       const AppColors& c) {
    return buttonRules(selector, kind, look, c, ButtonStateFills::own);
}

AppButtonLook AppButtonSize::look(const AppColors& c) const {
    const auto role = [&c](QColor AppColors::*member) {
        return member ? std::optional<QColor>(c.*member) : std::nullopt;
    };
    return {
        .minimumHeight = minimumHeight,
        .padding = padding,
        .radius = radius,
        .family = QString(kAppFontFamily),
        .fontSize = int(std::lround(fontSize)),
        .fontWeight = fontWeight,
        .background = role(background),
        .foreground = role(foreground),
        .border = role(border),
        .align = align,
    };
}

const QList<AppButtonSize>& appButtonSizes() {
    static const QList<AppButtonSize> sizes = [] {
        const AppButtonSize standard{
            ButtonSize::standard,           ButtonTone::kind, u"standard"_s, 13, 600, 0.2, 40,
            {space::s20, 0, space::s20, 0}, radius::control,  false};
        // The sheet footers' buttons: the standard one, full width and taller.
        AppButtonSize footer = standard;
        footer.size = ButtonSize::footer;
        footer.minimumHeight = 48;
        footer.fullWidth = true;
        // `base` in `tone` under `name`, in the colours of the palette roles given.
        const auto toned = [](AppButtonSize base, ButtonTone tone, const QString& name,
                              QColor AppColors::*background, QColor AppColors::*foreground,
                              QColor AppColors::*border = nullptr) {
            base.tone = tone;
            base.name = name;
            base.background = background;
            base.foreground = foreground;
            base.border = border;
            return base;
        };
        const AppButtonSize sheetCancel = toned(footer, ButtonTone::quiet, u"sheetCancel"_s, nullptr,
                                                &AppColors::textSecondary, &AppColors::border);
        // The same quiet look at the standard size: "Annuler" in a row beside a standard action.
        const AppButtonSize cancel = toned(standard, ButtonTone::quiet, u"cancel"_s, nullptr,
                                           &AppColors::textSecondary, &AppColors::border);
        const AppButtonSize sheetConfirm =
            toned(footer, ButtonTone::confirm, u"sheetConfirm"_s, &AppColors::primary, &AppColors::white);
        // A filled button whose action destroys or takes away (delete, deactivate, leave): the
        // standard one, and the sheet footer's, in the error colour, as the confirm dialog's destructive
        // answer.
        const AppButtonSize danger =
            toned(standard, ButtonTone::danger, u"danger"_s, &AppColors::error, &AppColors::white);
        const AppButtonSize sheetDanger =
            toned(footer, ButtonTone::danger, u"sheetDanger"_s, &AppColors::error, &AppColors::white);
        // A text link inside a page: the standard face, short enough to sit in a card's row, and
        // only the room of the keyboard's focus ring at its sides, so that its words line up with
        // the text above it and the ring moves nothing; its colour is its kind's (the primary) or
        // the role its page names.
        AppButtonSize link = standard;
        link.size = ButtonSize::link;
        link.name = u"link"_s;
        link.minimumHeight = 36;
        link.padding = {space::s2, 0, space::s2, 0};
        link.radius = radius::field;
        // The buttons of a bar of which one is selected (segments, tabs, a few filters): the
        // height of a filter chip; quiet, they stay in the background until one is chosen.
        AppButtonSize segment = standard;
        segment.size = ButtonSize::segment;
        segment.name = u"segment"_s;
        segment.minimumHeight = pillHeight::control;
        segment.padding = {space::s14, 0, space::s14, 0};
        segment.radius = radius::chip;
        const AppButtonSize quietSegment = toned(segment, ButtonTone::quiet, u"quietSegment"_s, nullptr,
                                                 &AppColors::textSecondary, &AppColors::border);
        // A row or tile of a list that opens or picks what it names: its label where a line's
        // words start, the width of its list.
        AppButtonSize row = standard;
        row.size = ButtonSize::row;
        row.name = u"row"_s;
        row.fontSize = 14;
        row.minimumHeight = space::s48;
        row.padding = {space::s16, 0, space::s16, 0};
        row.radius = radius::card;
        row.fullWidth = true;
        row.align = ButtonAlign::leading;
        // A short code that picks what it names (a table's number heading a kitchen card): the
        // face of a card's title, as tall as a segment beside it.
        AppButtonSize code = segment;
        code.size = ButtonSize::code;
        code.name = u"code"_s;
        code.fontSize = 15;
        code.fontWeight = 900;
        code.padding = {space::s10, 0, space::s10, 0};
        code.radius = radius::field;
        const AppButtonSize plainRow = toned(row, ButtonTone::plain, u"plainRow"_s, &AppColors::surface,
                                             &AppColors::textPrimary, &AppColors::border);
        const AppButtonSize small{ButtonSize::small,
                                  ButtonTone::kind,
                                  u"small"_s,
                                  12,
                                  500,
                                  0.0,
                                  30,
                                  {space::s12, 0, space::s12, 0},
                                  radius::card,
                                  false};
        // A compact filled button on something overdue (a reminder to send), in the warning colour:
        // the standard face, lower and less rounded, to sit in a table's row.
        AppButtonSize compact = standard;
        compact.size = ButtonSize::small;
        compact.minimumHeight = 35;
        compact.padding = {space::s14, 0, space::s14, 0};
        compact.radius = radius::card;
        const AppButtonSize smallWarning =
            toned(compact, ButtonTone::warning, u"smallWarning"_s, &AppColors::warning, &AppColors::white);
        const AppButtonSize large{ButtonSize::large,
                                  ButtonTone::kind,
                                  u"large"_s,
                                  16,
                                  800,
                                  0.5,
                                  50,
                                  {space::s24, 0, space::s24, 0},
                                  radius::tile,
                                  false};
        // `base` with the rules of `kinds` only, those its buttons are made in.
        const auto madeAs = [](AppButtonSize base, unsigned kinds) {
            base.kinds = kinds;
            return base;
        };
        constexpr unsigned filled = buttonKindBit(ButtonKind::filled);
        constexpr unsigned outlined = buttonKindBit(ButtonKind::outlined);
        constexpr unsigned text = buttonKindBit(ButtonKind::text);
        return QList<AppButtonSize>{
            standard,
            small,
            madeAs(large, filled | outlined),
            // A cancel is outlined, or a text button where its sheet asks for one.
            madeAs(sheetCancel, outlined | text),
            madeAs(cancel, outlined | text),
            // The filled tones stand out by their fill.
            madeAs(sheetConfirm, filled),
            madeAs(danger, filled),
            madeAs(sheetDanger, filled),
            madeAs(link, text),
            madeAs(segment, outlined | text),
            madeAs(quietSegment, outlined | text),
            madeAs(row, text),
            madeAs(plainRow, outlined),
            madeAs(smallWarning, filled),
            madeAs(code, outlined),
        };
    }();
    return sizes;
}

const AppButtonSize& appButtonSize(ButtonSize size, ButtonTone tone) {
    const QList<AppButtonSize>& sizes = appButtonSizes();
    const auto found = std::find_if(sizes.begin(), sizes.end(),
                                    [&](const AppButtonSize& s) { return s.size == size && s.tone == tone; });
    return found == sizes.end() ? sizes.front() : *found;
}

namespace {

// The sizes and kinds added to the sheet since the start, by size name: a kind bit each.
QHash<QString, unsigned>& addedButtonKinds() {
    static QHash<QString, unsigned> added;
    return added;
}

int gButtonRulesAdded = 0;

}  // namespace

bool appButtonSheetHolds(const AppButtonSize& size, ButtonKind kind) {
    const unsigned bit = buttonKindBit(kind);
    return (size.kinds & bit) != 0 || (addedButtonKinds().value(size.name) & bit) != 0;
}

bool addAppButtonRules(const AppButtonSize& size, ButtonKind kind) {
    if (appButtonSheetHolds(size, kind)) {
        return false;
    }
    addedButtonKinds()[size.name] |= buttonKindBit(kind);
    ++gButtonRulesAdded;
    return true;
}

int appButtonRulesAdded() {
    return gButtonRulesAdded;
}

QString appButtonSheet(const AppColors& c) {
    QString sheet;
    for (const AppButtonSize& size : appButtonSizes()) {
        const AppButtonLook look = size.look(c);
        for (const ButtonKind kind : {ButtonKind::filled, ButtonKind::outlined, ButtonKind::text}) {
            if (!appButtonSheetHolds(size, kind)) {
                continue;
            }
            // The size first: the style matches every push button against each of these rules
            // as it is polished, and a size leaves one rule in fifteen where a kind leaves one in
            // three, so that most rules are ruled out by one look-up.
            const QString selector = u"QPushButton[%1=\"%2\"][%3=\"%4\"]"_s.arg(
                QLatin1String(kButtonSizeProperty), size.name, QLatin1String(kButtonKindProperty),
                buttonKindName(kind));
            sheet += buttonRules(selector, kind, look, c, ButtonStateFills::kinds);
        }
    }
    // An outlined or text button's fills under the pointer and pressed, one rule for every size:
    // as heavy as each size's rule, and after them, so that they win over its fill at rest, while
    // the chosen and the disabled looks, heavier, win over them.
    for (const ButtonKind kind : {ButtonKind::outlined, ButtonKind::text}) {
        const QString selector =
            u"QPushButton[%1=\"%2\"]"_s.arg(QLatin1String(kButtonKindProperty), buttonKindName(kind));
        sheet += u"%1:hover { background: %2; }\n"_s.arg(selector, sheetColor(unfilledHover(c)));
        sheet += u"%1:pressed { background: %2; }\n"_s.arg(selector, sheetColor(unfilledPressed(c)));
    }
    return sheet;
}

// The pills' heights inside their one-pixel border: 44 and 32, twice their radii.
#define TAVIK_CHIP_CONTENT_HEIGHT 42
#define TAVIK_COMPACT_CHIP_CONTENT_HEIGHT 30
// A square chip's side inside its border: 48.
#define TAVIK_SQUARE_CHIP_CONTENT_HEIGHT 46
static_assert(TAVIK_CHIP_CONTENT_HEIGHT + 2 == 2 * radius::pill);
static_assert(TAVIK_COMPACT_CHIP_CONTENT_HEIGHT + 2 == 2 * radius::tile);

QString appChipSheet(const AppColors& c) {
    // After the plain buttons' rules, which the chips' override at the same weight.
    return u"QPushButton[%1=\"pill\"], QPushButton[%1=\"square\"], QPushButton[%1=\"compact\"] "
           "{ background: %2; border: 1px solid %3; color: %4; }\n"
           // A pill as high as its radius rounds it: a radius over half the height is dropped and
           // the pill drawn square.
           "QPushButton[%1=\"pill\"] { border-radius: " TAVIK_SHEET_RADIUS(pill) "; padding: 0px 16px; "
           "min-height: " TAVIK_SHEET_PX(TAVIK_CHIP_CONTENT_HEIGHT) "; }\n"
           "QPushButton[%1=\"square\"] { border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 0px; "
           "min-height: " TAVIK_SHEET_PX(TAVIK_SQUARE_CHIP_CONTENT_HEIGHT) "; }\n"
           "QPushButton[%1=\"compact\"] { border-radius: " TAVIK_SHEET_RADIUS(tile) "; padding: 0px 14px; "
           "min-height: " TAVIK_SHEET_PX(TAVIK_COMPACT_CHIP_CONTENT_HEIGHT) "; }\n"
           "QPushButton[%1=\"pill\"][selected=\"true\"], QPushButton[%1=\"square\"][selected=\"true\"], "
           "QPushButton[%1=\"compact\"][selected=\"true\"] { background: %5; border: 1px solid %5; color: %6; }\n"
           "QPushButton[%1=\"pill\"]:disabled, QPushButton[%1=\"square\"]:disabled, "
           "QPushButton[%1=\"compact\"]:disabled { color: %7; }\n"_s.arg(
               QLatin1String(kChipShapeProperty), sheetColor(c.neutralFill), sheetColor(c.border),
               sheetColor(c.textPrimary), sheetColor(c.primary), sheetColor(c.onPrimary),
               sheetColor(c.textTertiary));
}

}  // namespace tavik
