/*
 * Makes buttons and badges that carry no sheet, only a serviceKit property, and builds the one
 * sheet whose selectors match that property's values. A view sets the sheet above the pieces, and
 * the factories only tag them; cards are matched by object name instead. Icon colours are the
 * exception: they are picked when a button is made, so a change of colours needs new buttons as
 * well as a new sheet.
 */
#include "features/staff/service/widgets/service_widget_kit.h"

#include "shared/components/kit_accessible.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPushButton>

namespace tavik::service {
namespace {

// The sheet spells this name out in its selectors, so a change here must be made there too, or the
// pieces lose their looks without any error.
const char* const kServiceKit = "serviceKit";

}  // namespace

QPushButton* serviceSegmentButton(const QString& label, KitIcon icon, bool selected, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    // The icon gets its colour here and the label gets its own from the sheet, so both must keep
    // the same pair: onAccent when selected, textPrimary otherwise.
    const QColor text = selected ? c.onAccent : c.textPrimary;
    button->setIcon(kitIconForButton(icon, 18, text, c.textTertiary));
    // The selector for the chosen segment reads this bool as the text "true". Qt does not restyle
    // a widget when a dynamic property changes, so setting it later would leave the old fill.
    button->setProperty("selected", selected);
    button->setProperty(kServiceKit, QStringLiteral("segment"));
    // Read as one of a set of radio buttons, the chosen one checked (the pill is built again on a
    // choice).
    button->setAutoExclusive(true);
    setAccessibleChosen(button, selected);
    return button;
}

// The three literals are filled apart, so the numbering starts again at %1 in each. In the last
// one the first arg call uses up %1 to %3, and the second puts the pill radius into %4, the lowest
// marker left. The filled pill's outline takes primaryBorder with its alpha set to 255.
QString serviceCardKitStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return QStringLiteral(
               "#serviceDispatchCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"
               "QLabel[serviceKit=\"tableBadge\"] { background: %3; color: %4; border-radius: " TAVIK_SHEET_RADIUS(chip) "; "
               "padding: 4px 8px; font-weight: 900; font-size: 15px; }\n"
               "QPushButton[serviceKit=\"action\"] { background: %5; color: %6; border: none; "
               "border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 7px 12px; font-weight: 700; }\n")
               .arg(sheetColor(c.card), sheetColor(c.border), sheetColor(c.primaryWash),
                    sheetColor(c.accentStrong), sheetColor(c.accent), sheetColor(c.onAccent)) +
           QStringLiteral(
               "QPushButton[serviceKit=\"pillFilled\"] { background: %1; color: %2; border: 1px solid %3; "
               "border-radius: " TAVIK_SHEET_RADIUS(card) "; padding: 4px 10px; font-weight: 700; font-size: 12px; }\n"
               "QPushButton[serviceKit=\"pillOutline\"] { background: transparent; color: %4; "
               "border: 1px solid %5; border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 5px 14px; font-weight: 600; }\n"
               "QLabel[serviceKit=\"qtyBadge\"] { background: %6; color: %7; border-radius: " TAVIK_SHEET_RADIUS(field) "; "
               "padding: 3px 8px; font-weight: 800; }\n")
               .arg(sheetColor(c.primaryWash), sheetColor(c.accentStrong),
                    sheetColor(withAlpha(c.primaryBorder, 255)), sheetColor(c.textPrimary),
                    sheetColor(c.outlineButtonBorder), sheetColor(c.surfaceMuted),
                    sheetColor(c.textPrimary)) +
           QStringLiteral(
               "QPushButton[serviceKit=\"segment\"] { background: transparent; color: %1; border: none; "
               "border-radius: %4px; padding: 6px 14px; font-weight: 600; font-size: 13px; }\n"
               "QPushButton[serviceKit=\"segment\"][selected=\"true\"] { background: %2; color: %3; }\n")
               .arg(sheetColor(c.textPrimary), sheetColor(c.accent), sheetColor(c.onAccent))
               .arg(pillRadius(pillHeight::chip));
}

void styleServiceCard(QWidget* card) {
    // The card rule selects by this name, so it replaces any name the card had and must not be
    // changed afterwards.
    card->setObjectName(QStringLiteral("serviceDispatchCard"));
}

QLabel* serviceTableBadge(const QString& text, QWidget* parent) {
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("serviceTableBadge"));
    badge->setProperty(kServiceKit, QStringLiteral("tableBadge"));
    badge->setAlignment(Qt::AlignCenter);
    // A short text such as "7" still gets a tile of 44 by 36, while a longer one can widen it.
    badge->setMinimumSize(44, 36);
    return badge;
}

QPushButton* serviceActionButton(const QString& label, KitIcon icon, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    button->setIcon(kitIconForButton(icon, 16, c.onAccent, c.textTertiary));
    button->setProperty(kServiceKit, QStringLiteral("action"));
    return button;
}

QPushButton* serviceSmallPill(const QString& label, bool filled, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a tap leaves the focus where it was
    // The property alone chooses between the two rules; with no icon to tint, the pill needs no
    // colours from its parent.
    button->setProperty(kServiceKit, filled ? QStringLiteral("pillFilled") : QStringLiteral("pillOutline"));
    return button;
}

QLabel* serviceQtyBadge(const QString& text, QWidget* parent) {
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("serviceQtyBadge"));
    badge->setProperty(kServiceKit, QStringLiteral("qtyBadge"));
    badge->setAlignment(Qt::AlignCenter);
    return badge;
}

}  // namespace tavik::service
