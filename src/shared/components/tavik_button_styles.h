#pragma once

#include <QColor>
#include <QMargins>

#include <optional>

#include "theme/app_button_rules.h"
#include "theme/app_text_styles.h"

class QPushButton;
class QWidget;

namespace tavik {

struct AppColors;

// The look given to a standard push button: its label's type, its size and shape, and the colours
// that replace the kind's own (none keeps them). The sizes set no colour, so a button keeps the
// colours of its kind.
struct TavikButtonStyle {
    AppTextStyle label{};  // its colour is not used: the kind (or `foreground`) decides
    int minimumHeight = 40;
    QMargins padding{20, 0, 20, 0};
    int radius = 14;
    bool fullWidth = false;
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};
    std::optional<QColor> border{};
    ButtonAlign align = ButtonAlign::center;

    // Gives the button its look, its font and size policy, and the pointing-hand cursor. A look of
    // the application's sheet (a size of TavikButtonStyles, the kind's colours) is only named by the
    // button's kind and size properties; any other look's rules are set as the button's own sheet.
    void applyTo(QPushButton* button, ButtonKind kind) const;
    // All of the above but the style sheet, for a button whose rules an ancestor's sheet holds
    // (many buttons of a page share one sheet rather than each parsing and matching its own).
    void applyBesideSheet(QPushButton* button) const;
    // The style sheet alone.
    QString styleSheet(ButtonKind kind, const QWidget* context = nullptr) const;
    // What the rules are written from.
    AppButtonLook look() const;

  private:
    // The cursor, minimum height and size policy.
    void applyMetrics(QPushButton* button) const;
};

// The application's button styles. Callers may adjust a style (a text colour) before applying it.
struct TavikButtonStyles {
    static TavikButtonStyle standard();  // 13/600, height 40, 20 side padding, radius 14
    static TavikButtonStyle small();     // 12/500, height 30, 12 side padding, radius 12
    static TavikButtonStyle large();     // 16/800, height 50, 24 side padding, radius 16
    // Sheet footers: full width, height 48, radius 14. Cancel is made for an outlined button (secondary
    // text, border colour); confirm for a filled one (`background` or the primary colour, white text).
    static TavikButtonStyle sheetCancel(const QWidget* context);
    // The same quiet look at the standard size, for "Annuler" in a row beside a standard action:
    // a cancel reads as one thing wherever it stands.
    static TavikButtonStyle cancel(const QWidget* context);
    static TavikButtonStyle sheetConfirm(const QWidget* context,
                                         std::optional<QColor> background = std::nullopt);
    // A filled button whose action destroys or takes away: the standard size, or the sheet
    // footer's, in the error colour.
    static TavikButtonStyle danger(const QWidget* context);
    static TavikButtonStyle sheetDanger(const QWidget* context);
    // A text link inside a page, for a button of the text kind: one size and face wherever it
    // stands; `role` names its colour when it is not the primary (the danger of a logout, the
    // secondary text of a quiet "Effacer").
    static TavikButtonStyle link(const QWidget* context, QColor AppColors::*role = nullptr);
    // A segment of a bar, a tab, or a filter among a few, of which one says it is selected
    // (KitButton::setSelected, or checked): quiet (secondary text, the border colour) or, with
    // ButtonTone::kind, its kind's own colours.
    static TavikButtonStyle segment(const QWidget* context, ButtonTone tone = ButtonTone::quiet);
    // A row or tile of a list, its label at the leading edge, the width of its list: plain (the
    // primary text on the surface, the border colour) or, with ButtonTone::kind, its kind's colours.
    static TavikButtonStyle row(const QWidget* context, ButtonTone tone = ButtonTone::plain);
    // A compact filled button on something overdue (a reminder to send): the warning fill, 35 high.
    static TavikButtonStyle smallWarning(const QWidget* context);
    // A short code that picks what it names (a table's number heading a kitchen card), selected
    // with what it picks: the face of a card's title.
    static TavikButtonStyle code(const QWidget* context);
};

}  // namespace tavik
