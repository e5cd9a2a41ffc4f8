/*
 * Lays out a catalogue creation page in two calls: the first styles the page and returns the
 * scrolling column under its header, the second ends that column with the cancel and submit
 * buttons. Between the two, the page adds its own blocks to the column. Back and cancel both close
 * the modal without a value, while submit is returned unconnected.
 */
#include "features/staff/catalogue/widgets/catalogue_page_frame.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// The page needs its object name before this call, since the background rule is built from it
// here. A page named "produitPage" with the name "produit" gets rules for #produitPage,
// #produitScroll and #produitBody, and the last two match the names set on the scroll area and its
// body further down.
QVBoxLayout* buildCataloguePageFrame(QWidget* page, const QString& name, const QString& title, int maxWidth,
                                     const QString& pageRules) {
    const AppColors& c = colors(page);
    // A QWidget subclass doesn't paint a style sheet background unless this attribute is set.
    page->setAttribute(Qt::WA_StyledBackground);
    // pageRules is appended after arg() has run, so a percent sign in it is left as it is. A later
    // setStyleSheet on the page would replace these rules along with the page's own.
    page->setStyleSheet(
        u"#%1 { background: %2; border-radius: " TAVIK_SHEET_RADIUS(block) "; }\n"
        u"#%3Scroll, #%3Body { background: transparent; }\n"_s.arg(page->objectName(),
                                                                   sheetColor(c.background), name) +
        pageRules);
    page->setMinimumWidth(320);
    page->setMaximumWidth(maxWidth);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(name + u"Scroll"_s);
    auto* body = new QWidget;
    body->setObjectName(name + u"Body"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s16, space::s24, space::s24);
    column->setSpacing(space::s20);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Back button and title spaced as in every page header.
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    auto* back = new IconButton(KitIcon::chevronLeft, u"Retour"_s);
    back->setObjectName(name + u"Back"_s);
    QObject::connect(back, &QToolButton::clicked, page, [page] { closeTavikModal(page); });
    header->addWidget(back);
    auto* heading = new ElidedLabel(title);
    heading->setObjectName(name + u"Title"_s);
    textStyles(page).headlineSmall.withColor(c.textPrimary).applyTo(heading);
    header->addWidget(heading, 1);
    column->addLayout(header);
    return column;
}

// Call this after the page's blocks are in the column: the stretch added below the buttons takes
// the spare height and keeps the content at the top, so a block added later would land under it.
CataloguePageFooter addCataloguePageFooter(QWidget* page, QVBoxLayout* column, const QString& name,
                                           const QString& submitLabel) {
    auto* footer = new QHBoxLayout;
    footer->setSpacing(space::s12);
    footer->addStretch(1);
    auto* cancel = new QPushButton(u"Annuler"_s);
    cancel->setObjectName(name + u"Cancel"_s);
    // The quiet cancel every form shows beside its main action.
    TavikButtonStyles::cancel(page).applyTo(cancel, ButtonKind::outlined);
    cancel->setMinimumSize(150, 45);
    QObject::connect(cancel, &QPushButton::clicked, page, [page] { closeTavikModal(page); });
    footer->addWidget(cancel);
    auto* submit = new KitButton(submitLabel);
    submit->setObjectName(name + u"Submit"_s);
    TavikButtonStyles::standard().applyTo(submit, ButtonKind::filled);
    submit->setMinimumSize(150, 45);
    submit->setSpinnerStyle(18, colors(page).white);
    footer->addWidget(submit);
    column->addLayout(footer);
    column->addStretch(1);
    return {cancel, submit};
}

}  // namespace tavik::catalogue
