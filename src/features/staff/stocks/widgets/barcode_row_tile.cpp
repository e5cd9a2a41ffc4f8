/*
 * Lays out a barcode tile once, in its constructor, and supplies the rules that paint it. The tile
 * sets no sheet of its own: the background, border and badge shape come from
 * `barcodeRowTileRules`, which the page or dialog holding it has to include in its sheet. Nothing
 * is updated later, so a changed barcode needs a new tile.
 */
#include "features/staff/stocks/widgets/barcode_row_tile.h"

#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// Qt style sheets write the `::` of a namespaced class as `--`, so these selectors match
// tavik::stocks::BarcodeRowTile and stop matching if the class is renamed or moved. The badge is
// found by its object name, set in the constructor.
QString barcodeRowTileRules(const AppColors& c) {
    return u"tavik--stocks--BarcodeRowTile { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
           "tavik--stocks--BarcodeRowTile QLabel#barcodeBadge { background: %3; border-radius: " TAVIK_SHEET_RADIUS(inset) "; "
           "padding: 1px 6px; }\n"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.border),
                                         sheetColor(c.primaryContainer));
}

BarcodeRowTile::BarcodeRowTile(const QString& code, const QString& subtitle,
                               const std::optional<QString>& badge, std::function<void()> onDelete,
                               QWidget* parent)
    : QFrame(parent) {
    setObjectName(u"barcodeRowTile"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s10, space::s8, space::s10);
    row->setSpacing(space::s10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s8);
    auto* codeLabel = new ElidedLabel(code, 1);
    codeLabel->setObjectName(u"barcodeCode"_s);
    codeLabel->setTextStyle(t.bodyLarge.weight(600).withColor(c.textPrimary));
    // Stretch 1 gives the code the free width, so a long one is elided rather than pushing the
    // badge out.
    top->addWidget(codeLabel, 1);
    // An empty text counts as no badge, which avoids an empty tinted pill.
    if (badge && !badge->isEmpty()) {
        auto* badgeLabel = new QLabel(*badge);
        badgeLabel->setObjectName(u"barcodeBadge"_s);
        t.labelSmall.weight(700).withColor(c.primary).applyTo(badgeLabel);
        top->addWidget(badgeLabel);
    }
    texts->addLayout(top);
    auto* subtitleLabel = new QLabel(subtitle);
    subtitleLabel->setObjectName(u"barcodeSubtitle"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    // An empty std::function means no button at all, as calling one would throw
    // std::bad_function_call.
    if (onDelete) {
        auto* remove = new QToolButton;
        remove->setObjectName(u"barcodeDelete"_s);
        remove->setToolTip(u"Supprimer"_s);
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setIcon(kitIconForButton(KitIcon::trash, 18, c.error, c.textTertiary));
        remove->setIconSize(QSize(18, 18));
        connect(remove, &QToolButton::clicked, this, [onDelete] { onDelete(); });
        row->addWidget(remove);
    }
}

}  // namespace tavik::stocks
