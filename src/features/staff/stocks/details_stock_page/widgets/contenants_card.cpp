#include "features/staff/stocks/details_stock_page/widgets/contenants_card.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/data/inventory_container_types_api.h"
#include "features/staff/stocks/sheets/inventory_container_creation_modal.h"
#include "features/staff/stocks/state/inventory_container_types_provider.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/sheets/avertissement_sheets.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

ContenantRow::ContenantRow(const InventoryContainerType& contenant, const QString& unite,
                           std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), onEdit_(std::move(onEdit)) {
    setObjectName(u"contenantRow"_s);
    if (onEdit_) {
        setCursor(Qt::PointingHandCursor);
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, space::s10, space::s8, space::s10);
    row->setSpacing(space::s10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s8);
    auto* nom = new ElidedLabel(contenant.nom, 1, this);
    nom->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    top->addWidget(nom, 1);
    if (contenant.isDefault) {
        auto* badge = new QLabel(u"PAR DÉFAUT"_s, this);
        badge->setObjectName(u"contenantDefaut"_s);
        badge->setAutoFillBackground(true);
        QPalette palette = badge->palette();
        palette.setColor(QPalette::Window, c.primaryTint);
        badge->setPalette(palette);
        badge->setContentsMargins(space::s6, space::hairline, space::s6, space::hairline);
        t.labelSmall.weight(700).withColor(c.primary).applyTo(badge);
        top->addWidget(badge, 0, Qt::AlignVCenter);
    }
    texts->addLayout(top);
    auto* contenance =
        new QLabel(u"Contenance : "_s + formatNombreFr(contenant.contenance) + u' ' + unite, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(contenance);
    texts->addWidget(contenance);
    row->addLayout(texts, 1);
    if (onDelete) {
        auto* bin = new IconButton(KitIcon::trash, u"Supprimer"_s, this, 36, 18);
        bin->setObjectName(u"contenantDelete"_s);
        connect(bin, &QToolButton::clicked, this, std::move(onDelete));
        row->addWidget(bin, 0, Qt::AlignVCenter);
    }
}

void ContenantRow::mouseReleaseEvent(QMouseEvent* event) {
    if (onEdit_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onEdit_();
    }
}

void ContenantRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card);
    painter.fillPath(frame, colors(this).surfaceRaised);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(frame);
}

ContenantsCard::ContenantsCard(Scope scope, QString itemId, QString unite, InventoryItem article,
                               QWidget* parent)
    : DetailsCard(parent),
      scope_(scope),
      itemId_(std::move(itemId)),
      unite_(std::move(unite)),
      article_(std::move(article)),
      manage_(readPermissionOptimistic(scope, PermissionCode::stockManage)) {
    setObjectName(u"contenantsCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    column()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column()->setSpacing(space::s16);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Formats des contenants"_s, this);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    uniteLine_ = new QLabel(u"Unité de référence : "_s + unite_, this);
    uniteLine_->setObjectName(u"contenantsUnite"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(uniteLine_);
    titles->addWidget(uniteLine_);
    header->addLayout(titles, 1);
    if (manage_) {
        auto* add = new QPushButton(u"Ajouter"_s, this);
        add->setObjectName(u"contenantsAdd"_s);
        add->setIcon(kitIconForButton(KitIcon::plus, 16, c.primary, c.textTertiary));
        TavikButtonStyles::small().applyTo(add, ButtonKind::outlined);
        connect(add, &QPushButton::clicked, this, [this] { openModal(std::nullopt); });
        header->addWidget(add, 0, Qt::AlignVCenter);
    }
    column()->addLayout(header);
    auto* bodyHost = new QWidget(this);
    body_ = new QVBoxLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(space::s8);
    column()->addWidget(bodyHost);
    scope_.listen(
        inventoryContainerTypesByItemProvider(itemId_), this,
        [this](const AsyncValue<QList<InventoryContainerType>>& value) { show(value); }, FireImmediately);
}

void ContenantsCard::setArticle(const InventoryItem& article) {
    article_ = article;
    if (article.unite == unite_) {
        return;
    }
    unite_ = article.unite;
    uniteLine_->setText(u"Unité de référence : "_s + unite_);
    const AsyncValue<QList<InventoryContainerType>> value =
        scope_.read(inventoryContainerTypesByItemProvider(itemId_));
    if (!value.isLoading()) {
        show(value);
    }
}

void ContenantsCard::show(const AsyncValue<QList<InventoryContainerType>>& value) {
    if (value.isRefreshing() && value.hasValue() && !value.hasError()) {
        return;
    }
    replaceCardBody(body_, nullptr);
    QWidget* host = body_->parentWidget();
    if (value.isLoading()) {
        auto* spinner = new Spinner(24, 2.5, host);
        spinner->setColor(colors(this).primary);
        body_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (value.hasError()) {
        body_->addWidget(new RetryErrorState(
            u"Une erreur est survenue."_s,
            [scope = scope_, id = itemId_] { scope.invalidate(inventoryContainerTypesByItemProvider(id)); },
            host));
        return;
    }
    if (value.value().isEmpty()) {
        body_->addWidget(
            new EmptyStateWidget(KitIcon::listCheck, u"Aucun contenant"_s, u"Ajoutez en un !"_s, host));
        return;
    }
    for (const InventoryContainerType& contenant : value.value()) {
        std::function<void()> edit;
        std::function<void()> del;
        if (manage_) {
            edit = [this, contenant] { openModal(contenant); };
            del = [this, contenant] { remove(contenant); };
        }
        body_->addWidget(new ContenantRow(contenant, unite_, std::move(edit), std::move(del), host));
    }
}

void ContenantsCard::openModal(std::optional<InventoryContainerType> editing) {
    launch(this, [this, editing]() -> QCoro::Task<> {
        QPointer<ContenantsCard> self(this);
        const Scope scope = scope_;
        const QString itemId = itemId_;
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.isScrollControlled = true;
        auto shown = showTavikModalAny(
            this, std::make_unique<InventoryContainerCreationModal>(scope, article_, editing), options);
        co_await shown;
        if (self) {
            scope.invalidate(inventoryContainerTypesByItemProvider(itemId));
        }
    });
}

void ContenantsCard::remove(const InventoryContainerType& contenant) {
    launch(this, [this, id = contenant.id]() -> QCoro::Task<> {
        QPointer<ContenantsCard> self(this);
        auto asking = showAvertissementSupprimeSheet(this);
        const std::optional<bool> confirmed = co_await asking;
        if (!self || confirmed != true) {
            co_return;
        }
        const Scope scope = scope_;
        const QString itemId = itemId_;
        try {
            auto deleting = scope.read(inventoryContainerTypesApiProvider)->del(id);
            co_await deleting;
        } catch (const AppException&) {
            // Refused: logged only, the row stays as the server has it.
            ErrorReporter::log(u"deleteContenant failed"_s, log_names::kDetailsStock,
                               std::current_exception());
            co_return;
        }
        if (self) {
            scope.invalidate(inventoryContainerTypesByItemProvider(itemId));
        }
    });
}

}  // namespace tavik::stocks
