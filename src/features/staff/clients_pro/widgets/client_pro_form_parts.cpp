/*
 * Builds the boxes, titles, list fields and step tabs of the wizard, and the style sheet that
 * colours them. The boxes and tabs are matched by object name, so the sheet has to be set on a
 * widget above them. The tabs report a tap through a callback and do not move the highlight
 * themselves: the owner answers with `setCurrent`, which flips a property that the sheet selects
 * on.
 */
#include "features/staff/clients_pro/widgets/client_pro_form_parts.h"

#include "shared/components/info_tip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/layout_button.h"
#include "shared/components/wrap_label.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>
#include "shared/utils/style_property.h"
#include "shared/widgets/kit_drop_down.h"

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// Colours come from the theme of `context` at the time of the call, so a sheet already set keeps
// its old colours. The rule for the current tab adds a property to the selector, which makes it
// win over the plain tab rule for background and border colour.
QString clientProFormStyleSheet(QWidget* context) {
    const AppColors& c = colors(context);
    return u"#clientProInfoBox { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
           u"#clientProStepCard { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
           u"#clientProStepTab { background: %3; border: 1px solid %4; border-radius: " TAVIK_SHEET_RADIUS(card) "; text-align: "
           u"left; }"
           u"#clientProStepTab[current=\"true\"] { background: %1; border-color: %5; }"_s.arg(
               sheetColor(c.primaryWash), sheetColor(c.primaryBorder), sheetColor(c.surfaceRaised),
               sheetColor(c.border), sheetColor(c.primary));
}

QWidget* clientProInfoBox(const QString& text, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(u"clientProInfoBox"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    row->setSpacing(space::s10);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 18, c.primary));
    // Aligned to the top, the icon stays beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new WrapLabel(text, box);
    label->setWordWrap(true);
    textStyles(parent).bodySmall.withColor(c.textSecondary).applyTo(label);
    row->addWidget(label, 1);
    return box;
}

QLabel* clientProSectionTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setWordWrap(true);
    textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textTertiary).applyTo(title);
    return title;
}

// Takes over a list the caller has already created and returns the box that holds it. The
// information icon is added only when `info` has a value.
QWidget* clientProListField(const QString& caption, KitDropDown* list, const QString& placeholder,
                            const std::optional<QString>& info, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s6);
    auto* label = new QLabel(caption, box);
    textStyles(parent).labelLarge.weight(600).withColor(c.textPrimary).applyTo(label);
    header->addWidget(label);
    if (info) {
        header->addWidget(new InfoTip(*info, box));
    }
    header->addStretch();
    column->addLayout(header);
    // From here the box owns the list and destroys it with itself, so a caller's pointer to the
    // list is valid no longer than the box.
    list->setParent(box);
    list->setPlaceholderText(placeholder);
    // Drops the current choice so that the placeholder shows. A caller that wants a preselected
    // entry has to set it after this call.
    list->setCurrentIndex(-1);
    list->setMinimumHeight(40);
    column->addWidget(list);
    return box;
}

ClientProStepTabs::ClientProStepTabs(std::function<void(int)> onChosen, QWidget* parent) : QWidget(parent) {
    setObjectName(u"clientProStepTabs"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s10);
    const QString names[] = {u"Identité juridique"_s, u"Contact & Adresse"_s, u"Conditions commerciales"_s};
    for (int i = 0; i < 3; ++i) {
        auto* tab = new LayoutButton(this);
        tab->setObjectName(u"clientProStepTab"_s);
        // Steps count from 1 while the loop counts from 0; `setCurrent` compares its argument with
        // this property.
        tab->setProperty("etape", i + 1);
        tab->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(tab);
        line->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        line->setSpacing(space::s10);
        auto* figure = new QLabel(QString::number(i + 1), tab);
        figure->setAlignment(Qt::AlignCenter);
        figure->setFixedSize(26, 26);
        t.labelLarge.weight(700).withColor(c.primary).applyTo(figure);
        auto* name = new WrapLabel(names[i], tab);
        name->setWordWrap(true);
        t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(name);
        for (QWidget* w : {static_cast<QWidget*>(figure), static_cast<QWidget*>(name)}) {
            // The labels cover much of the button. Letting the mouse through makes a press on the
            // figure or the name reach the tab.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        line->addWidget(figure);
        line->addWidget(name, 1);
        // Both captures are copies, so each tab keeps its own step: the second one, with i = 1,
        // reports 2.
        connect(tab, &QPushButton::clicked, this, [onChosen, i] { onChosen(i + 1); });
        row->addWidget(tab, 1);
        tabs_.append(tab);
    }
    // The watcher handles later width changes; the direct call below sets the direction for the
    // first display.
    new WidthClassWatcher(this, [this](WidthClass) { applyWidthClass(); });
    applyWidthClass();
}

// The cast relies on the constructor having installed a QBoxLayout; another kind of layout there
// would make it invalid.
void ClientProStepTabs::applyWidthClass() {
    static_cast<QBoxLayout*>(layout())->setDirection(isMobile(this) ? QBoxLayout::TopToBottom
                                                                    : QBoxLayout::LeftToRight);
}

// Going from step 1 to 2 clears the first tab and sets the second; the third already reads as not
// current and is left alone. A number outside 1 to 3 leaves no tab highlighted.
void ClientProStepTabs::setCurrent(int etape) {
    for (QWidget* tab : tabs_) {
        const bool current = tab->property("etape").toInt() == etape;
        if (tab->property("current").toBool() != current) {
            tab->setProperty("current", current);
            // Qt does not evaluate property selectors again when a dynamic property changes, so
            // the tab needs a restyle to show its new state.
            restyle(tab);
        }
    }
}

}  // namespace tavik::clients_pro
