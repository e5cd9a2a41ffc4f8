#include "features/staff/pos/sheets/guards/encaisser_espece_dans_caisse_sheet.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_notice.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::pos {

EncaisserEspeceDansCaisseSheet::EncaisserEspeceDansCaisseSheet(QWidget* parent)
    : KitCard(Fill::card, 500, 20, parent) {
    setObjectName(QStringLiteral("encaisserEspeceDansCaisseSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);
    column->addWidget(kitLabel(QStringLiteral("Argent à déposer en caisse"),
                               t.titleMedium.withColor(c.textPrimary).weight(700), body));
    column->addWidget(
        kitLabel(QStringLiteral("Cet appareil n'a pas de caisse. L'argent doit être déposé dans une "
                                "caisse via un mouvement « Apport » avant la fin du service."),
                 t.bodyMedium.withColor(c.textSecondary), body));
    auto* warning =
        new KitNotice({.kind = KitNotice::Kind::warning,
                       .icon = KitIcon::warningTriangle,
                       .text = QStringLiteral("Sans dépôt, la caisse signalera un écart à la "
                                              "fermeture avec les paiements en attente de dépôt."),
                       .textSize = KitNotice::TextSize::medium,
                       .iconSize = 20,
                       .margins = {12, 10, 12, 10},
                       .objectName = QStringLiteral("encaisserEspeceWarning")},
                      body);
    column->addWidget(warning);
    auto* close = new QPushButton(QStringLiteral("Fermer"), body);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    style.applyTo(close, ButtonKind::filled);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close);
    setContent(body);
}

QCoro::Task<> showEncaisserEspeceDansCaisseSheet(QWidget* context) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModal(context, std::make_unique<EncaisserEspeceDansCaisseSheet>(), options);
}

}  // namespace tavik::pos
