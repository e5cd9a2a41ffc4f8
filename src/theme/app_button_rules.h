#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>

#include <optional>

#include "theme/app_metrics.h"

namespace tavik {

struct AppColors;

// The three kinds of standard button, each with its own colours from the theme.
enum class ButtonKind {
    filled,    // primary fill, white content
    outlined,  // no fill, a thin outline
    text,      // no fill, no outline
};

// Where a button's caption sits: centred (an action), or at its leading edge (a row or tile of a list,
// whose label reads as the first words of a line).
enum class ButtonAlign {
    center,
    leading,
};

// What a standard button's rules are written from: its size and shape, its label's face, and the
// colours that replace its kind's own (none keeps them).
struct AppButtonLook {
    int minimumHeight = 40;
    QMargins padding{space::s20, 0, space::s20, 0};
    int radius = radius::control;
    QString family;
    int fontSize = 13;
    int fontWeight = 600;
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};
    std::optional<QColor> border{};
    ButtonAlign align = ButtonAlign::center;

    bool operator==(const AppButtonLook&) const = default;
};

// The colours a button of `kind` in `look` shows at rest: the look's own, else its kind's.
struct AppButtonColors {
    QColor fill;
    QColor text;
    QColor outline;
};
AppButtonColors appButtonColors(ButtonKind kind, const AppButtonLook& look, const AppColors& c);

// Whether a button of `kind` looks the same in `a` and in `b` in palette `c`: the same size, shape
// and face, and the same colours however they are given (a look that names its kind's own colour
// is that kind's look).
bool sameButtonLook(ButtonKind kind, const AppButtonLook& a, const AppButtonLook& b, const AppColors& c);

// The rules of a button of `kind` with `look` (normal, focus, hover, pressed and disabled states),
// each under `selector`.
QString appButtonRules(const QString& selector, ButtonKind kind, const AppButtonLook& look,
                       const AppColors& c);

// The dynamic properties by which the application's sheet knows a standard button: its kind
// ("filled", "outlined", "text") and its size ("standard", "small", "large", "sheetCancel",
// "cancel", "sheetConfirm", "danger", "sheetDanger", "link", "segment", "quietSegment", "row",
// "plainRow", "smallWarning", "code").
inline constexpr char kButtonKindProperty[] = "kitButton";
inline constexpr char kButtonSizeProperty[] = "kitButtonSize";
QString buttonKindName(ButtonKind kind);
// Said true by the chosen one of a few buttons (a segment, a tab, a filter): an outlined or text
// button then shows the soft primary fill with a primary outline and label. A checkable KitButton
// says it whenever it is checked.
inline constexpr char kButtonSelectedProperty[] = "kitSelected";
// Said true by a filled button disabled while its action runs, a progress ring over it: it keeps its
// fill rather than the disabled grey, which would read as an action refused.
inline constexpr char kButtonBusyProperty[] = "kitBusy";

// The sizes of a standard button, and the tones that replace its kind's colours.
enum class ButtonSize {
    standard,  // 13/600, height 40
    small,     // 12/500, height 30
    large,     // 16/800, height 50
    footer,    // a sheet footer's: the standard face, full width, height 48
    link,      // a text link inside a page: 13/600, height 36, 2 side padding
    segment,   // a segment of a bar, a tab, a filter among a few: 13/600, height 34, 14 side padding
    row,       // a row or tile of a list: 14/600, height 48, 16 side padding, label at the leading edge
    code,      // a short code that picks what it names (a table's number on a card): 15/900, height 34
};
enum class ButtonTone {
    kind,     // the kind's own colours
    quiet,    // secondary text and the border colour: a sheet footer's cancel
    confirm,  // the primary fill and white text: a sheet footer's confirm
    danger,   // the error fill and white text: an action that destroys or takes away
    plain,    // the primary text on the surface, in the border colour: a row that reads as content
    warning,  // the warning fill and white text: an action on something overdue (a reminder to send)
};

// The kinds of button a size's rules are written for, one bit each.
constexpr unsigned buttonKindBit(ButtonKind kind) {
    return 1u << unsigned(kind);
}
inline constexpr unsigned kEveryButtonKind =
    buttonKindBit(ButtonKind::filled) | buttonKindBit(ButtonKind::outlined) | buttonKindBit(ButtonKind::text);

// A size and tone of standard button the application's sheet holds rules for; its colours other
// than the kind's are palette roles (none keeps the kind's). `name` is the value of the size
// property the sheet matches. `kinds` are the kinds the sheet writes its rules for from the start:
// those the application's buttons of this size are made in (every push button polished is matched
// against every rule of the sheet, so that a rule no button uses costs every button); another kind
// is added to the sheet when a button first takes it (requireAppButtonRules).
struct AppButtonSize {
    ButtonSize size;
    ButtonTone tone;
    QString name;
    double fontSize;
    int fontWeight;
    double letterSpacing;
    int minimumHeight;
    QMargins padding;
    int radius;
    bool fullWidth;
    QColor AppColors::*background = nullptr;
    QColor AppColors::*foreground = nullptr;
    QColor AppColors::*border = nullptr;
    ButtonAlign align = ButtonAlign::center;
    unsigned kinds = kEveryButtonKind;

    // The look in palette `c`.
    AppButtonLook look(const AppColors& c) const;
};

// The sizes: standard (13/600, height 40, 20 side padding, radius 14), small (12/500, 30, 12, 12),
// large (16/800, 50, 24, 16), and the sheet footers' full-width buttons of height 48: cancel (made
// for an outlined button: secondary text, border colour) and confirm (primary fill, white text);
// cancel, that quiet look at the standard size; and the danger looks for a filled button (error fill, white
// label): danger, of the standard size, and sheetDanger, of the sheet footers'; and link, the one
// look of a text link inside a page (a "Tout voir", "Effacer les filtres", "Se déconnecter");
// segment (13/600, height 34, 14 side padding, radius 10), of the kinds' own colours or quiet, for
// the buttons of a bar of which one is selected; and row (14/600, height 48, 16 side padding,
// radius 12, full width, its label at the leading edge), of the kinds' own colours or plain; and
// smallWarning (the standard face, height 35, 14 side padding, radius 12) in the warning fill, for a
// filled button; and code (15/900, height 34,
// 10 side padding, radius 8), of the kinds' own colours.
const QList<AppButtonSize>& appButtonSizes();
// The entry of `size` in `tone`; the standard one for a pair the sheet does not hold.
const AppButtonSize& appButtonSize(ButtonSize size, ButtonTone tone = ButtonTone::kind);

// The rules of every size in each kind the sheet holds for it (its `kinds` and those added since),
// keyed by the two properties, for the application's sheet.
QString appButtonSheet(const AppColors& c);
// Whether the application's sheet, written now, holds the rules of `size` in `kind`.
bool appButtonSheetHolds(const AppButtonSize& size, ButtonKind kind);
// Makes every sheet written from now on hold the rules of `size` in `kind`; false when they did
// already.
bool addAppButtonRules(const AppButtonSize& size, ButtonKind kind);
// How many sizes and kinds were added: a sheet written before the last addition lacks its rules.
int appButtonRulesAdded();

// The dynamic property by which the application's sheet knows a choice chip, a checkable button
// of a picker or a filter ("pill", rounded at its ends, "compact", a pill of a dense bar, or
// "square"); the chosen one also says
// "selected" true: the primary fill with on-primary text, a neutral fill and border otherwise.
inline constexpr char kChipShapeProperty[] = "kitChip";
QString appChipSheet(const AppColors& c);

}  // namespace tavik
