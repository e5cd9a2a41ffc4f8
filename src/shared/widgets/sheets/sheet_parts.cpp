/*
 * Supplies the shared pieces of the small cards: styled labels, the heading of an editing card and
 * its two-button footer. An editing card calls editSheetColumn first, adds its field to the
 * returned column, then calls addEditFooter, because each step appends below the previous one.
 */
#include "shared/widgets/sheets/sheet_parts.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

QLabel* addSheetText(QVBoxLayout* column, QWidget* parent, const QString& text, const AppTextStyle& style,
                     Qt::Alignment alignment, const QString& objectName) {
    auto* label = new QLabel(text, parent);
    // Product names and other caller text may contain markup characters; plain format shows them
    // literally instead of letting the label detect rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Callers choose the horizontal side only; vertical centring is added here.
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    style.applyTo(label);
    column->addWidget(label);
    return label;
}

QVBoxLayout* editSheetColumn(QWidget* body, const QString& title, const QString& subtitle,
                             const QString& namePrefix) {
    const AppColors& c = colors(body);
    const AppTextStyles& t = textStyles(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s22);
    column->setSpacing(space::s6);
    // The prefix keeps object names distinct between cards: "noteEdit" gives "noteEditTitle" and
    // "noteEditSubtitle".
    addSheetText(column, body, title, t.titleLarge.withColor(c.textPrimary), Qt::AlignLeft,
                 namePrefix + u"Title");
    addSheetText(column, body, subtitle, t.bodySmall.withColor(c.textSecondary), Qt::AlignLeft,
                 namePrefix + u"Subtitle");
    column->addSpacing(space::s10);
    return column;
}

TavikSheetFooter* addEditFooter(QVBoxLayout* column, QWidget* body, QWidget* sheet,
                                std::function<void()> onValidate, std::any original) {
    column->addSpacing(space::s18);
    // The cancel action holds its own copy of the original value, so later edits do not reach it.
    // It holds the sheet as a plain pointer, so the footer must not outlive the sheet; placing the
    // body inside the sheet ensures this.
    auto* footer = new TavikSheetFooter({.primaryLabel = QStringLiteral("Valider"),
                                         .onPrimary = std::move(onValidate),
                                         .cancelLabel = QStringLiteral("Annuler"),
                                         .onCancel = [sheet, original] { closeTavikModal(sheet, original); }},
                                        body);
    column->addWidget(footer);
    return footer;
}

}  // namespace tavik
