#include "shared/components/tavik_button_styles.h"

#include "shared/utils/style_property.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "theme/context_extensions.h"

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

TavikButtonStyle styleOfSize(const QString& name, const QWidget* context) {
    const AppButtonSize& size = appButtonSize(name);
    const AppButtonLook look = size.look(colors(context));
    return {.label = labelStyle(size),
            .minimumHeight = size.minimumHeight,
            .padding = size.padding,
            .radius = size.radius,
            .fullWidth = size.fullWidth,
            .background = look.background,
            .foreground = look.foreground,
            .border = look.border};
}

// The size of the application's sheet whose rules for `kind` are `rules`, if one is: the rules
// compared, so that a look spelt another way (the kind's own colour given) is known too. The rules
// of each size are written once per palette.
const AppButtonSize* sizeWithRules(ButtonKind kind, const QString& rules, const AppColors& c) {
    static AppColors writtenFor;
    static QHash<QString, const AppButtonSize*> sizes;
    if (sizes.isEmpty() || !(writtenFor == c)) {
        sizes.clear();
        for (const AppButtonSize& size : appButtonSizes()) {
            for (const ButtonKind k : {ButtonKind::filled, ButtonKind::outlined, ButtonKind::text}) {
                sizes.insert(
                    buttonKindName(k) + appButtonRules(QStringLiteral("QPushButton"), k, size.look(c), c),
                    &size);
            }
        }
        writtenFor = c;
    }
    return sizes.value(buttonKindName(kind) + rules, nullptr);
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
            .border = border};
}

QString TavikButtonStyle::styleSheet(ButtonKind kind, const QWidget* context) const {
    return appButtonRules(QStringLiteral("QPushButton"), kind, look(), colors(context));
}

void TavikButtonStyle::applyTo(QPushButton* button, ButtonKind kind) const {
    // The font first: the style sheet's size and weight are merged into it, its letter spacing stays.
    button->setFont(label.font());
    const AppColors& c = colors(button);
    const QString rules = appButtonRules(QStringLiteral("QPushButton"), kind, look(), c);
    // Without the application's sheet (a lone widget's test, the start before the sheet is set) a
    // button carries its rules itself.
    const AppButtonSize* size = qApp->styleSheet().isEmpty() ? nullptr : sizeWithRules(kind, rules, c);
    if (size) {
        // One of the application sheet's looks: the button only says which, and takes no sheet of
        // its own (each one is parsed, and the button's subtree polished, apart).
        const bool hadSheet = !button->styleSheet().isEmpty();
        const bool changed = button->property(kButtonKindProperty).toString() != buttonKindName(kind) ||
                             button->property(kButtonSizeProperty).toString() != size->name;
        button->setProperty(kButtonKindProperty, buttonKindName(kind));
        button->setProperty(kButtonSizeProperty, size->name);
        if (hadSheet) {
            button->setStyleSheet({});
        } else if (changed) {
            restyle(button);
        }
    } else {
        // A look of its own (a colour or size no page shares): its rules in a sheet of its own.
        button->setProperty(kButtonKindProperty, QVariant());
        button->setProperty(kButtonSizeProperty, QVariant());
        button->setStyleSheet(rules);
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
    return styleOfSize(QStringLiteral("standard"), nullptr);
}

TavikButtonStyle TavikButtonStyles::small() {
    return styleOfSize(QStringLiteral("small"), nullptr);
}

TavikButtonStyle TavikButtonStyles::large() {
    return styleOfSize(QStringLiteral("large"), nullptr);
}

TavikButtonStyle TavikButtonStyles::sheetCancel(const QWidget* context) {
    return styleOfSize(QStringLiteral("sheetCancel"), context);
}

TavikButtonStyle TavikButtonStyles::sheetConfirm(const QWidget* context, std::optional<QColor> background) {
    TavikButtonStyle style = styleOfSize(QStringLiteral("sheetConfirm"), context);
    if (background) {
        style.background = background;
    }
    return style;
}

TavikButtonStyle TavikButtonStyles::danger(const QWidget* context) {
    return styleOfSize(QStringLiteral("danger"), context);
}

TavikButtonStyle TavikButtonStyles::sheetDanger(const QWidget* context) {
    return styleOfSize(QStringLiteral("sheetDanger"), context);
}

}  // namespace tavik
