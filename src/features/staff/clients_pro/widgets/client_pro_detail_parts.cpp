/*
 * Builds the scrolling column, the bordered card and the label cells that the tabs put together.
 * The label builders set font and colour on the widget itself, while the card gets only an object
 * name and takes its look from the rules of `detailCardRules`. Those rules must be in a style
 * sheet that covers the card, otherwise it shows without its fill and border.
 */
#include "features/staff/clients_pro/widgets/client_pro_detail_parts.h"

#include "shared/components/elided_label.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// The scroll area is given no parent here, so the caller has to place it. The returned column
// belongs to the inner holder and is where the tab adds its content.
std::pair<QScrollArea*, QVBoxLayout*> detailScrollColumn(const QString& objectName) {
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(objectName);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    // Centred once wider than 1500: the side stretches take what the column cannot.
    auto* outer = new QHBoxLayout(inner);
    outer->setContentsMargins(space::s12, space::s16, space::s12, 0);
    auto* holder = new QWidget(inner);
    holder->setMaximumWidth(1500);
    outer->addStretch(1);
    // The factor 1000 against 1 and 1 gives the holder nearly all the width up to its maximum: of
    // 1002 it gets about 1000. Of 2000 it stops at 1500 and each stretch takes 250.
    outer->addWidget(holder, 1000);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);
    return {scroll, column};
}

QString detailCardRules(const AppColors& c) {
    return u"#clientProDetailCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
               tile) "; }\n"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.border));
}

QFrame* detailCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(u"clientProDetailCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    return card;
}

QLabel* detailColumnHeader(const QString& text, bool alignEnd, QWidget* parent) {
    const AppTextStyles& t = textStyles(parent);
    // The style is a local copy, so the size and spacing set next do not reach the shared text
    // styles.
    AppTextStyle style = t.labelSmall.weight(700);
    style.size = 12;
    style.letterSpacing = 0.5;
    auto* label = new QLabel(text, parent);
    style.withColor(colors(parent).textSecondary).applyTo(label);
    label->setAlignment((alignEnd ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

QLabel* detailCaption(const QString& text, QWidget* parent) {
    AppTextStyle style = textStyles(parent).labelMedium.weight(700);
    style.letterSpacing = 0.5;
    auto* label = new QLabel(text, parent);
    style.withColor(colors(parent).textSecondary).applyTo(label);
    return label;
}

QLabel* detailAmountCell(const QString& text, QWidget* parent, bool bold) {
    auto* label = new QLabel(text, parent);
    textStyles(parent)
        .bodyMedium.weight(bold ? 600 : 400)
        .withColor(colors(parent).textPrimary)
        .applyTo(label);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

ElidedLabel* detailElided(const QString& text, int lines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    return label;
}

}  // namespace tavik::clients_pro
