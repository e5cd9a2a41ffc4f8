#include "features/staff/pos/sheets/menu_details_sheet.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "core/utils/money.h"
#include "features/staff/pos/sheets/product_details_sheet.h"
#include "features/staff/pos/sheets/product_no_custom_details_sheet.h"
#include "features/staff/pos/sheets/product_sheet_frame.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/utils/composition_messages.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

// A product row of a menu section: a tap outside its radio runs the row's action, and its border
// shows the readiness recorded for the product in that section.
class MenuProductRow : public QFrame {
  public:
    MenuProductRow(Scope scope, QString menuSectionId, QString productId, std::function<void()> onTap,
                   QWidget* parent)
        : QFrame(parent),
          scope_(scope),
          menuSectionId_(std::move(menuSectionId)),
          productId_(std::move(productId)),
          onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("menuProductRow"));
        setProperty("productId", productId_);
        setFixedHeight(114);
        setCursor(Qt::PointingHandCursor);
        badge_ = new QLabel(QStringLiteral("À compléter"), this);
        badge_->setObjectName(QStringLiteral("menuRowACompleter"));
        badge_->adjustSize();
        badge_->hide();
        scope_.listen(
            posMenuCompositionProvider, this, [this](const PosMenuCompositionState&) { refresh(); },
            FireImmediately);
    }

    std::optional<bool> readiness() const {
        return menuProductReadiness(scope_.read(posMenuCompositionProvider).menuProductReady, menuSectionId_,
                                    productId_);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }
    void resizeEvent(QResizeEvent*) override { badge_->move(width() - badge_->width() - 8, 6); }

  private:
    void refresh() {
        const std::optional<bool> ready = readiness();
        if (ready == shown_ && styled_) {
            return;
        }
        styled_ = true;
        shown_ = ready;
        setProperty("readiness",
                    !ready ? QString() : (*ready ? QStringLiteral("true") : QStringLiteral("false")));
        // The sheet's rules read the property: the row alone is matched again.
        restyle(this);
        badge_->setVisible(ready == false);
        badge_->raise();
    }

    Scope scope_;
    QString menuSectionId_;
    QString productId_;
    std::function<void()> onTap_;
    QLabel* badge_;
    std::optional<bool> shown_;
    bool styled_ = false;
};

// The sheet's one sheet: the sections' headers, and the product rows, whose border tells the
// readiness recorded for the product.
QString menuDetailsSheetRules(const AppColors& c) {
    return compositionSectionRules(c) +
           QStringLiteral(
               "QFrame#menuProductRow { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QFrame#menuProductRow[readiness=\"true\"] { border: 2px solid %3; }\n"
               "QFrame#menuProductRow[readiness=\"false\"] { border: 2px solid %4; }\n"
               "QLabel#menuRowACompleter { background: %5; color: %6; border-radius: " TAVIK_SHEET_RADIUS(field) ";"
               " padding: 2px 8px; font-size: 11px; font-weight: 700; }\n")
               .arg(sheetColor(c.card), sheetColor(c.border), sheetColor(c.success), sheetColor(c.error),
                    sheetColor(c.errorSurface), sheetColor(c.errorText));
}

}  // namespace

MenuSectionProductRadio::MenuSectionProductRadio(Scope scope, QString menuSectionId, QString productId,
                                                 double minChoix, double maxChoix, bool customisable,
                                                 std::function<QCoro::Task<>()> customise, QWidget* parent)
    : QAbstractButton(parent),
      scope_(scope),
      menuSectionId_(std::move(menuSectionId)),
      productId_(std::move(productId)),
      minChoix_(minChoix),
      maxChoix_(maxChoix),
      customisable_(customisable),
      customise_(std::move(customise)) {
    setObjectName(QStringLiteral("menuSectionProductRadio"));
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Choisir"));
    setProperty("productId", productId_);
    connect(this, &QAbstractButton::clicked, this, [this] { handleTap(); });
    scope_.listen(
        posMenuCompositionProvider, this,
        [this](const PosMenuCompositionState&) {
            const bool chosen =
                scope_.notifier(posMenuCompositionProvider).existsInPayload(menuSectionId_, productId_);
            setProperty("chosen", chosen);
            update();
        },
        FireImmediately);
    QTimer::singleShot(0, this, [this] {
        PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
        composition.ensureMenuSectionRule(menuSectionId_, minChoix_, maxChoix_);
        composition.refreshReadyFromCurrentData(customisable_, productId_, menuSectionId_);
    });
}

void MenuSectionProductRadio::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - 23) / 2.0, (height() - 23) / 2.0, 23, 23);
    const bool chosen =
        scope_.notifier(posMenuCompositionProvider).existsInPayload(menuSectionId_, productId_);
    painter.setPen(QPen(chosen ? c.accent : c.border, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.accent);
        painter.drawEllipse(box.adjusted(6, 6, -6, -6));
    }
}

void MenuSectionProductRadio::handleTap() {
    launch(this, [self = QPointer<MenuSectionProductRadio>(this)]() -> QCoro::Task<> {
        const std::function<QCoro::Task<>()> customise = self->customise_;
        co_await customise();
        if (!self) {
            co_return;
        }
        PosMenuCompositionNotifier& composition = self->scope_.notifier(posMenuCompositionProvider);
        if (composition.existsInPayload(self->menuSectionId_, self->productId_)) {
            composition.menuDeselectProduct(self->menuSectionId_, self->productId_, self->maxChoix_);
        } else {
            composition.menuSelectProduct(self->menuSectionId_, self->productId_, self->customisable_,
                                          std::nullopt, self->maxChoix_);
        }
        QTimer::singleShot(0, self, [self] {
            PosMenuCompositionNotifier& holder = self->scope_.notifier(posMenuCompositionProvider);
            holder.refreshReadyFromCurrentData(self->customisable_, self->productId_, self->menuSectionId_);
            holder.recomputeAddableToCart();
            self->update();
        });
    });
}

MenuDetailsSheet::MenuDetailsSheet(Scope scope, QString tableId, CatalogItem menu, QWidget* parent)
    : QWidget(parent), scope_(scope), tableId_(std::move(tableId)), menu_(std::move(menu)) {
    setObjectName(QStringLiteral("menuDetailsSheet"));
    // The empty composition is in place before any radio registers its rule.
    QTimer::singleShot(
        0, this, [this] { scope_.notifier(posMenuCompositionProvider).orderMenuStart(menu_.id, tableId_); });
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(menuDetailsSheetRules(c));
    QVBoxLayout* column = ProductSheetFrame::build(
        this, nullptr, [this] { onClose(); }, {}, ProductSheetFrame::ClosePlace::right);
    QWidget* content = column->parentWidget();
    column->addWidget(kitLabel(menu_.nom, t.titleLarge.withColor(c.textPrimary).weight(700), content,
                               QStringLiteral("menuName")));
    QLabel* description =
        kitLabel(menu_.description.value_or(QString()), t.bodyMedium.withColor(c.textSecondary), content,
                 QStringLiteral("menuDescription"));
    description->setMaximumHeight(3 * description->fontMetrics().lineSpacing() + 2);
    description->setVisible(!description->text().isEmpty());
    column->addWidget(description);
    column->addWidget(kitLabel(formatPriceDoubleToFrench(menu_.prix),
                               t.titleMedium.withColor(c.textPrimary).weight(700), content,
                               QStringLiteral("menuPrice")));
    for (const MenuSection& section : std::as_const(menu_.sectionsMenu)) {
        column->addWidget(sectionBlock(section, content));
    }
    column->addWidget(new KitDivider(content));
    auto* add = new QPushButton(QStringLiteral("Ajouter"), content);
    add->setObjectName(QStringLiteral("menuAddButton"));
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(content).applyTo(add, ButtonKind::filled);
    connect(add, &QPushButton::clicked, this, [this] { onAjouter(); });
    column->addWidget(add);
    column->addStretch();
}

QSize MenuDetailsSheet::sizeHint() const {
    return ProductSheetFrame::sizeIn(this);
}

QWidget* MenuDetailsSheet::sectionBlock(const MenuSection& section, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("menuSectionBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    column->addWidget(new KitDivider(block));
    addCompositionSectionHeader(column, block, section.nom, section.minChoix, section.maxChoix);
    for (const MenuChoice& choice : section.produitsMenu) {
        column->addWidget(productRow(section, choice, block));
    }
    return block;
}

QWidget* MenuDetailsSheet::productRow(const MenuSection& section, const MenuChoice& choice, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new MenuProductRow(
        scope_, section.id, choice.id, [this, section, choice] { onTapProduct(section, choice); }, parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    line->setSpacing(space::s12);
    auto* image = new ProductImage(10, row);
    image->setFixedSize(80, 80);
    image->setAddress(resolveMediaUrl(choice.imageUrl, scope_.read(mediaBaseUrlProvider)));
    line->addWidget(image);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    QString name = choice.nom;
    if (choice.prixExtra.value_or(0) != 0) {
        name += QStringLiteral(" +") + formatPriceDoubleToFrench(*choice.prixExtra);
    }
    QLabel* nameLabel = kitLabel(name, t.bodyMedium.withColor(c.textPrimary).weight(600), row,
                                 QStringLiteral("menuChoiceName"));
    nameLabel->setMaximumHeight(2 * nameLabel->fontMetrics().lineSpacing() + 2);
    texts->addWidget(nameLabel);
    if (choice.description && !choice.description->isEmpty()) {
        QLabel* description =
            kitLabel(choice.description.value(), t.bodySmall.withColor(c.textSecondary), row);
        description->setMaximumHeight(2 * description->fontMetrics().lineSpacing() + 2);
        texts->addWidget(description);
    }
    texts->addStretch();
    line->addLayout(texts, 1);
    const double maxChoix = double(section.maxChoix);
    auto customise = [this, section, choice]() -> QCoro::Task<> {
        PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
        if (const std::optional<CatalogItem> item = composition.menuRowItemToCustomise(section.id, choice)) {
            co_await showProductDetailsSheetInMenu(this, scope_, *item, choice.id, section.id, true);
        }
    };
    auto* radio = new MenuSectionProductRadio(scope_, section.id, choice.id, double(section.minChoix),
                                              maxChoix, choice.estPersonnalisable, customise, row);
    radio->setAccessibleName(name);  // the choice the row shows
    line->addWidget(radio);
    return row;
}

void MenuDetailsSheet::onTapProduct(const MenuSection& section, const MenuChoice& choice) {
    PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
    composition.menuSelectProduct(section.id, choice.id, choice.estPersonnalisable, QString(),
                                  double(section.maxChoix));
    launch(this, [self = QPointer<MenuDetailsSheet>(this), section, choice]() -> QCoro::Task<> {
        const CatalogItem item = CatalogItem::fromMenuChoice(choice);
        if (choice.estPersonnalisable) {
            co_await showProductDetailsSheetInMenu(self, self->scope_, item, choice.id, section.id, false);
        } else {
            co_await showProductNoCustomDetailsSheet(self, self->scope_, item, section.id, choice.id);
        }
        if (self) {
            self->scope_.notifier(posMenuCompositionProvider).recomputeAddableToCart();
        }
    });
}

void MenuDetailsSheet::onAjouter() {
    PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
    composition.recomputeAddableToCart();
    if (composition.state().isAddableToCart) {
        composition.orderMenuSyncToDraft();
        closeTavikModal(this);
        return;
    }
    const PosMenuCompositionState& state = composition.state();
    const std::optional<QString> message =
        premierManqueMessage(menu_.sectionsMenu, state.menuSectionsPayload, state.menuProductReady);
    launch(this, [self = QPointer<MenuDetailsSheet>(this), message]() -> QCoro::Task<> {
        co_await showMauvaisChoixMsgSheet(self, message);
    });
}

void MenuDetailsSheet::onClose() {
    closeTavikModal(this);
    scope_.notifier(posMenuCompositionProvider).orderMenuCancel();
}

QCoro::Task<> showMenuDetailsSheet(QWidget* context, Scope scope, QString tableId, CatalogItem menu) {
    TavikModalOptions options;
    options.barrierDismissible = false;
    options.isScrollControlled = true;
    options.enableDrag = false;
    co_await showTavikModalAny(context, std::make_unique<MenuDetailsSheet>(scope, tableId, std::move(menu)),
                               options);
}

}  // namespace tavik::pos
