/*
 * Lists the allergens of one catalogue item in a centred dialog, or says that none was declared.
 * The whole content is built once in the constructor from the item passed in, and nothing listens
 * for later changes. The header and the closing button stay outside the scroll area, so a long
 * list scrolls between them. showAllergenesInfoSheet puts the card in a modal and waits for it
 * without returning a result.
 */
#include "features/staff/pos/sheets/allergenes_info_sheet.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

// The row's background comes from the sheet's own style rule, matched by object name, so the name
// must stay the same in both places and the parent must sit under the sheet.
QWidget* allergeneRow(const Allergene& allergene, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("allergeneRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    auto* icon = new QLabel(row);
    icon->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 20, c.warningText));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(allergene.name, row);
    name->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).weight(600).applyTo(name);
    texts->addWidget(name);
    // The description is optional and may also be an empty string; in both cases no label is made,
    // so the row doesn't keep a blank line.
    if (allergene.description && !allergene.description->isEmpty()) {
        auto* description = new QLabel(*allergene.description, row);
        description->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(description);
        texts->addWidget(description);
    }
    line->addLayout(texts, 1);
    return row;
}

}  // namespace

AllergenesInfoSheet::AllergenesInfoSheet(const CatalogItem& item, QWidget* parent)
    : KitCard(Fill::card, kMaxSide, 20, parent) {
    setObjectName(QStringLiteral("allergenesInfoSheet"));
    // The card takes the width it is offered, while its height goes by its content.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one sheet: the allergens' rows.
    setStyleSheet(
        QStringLiteral("QFrame#allergeneRow { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }")
            .arg(sheetColor(c.warningSurface)));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Allergènes"), body);
    t.titleMedium.withColor(c.textPrimary).weight(700).applyTo(title);
    titles->addWidget(title);
    auto* name = new ElidedLabel(item.nom, 1, body);
    name->setObjectName(QStringLiteral("allergenesProductName"));
    name->setTextStyle(t.bodyMedium.withColor(c.textSecondary));
    titles->addWidget(name);
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("allergenesClose"));
    // Both this button and the one at the bottom close the modal without a value.
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    const QList<Allergene> allergenes = catalogItemAllergenes(item);
    // An empty list means that nothing was declared, which doesn't prove the product free of
    // allergens. The texts below keep to that meaning and should go on doing so if reworded.
    if (allergenes.isEmpty()) {
        auto* empty = new QWidget(body);
        auto* emptyColumn = new QVBoxLayout(empty);
        auto* icon = new QLabel(empty);
        icon->setPixmap(kitIconPixmap(KitIcon::checkCircle, 40, c.success));
        icon->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(icon);
        auto* text = new QLabel(QStringLiteral("Aucun allergène signalé pour ce produit"), empty);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        t.bodyMedium.withColor(c.textPrimary).weight(600).applyTo(text);
        emptyColumn->addWidget(text);
        auto* note =
            new QLabel(QStringLiteral("Le restaurant n'a pas déclaré d'allergène spécifique"), empty);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(note);
        emptyColumn->addWidget(note);
        column->addWidget(empty, 1);
    } else {
        // Only the rows go into the scroll area. Its stretch of 1 gives it the height left between
        // the header and the bottom button.
        auto* scroll = verticalScrollArea(body);
        scroll->setObjectName(QStringLiteral("allergenesList"));
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(space::s8);
        for (const Allergene& allergene : allergenes) {
            rows->addWidget(allergeneRow(allergene, list));
        }
        // The stretch after the last row takes up spare height, so a short list stays packed at
        // the top instead of spreading out.
        rows->addStretch();
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }

    auto* fermer = new QPushButton(QStringLiteral("Fermer"), body);
    fermer->setObjectName(QStringLiteral("allergenesFermer"));
    TavikButtonStyles::sheetConfirm(body).applyTo(fermer, ButtonKind::filled);
    connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(fermer);
    setContent(body);
}

// Caps the natural size at 700 on each side plus kShadowRoom on both edges. A natural height of
// 2000 becomes 700 plus twice kShadowRoom, while a natural width of 400 stays as it is; longer
// content then relies on the scroll area.
QSize AllergenesInfoSheet::sizeHint() const {
    const QSize natural = KitCard::sizeHint();
    return {std::min(natural.width(), kMaxSide + 2 * kShadowRoom),
            std::min(natural.height(), kMaxSide + 2 * kShadowRoom)};
}

// The item is taken by value so that the coroutine's frame keeps its own copy while the dialog is
// open; a reference could outlive the caller's object.
QCoro::Task<> showAllergenesInfoSheet(QWidget* context, CatalogItem item) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModalAny(context, std::make_unique<AllergenesInfoSheet>(item), options);
}

}  // namespace tavik::pos
