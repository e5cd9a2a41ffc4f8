#include "shared/components/tavik_button_styles.h"

#include "shared/utils/style_property.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {

namespace {

AppTextStyle labelStyle(const AppButtonSize& size) {
    AppTextStyle style;
    style.size = size.fontSize;
    style.fontWeight = size.fontWeight;
    style.height = 1.0;
    style.letterSpacing = size.letterSpacing;
    return style;
}

TavikButtonStyle styleOfSize(ButtonSize which, ButtonTone tone, const QWidget* context) {
    const AppButtonSize& size = appButtonSize(which, tone);
    const AppButtonLook look = size.look(colors(context));
    return {.label = labelStyle(size),
            .minimumHeight = size.minimumHeight,
            .padding = size.padding,
            .radius = size.radius,
            .fullWidth = size.fullWidth,
            .background = look.background,
            .foreground = look.foreground,
            .border = look.border,
            .align = size.align};
}

// The entry of the application's sheet that draws a button of `kind` in `look`, if one does: the
// looks compared field by field, so that a look adjusted by its page back to a standard one, or
// spelling out its kind's own colour, is known too. Of two entries that draw it alike, the one
// whose rules the sheet holds in that kind.
const AppButtonSize* standardSizeOf(ButtonKind kind, const AppButtonLook& look, const AppColors& c) {
    const AppButtonSize* found = nullptr;
    for (const AppButtonSize& size : appButtonSizes()) {
        if (sameButtonLook(kind, size.look(c), look, c)) {
            if (appButtonSheetHolds(size, kind)) {
                return &size;
            }
            found = found ? found : &size;
        }
    }
    return found;
}

}  // namespace

AppButtonLook TavikButtonStyle::look() const {
    return {.minimumHeight = minimumHeight,
            .padding = padding,
            .radius = radius,
            .family = label.family,
            .fontSize = int(std::lround(label.size)),
            .fontWeight = label.fontWeight,
            .background = background,
            .foreground = foreground,
            .border = border,
            .align = align};
}

QString TavikButtonStyle::styleSheet(ButtonKind kind, const QWidget* context) const {
    return appButtonRules(QStringLiteral("QPushButton"), kind, look(), colors(context));
}

void TavikButtonStyle::applyTo(QPushButton* button, ButtonKind kind) const {
    // The font first: the style sheet's size and weight are merged into it, its letter spacing stays.
    button->setFont(label.font());
    const AppColors& c = colors(button);
    const AppButtonLook own = look();
    // Without the application's sheet (a lone widget's test, the start before the sheet is set) a
    // button carries its rules itself.
    const AppButtonSize* size = qApp->styleSheet().isEmpty() ? nullptr : standardSizeOf(kind, own, c);
    if (size) {
        // One of the application sheet's looks: the button only says which, and takes no sheet of
        // its own (each one is parsed, and the button's subtree polished, apart).
        const bool hadSheet = !button->styleSheet().isEmpty();
        const bool changed = button->property(kButtonKindProperty).toString() != buttonKindName(kind) ||
                             button->property(kButtonSizeProperty).toString() != size->name;
        button->setProperty(kButtonKindProperty, buttonKindName(kind));
        button->setProperty(kButtonSizeProperty, size->name);
        // A kind its size's buttons are not made in: its rules join the sheet.
        requireAppButtonRules(*size, kind);
        if (hadSheet) {
            button->setStyleSheet({});
        } else if (changed) {
            restyle(button);
        }
    } else {
        // A look of its own (a colour or size no page shares): its rules in a sheet of its own.
        button->setProperty(kButtonKindProperty, QVariant());
        button->setProperty(kButtonSizeProperty, QVariant());
        button->setStyleSheet(appButtonRules(QStringLiteral("QPushButton"), kind, own, c));
    }
    applyMetrics(button);
}

void TavikButtonStyle::applyBesideSheet(QPushButton* button) const {
    button->setFont(label.font());
    applyMetrics(button);
}

void TavikButtonStyle::applyMetrics(QPushButton* button) const {
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minimumHeight);
    QSizePolicy policy = button->sizePolicy();
    policy.setHorizontalPolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Minimum);
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    button->setSizePolicy(policy);
}

TavikButtonStyle TavikButtonStyles::standard() {
    return styleOfSize(ButtonSize::standard, ButtonTone::kind, nullptr);
}

TavikButtonStyle TavikButtonStyles::small() {
    return styleOfSize(ButtonSize::small, ButtonTone::kind, nullptr);
}

TavikButtonStyle TavikButtonStyles::large() {
    return styleOfSize(ButtonSize::large, ButtonTone::kind, nullptr);
}

TavikButtonStyle TavikButtonStyles::sheetCancel(const QWidget* context) {
    return styleOfSize(ButtonSize::footer, ButtonTone::quiet, context);
}

TavikButtonStyle TavikButtonStyles::cancel(const QWidget* context) {
    return styleOfSize(ButtonSize::standard, ButtonTone::quiet, context);
}

TavikButtonStyle TavikButtonStyles::sheetConfirm(const QWidget* context, std::optional<QColor> background) {
    TavikButtonStyle style = styleOfSize(ButtonSize::footer, ButtonTone::confirm, context);
    if (background) {
        style.background = background;
    }
    return style;
}

TavikButtonStyle TavikButtonStyles::danger(const QWidget* context) {
    return styleOfSize(ButtonSize::standard, ButtonTone::danger, context);
}

TavikButtonStyle TavikButtonStyles::sheetDanger(const QWidget* context) {
    return styleOfSize(ButtonSize::footer, ButtonTone::danger, context);
}

TavikButtonStyle TavikButtonStyles::link(const QWidget* context, QColor AppColors::*role) {
    TavikButtonStyle style = styleOfSize(ButtonSize::link, ButtonTone::kind, context);
    if (role) {
        style.foreground = colors(context).*role;
    }
    return style;
}

}  // namespace tavik

namespace tavik {

TavikButtonStyle TavikButtonStyles::segment(const QWidget* context, ButtonTone tone) {
    return styleOfSize(ButtonSize::segment, tone == ButtonTone::quiet ? tone : ButtonTone::kind, context);
}

TavikButtonStyle TavikButtonStyles::smallWarning(const QWidget* context) {
    return styleOfSize(ButtonSize::small, ButtonTone::warning, context);
}

TavikButtonStyle TavikButtonStyles::code(const QWidget* context) {
    return styleOfSize(ButtonSize::code, ButtonTone::kind, context);
}

TavikButtonStyle TavikButtonStyles::row(const QWidget* context, ButtonTone tone) {
    return styleOfSize(ButtonSize::row, tone == ButtonTone::plain ? tone : ButtonTone::kind, context);
}

}  // namespace tavik
