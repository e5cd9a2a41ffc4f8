#include "features/staff/pos/sheets/send_to_preparation_sheet.h"

#include "core/utils/money.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/cart_line_reading.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

constexpr int kSheetSide = 700;

}  // namespace

QString sendToPreparationErrorText(const std::optional<QString>& code) {
    if (code == QStringLiteral("CART_EMPTY")) {
        return QStringLiteral("Le panier est vide.");
    }
    if (code == QStringLiteral("PRODUIT_INDISPONIBLE")) {
        return QStringLiteral(
            "Un article du panier n’est plus disponible (retiré de la carte). Rien n’a été envoyé : "
            "retirez-le du panier, puis renvoyez.");
    }
    return QStringLiteral("Une erreur est survenue. Réessaie dans un instant.");
}

SendToPreparationSheet::SendToPreparationSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kSheetSide, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("sendToPreparationSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one sheet: the recap card, its location tag, and the banner under it.
    setStyleSheet(
        QStringLiteral(
            "QFrame#sendRecapCard { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(
                control) "; }\n"
                         "QLabel#sendLocation { background: %2; border-radius: " TAVIK_SHEET_RADIUS(
                             chip) "; padding: 4px 10px; }\n"
                                   "QFrame#sendBanner { background: %3; border-radius: " TAVIK_SHEET_RADIUS(
                                       card) "; }")
            .arg(sheetColor(c.border), sheetColor(c.accentSoft), sheetColor(c.infoBlue.lighter(185))));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    column->setSpacing(space::s12);

    auto* header = new QHBoxLayout;
    header->addWidget(
        kitLabel(QStringLiteral("Envoi en préparation"), t.titleMedium.withColor(c.textPrimary).weight(700),
                 body, QStringLiteral("sendTitle")),
        1);
    close_ = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close_->setObjectName(QStringLiteral("sendCloseButton"));
    connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this, false); });
    header->addWidget(close_);
    column->addLayout(header);

    auto* recap = new QFrame(body);
    recap->setObjectName(QStringLiteral("sendRecapCard"));
    recap->setFixedHeight(400);
    auto* recapColumn = new QVBoxLayout(recap);
    recapColumn->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    recapColumn->setSpacing(space::s8);
    auto* recapHeader = new QHBoxLayout;
    location_ = kitLabel({}, t.bodyMedium.withColor(c.accentStrong).weight(700), recap,
                         QStringLiteral("sendLocation"));
    recapHeader->addWidget(location_);
    recapHeader->addStretch();
    count_ = kitLabel({}, t.bodyMedium.withColor(c.textSecondary), recap, QStringLiteral("sendCount"));
    recapHeader->addWidget(count_);
    recapColumn->addLayout(recapHeader);
    auto* scroll = verticalScrollArea(recap);
    auto* list = new QWidget(scroll);
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(space::s8);
    scroll->setWidget(list);
    recapColumn->addWidget(scroll, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(
        kitLabel(QStringLiteral("Total"), t.titleSmall.withColor(c.textPrimary).weight(700), recap));
    totalRow->addStretch();
    total_ =
        kitLabel({}, t.titleSmall.withColor(c.textPrimary).weight(700), recap, QStringLiteral("sendTotal"));
    totalRow->addWidget(total_);
    recapColumn->addLayout(totalRow);
    column->addWidget(recap);

    auto* banner = new QFrame(body);
    banner->setObjectName(QStringLiteral("sendBanner"));
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    auto* clock = new QLabel(banner);
    clock->setPixmap(kitIconPixmap(KitIcon::clock, 22, c.infoBlue));
    bannerRow->addWidget(clock, 0, Qt::AlignTop);
    auto* bannerText = new QVBoxLayout;
    bannerText->addWidget(kitLabel(QStringLiteral("Paiement après commande"),
                                   t.bodyMedium.withColor(c.textPrimary).weight(700), banner));
    QLabel* explanation =
        kitLabel(QStringLiteral("Les articles vont être envoyés en préparation. Le client paiera à la fin."),
                 t.bodySmall.withColor(c.textSecondary), banner);
    explanation->setWordWrap(true);
    bannerText->addWidget(explanation);
    bannerRow->addLayout(bannerText, 1);
    column->addWidget(banner);

    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Envoyer en préparation");
    config.primaryIcon = KitIcon::send;
    config.cancelLabel = QStringLiteral("Annuler");
    config.onPrimary = [this] { confirm(); };
    config.onCancel = [this] { closeTavikModal(this, false); };
    footer_ = new TavikSheetFooter(config, body);
    column->addWidget(footer_);
    setContent(body);

    scope_.listen(posCartProvider, this, [this](const PosCartEngineState&) { refresh(); });
    scope_.listen(currentTableProvider, this, [this](const std::optional<TableEntity>&) { refresh(); });
    scope_.listen(
        posSendToPreparationControllerProvider, this,
        [this](const PosSendToPreparationState& state) { setSubmitting(state.isSubmitting); },
        FireImmediately);
    refresh();
}

QSize SendToPreparationSheet::sizeHint() const {
    return {kSheetSide + 2 * kShadowRoom,
            std::min(KitCard::sizeHint().height(), kSheetSide + 2 * kShadowRoom)};
}

void SendToPreparationSheet::refresh() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const std::optional<TableEntity> table = scope_.read(currentTableProvider);
    location_->setText(hasPosLocation(table) ? table->displayLabel() : QStringLiteral("Emplacement"));
    const OrderPreview preview = scope_.read(posCartProvider).orderPreview;
    count_->setText(articlesCountText(preview.items.size()));
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* list = rows_->parentWidget();
    for (const OrderPreviewItem& item : preview.items) {
        const CartLineReading line = readCartLine(item);
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("sendRecapRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(space::s2);
        auto* first = new QHBoxLayout;
        QLabel* name =
            kitLabel(QString::number(line.qty) + u' ' + line.name,
                     t.bodyMedium.withColor(c.textPrimary).weight(600), row, QStringLiteral("sendRowName"));
        name->setWordWrap(true);
        first->addWidget(name, 1);
        first->addWidget(
            kitLabel(formatPriceDoubleToFrench(line.lineTotal),
                     t.bodyMedium.withColor(c.textPrimary).weight(600), row, QStringLiteral("sendRowTotal")),
            0, Qt::AlignTop);
        rowColumn->addLayout(first);
        rowColumn->addWidget(
            kitLabel(formatPriceDoubleToFrench(line.unitPrice, false) + QStringLiteral("€/u"),
                     t.bodySmall.withColor(c.textSecondary), row, QStringLiteral("sendRowUnit")));
        rows_->addWidget(row);
    }
    rows_->addStretch();
    total_->setText(formatPriceDoubleToFrench(preview.total));
}

void SendToPreparationSheet::setSubmitting(bool submitting) {
    footer_->setSubmitting(submitting);
    close_->setEnabled(!submitting);
    if (auto* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!submitting);
    }
}

void SendToPreparationSheet::confirm() {
    launch(this, [self = QPointer<SendToPreparationSheet>(this), scope = scope_]() -> QCoro::Task<> {
        PosSendToPreparationController& controller = scope.notifier(posSendToPreparationControllerProvider);
        const bool sent = co_await controller.preparer();
        if (!self) {
            co_return;
        }
        if (sent) {
            Toast::success(self, QStringLiteral("Commande envoyée"),
                           QStringLiteral("Les items ont été envoyés en préparation."));
            closeTavikModal(self, true);
            co_return;
        }
        Toast::error(self, QStringLiteral("Envoi impossible"),
                     sendToPreparationErrorText(controller.state().globalError));
        controller.clearError();
    });
}

QCoro::Task<bool> showSendToPreparationSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    const std::optional<bool> sent =
        co_await showTavikModal<bool>(context, std::make_unique<SendToPreparationSheet>(scope), options);
    co_return sent.value_or(false);
}

}  // namespace tavik::pos
