/*
 * Builds a card with three payment choices and gives back the code of the one clicked. The click
 * closes the modal with that code, which becomes the result of the coroutine that opened the
 * sheet. The labels are for display; callers depend on the codes.
 */
#include "shared/components/moyen_paiement_options_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

MoyenPaiementOptionsSheet::MoyenPaiementOptionsSheet(QWidget* parent) : KitCard(Fill::card, 300, 20, parent) {
    setObjectName(QStringLiteral("moyenPaiementOptionsSheet"));
    const AppColors& c = colors(this);
    // The sheet's one sheet: its three tiles.
    setStyleSheet(QStringLiteral("QPushButton#moyenPaiementOption { text-align: left; padding: 0 16px;"
                                 " font-size: 16px; font-weight: 700; color: %1; background: %2;"
                                 " border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(control) "; }")
                      .arg(sheetColor(c.textPrimary), sheetColor(c.surface), sheetColor(c.border)));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s12);
    const struct {
        KitIcon icon;
        const char* label;
        const char* code;
    } options[] = {{KitIcon::creditCard, "Chèque", "CHEQUE"},
                   {KitIcon::arrowsLeftRight, "Virement", "VIREMENT"},
                   {KitIcon::person, "Compte client", "COMPTE_PRO"}};
    for (const auto& option : options) {
        auto* tile = new QPushButton(QString::fromUtf8(option.label), body);
        // All the tiles share this name because the style sheet above selects on it; a tile named
        // otherwise would lose its look.
        tile->setObjectName(QStringLiteral("moyenPaiementOption"));
        tile->setIcon(kitIconForButton(option.icon, 24, c.textPrimary, c.textTertiary));
        tile->setIconSize(QSize(24, 24));
        tile->setMinimumHeight(56);
        tile->setCursor(Qt::PointingHandCursor);
        // The lambda captures this string by value, since `options` is a local array that is gone
        // by the time a tile is clicked.
        const QString code = QString::fromLatin1(option.code);
        // The code must be passed as a QString, the type showMoyenPaiementOptionsSheet asks
        // showTavikModal for.
        connect(tile, &QPushButton::clicked, this, [this, code] { closeTavikModal(this, code); });
        column->addWidget(tile);
    }
    // `body` was created without a parent; it joins the card here, once its tiles are in place.
    setContent(body);
}

QCoro::Task<std::optional<QString>> showMoyenPaiementOptionsSheet(QWidget* context) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_return co_await showTavikModal<QString>(context, std::make_unique<MoyenPaiementOptionsSheet>(),
                                               options);
}

}  // namespace tavik
