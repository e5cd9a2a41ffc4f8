/*
 * Builds the dialog in which a customisable product is composed, either as a cart line of its own
 * or as a choice inside a menu; inMenu_ picks the branch throughout. The sheet holds no component
 * choice: each row's control works on the shared composition notifier, which onAdd later reads to
 * decide whether the product can go through. The remark lives in the editor, and in a menu
 * syncRemarkToMenu copies it to the notifier after a pause in typing, at once for direct changes,
 * and before closing.
 */
#include "features/staff/pos/sheets/product_details_sheet.h"

#include "core/utils/money.h"
#include "features/staff/pos/sheets/allergenes_info_sheet.h"
#include "features/staff/pos/sheets/product_sheet_frame.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/utils/composition_messages.h"
#include "features/staff/pos/widgets/choice_controls.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/widgets/remarks/pos_remark_editor.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

using namespace std::chrono_literals;

// Names the pending remark write. Debounce and cancel must use the same key, or an immediate write
// would leave the delayed one waiting.
const QString kRemarkDebounce = QStringLiteral("product_details_remark");

}  // namespace

// Outside a menu both ids are left out: produitId() then falls back to the item's own id and
// menuSectionIdOrEmpty() to an empty string. The members initialise in the order the header
// declares them.
ProductDetailsSheet::ProductDetailsSheet(Scope scope, CatalogItem item, bool inMenu,
                                         std::optional<QString> productId,
                                         std::optional<QString> menuSectionId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      item_(std::move(item)),
      inMenu_(inMenu),
      productId_(std::move(productId)),
      menuSectionId_(std::move(menuSectionId)) {
    setObjectName(QStringLiteral("productDetailsSheet"));
    // The sheet is the debouncer's parent, so the debouncer goes when the sheet does; whatever
    // must be stored has to be written before that.
    debouncer_ = new KeyedDebouncer(scope_.read(clockProvider), this);
    PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
    if (!inMenu_) {
        // Before any control registers its rule (they register after the first frame too).
        QTimer::singleShot(0, this,
                           [this] { scope_.notifier(posMenuCompositionProvider).resetProductComposition(); });
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one sheet: the sections' headers.
    setStyleSheet(compositionSectionRules(c));
    // The null argument means no header picture, so the frame shows only its row of buttons. The
    // layout returned sits on the widget inside the scroll area, which is why its parentWidget()
    // serves below as the parent of every label and control.
    QVBoxLayout* column = ProductSheetFrame::build(
        this, nullptr, [this] { onClose(); },
        [this] {
            // The coroutine takes a guarded pointer and its own copy of the item, so it reads
            // nothing through the sheet; the pointer becomes null if the sheet is destroyed first.
            launch(this, [self = QPointer<ProductDetailsSheet>(this), item = item_]() -> QCoro::Task<> {
                co_await showAllergenesInfoSheet(self, item);
            });
        });
    QWidget* content = column->parentWidget();

    column->addWidget(kitLabel(item_.nom.isEmpty() ? QStringLiteral("Produit") : item_.nom,
                               t.titleLarge.withColor(c.textPrimary).weight(700), content,
                               QStringLiteral("productName")));
    const QString description = item_.description && !item_.description->isEmpty()
                                    ? *item_.description
                                    : QStringLiteral("Description");
    QLabel* descriptionLabel = kitLabel(description, t.bodyMedium.withColor(c.textSecondary), content,
                                        QStringLiteral("productDescription"));
    // Caps the description at three lines plus 2 pixels: with a line spacing of 20, at most 62
    // pixels.
    descriptionLabel->setMaximumHeight(3 * descriptionLabel->fontMetrics().lineSpacing() + 2);
    column->addWidget(descriptionLabel);
    // On its own the product shows its price even when that is zero. In a menu the price is a
    // supplement, so it appears with a plus sign and only when it differs from zero.
    if (!inMenu_) {
        column->addWidget(kitLabel(formatPriceDoubleToFrench(item_.prix),
                                   t.titleMedium.withColor(c.textPrimary).weight(700), content,
                                   QStringLiteral("productPrice")));
    } else if (item_.prix != 0) {
        column->addWidget(kitLabel(
            u'+' + formatPriceDoubleToFrench(item_.prix) + QStringLiteral(" supplémentaire"),
            t.titleSmall.withColor(c.textPrimary).weight(600), content, QStringLiteral("productPrice")));
    }
    for (const ProductSection& section : std::as_const(item_.sectionsProduit)) {
        column->addWidget(sectionBlock(section, content));
    }

    column->addWidget(new KitDivider(content));
    column->addWidget(
        kitLabel(QStringLiteral("Remarque"), t.titleSmall.withColor(c.textPrimary).weight(600), content));
    // Reopening the product in the same menu section brings back the remark stored under that
    // section and product. On its own the sheet starts with an empty remark.
    const QString storedRemark =
        inMenu_ ? composition.menuRemarkFor(menuSectionIdOrEmpty(), produitId()) : QString();
    remark_ =
        new PosRemarkEditor(QStringLiteral("(Optionnel) Ajoutez une remarque ici..."), storedRemark, content);
    // Typing is stored only in a menu, after 2 s. On its own nothing is written meanwhile, since
    // onAdd reads the editor's text directly.
    connect(remark_, &PosRemarkEditor::typed, this, [this] {
        if (inMenu_) {
            debouncer_->debounce(kRemarkDebounce, 2s, [this] { syncRemarkToMenu(); });
        }
    });
    // Needs no test of inMenu_ here, because syncRemarkToMenu returns at once outside a menu.
    connect(remark_, &PosRemarkEditor::changedAtOnce, this, [this] { syncRemarkToMenu(); });
    column->addWidget(remark_);

    auto* add = new QPushButton(QStringLiteral("Ajouter"), content);
    add->setObjectName(QStringLiteral("productAddButton"));
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(content).applyTo(add, ButtonKind::filled);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    column->addWidget(add);
    column->addStretch();
}

ProductDetailsSheet::~ProductDetailsSheet() = default;

QSize ProductDetailsSheet::sizeHint() const {
    return ProductSheetFrame::sizeIn(this);
}

// Lays out one section: its header with the minimum and maximum, then a row per component. Each
// row's control receives the ids and limits it needs to find its choice, so the block itself keeps
// no state.
QWidget* ProductDetailsSheet::sectionBlock(const ProductSection& section, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("productSectionBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, space::s8, 0, 0);
    column->setSpacing(space::s6);
    addCompositionSectionHeader(column, block, section.nom, section.quantiteMin, section.quantiteMax);
    for (const ProductComponent& component : section.componentsProduit) {
        auto* row = new QWidget(block);
        row->setObjectName(QStringLiteral("componentRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, space::s2, 0, space::s2);
        QString label = component.nom;
        // A component priced at 0 shows its name alone. The label with any price added is also
        // what the control receives in its place.
        if (component.prixUnitaire > 0) {
            label += QStringLiteral(" +") + formatPriceDoubleToFrench(component.prixUnitaire);
        }
        line->addWidget(
            kitLabel(label, t.bodyMedium.withColor(c.textPrimary), row, QStringLiteral("componentName")), 1);
        ChoiceControlPlace place{section.id,
                                 component.inventoryItemId,
                                 section.quantiteMin,
                                 section.quantiteMax,
                                 menuSectionIdOrEmpty(),
                                 produitId(),
                                 label};
        // Both controls take the same place; outside a menu its section id is empty and its
        // product id is normally the item's own.
        if (inMenu_) {
            line->addWidget(new MenuChoiceControl(scope_, place, row));
        } else {
            line->addWidget(new ProduitChoiceControl(scope_, place, row));
        }
        column->addWidget(row);
    }
    return block;
}

// Writes the editor's current text under the product and menu section. The delayed write is
// cancelled first, so the same remark is not stored a second time when the timer would have fired.
void ProductDetailsSheet::syncRemarkToMenu() {
    if (!inMenu_) {
        return;
    }
    debouncer_->cancel(kRemarkDebounce);
    scope_.notifier(posMenuCompositionProvider)
        .setProductRemark(produitId(), remark_->text(), menuSectionIdOrEmpty());
}

// Storing comes before closing so that a remark typed less than 2 s ago does not depend on a timer
// the sheet owns.
void ProductDetailsSheet::onClose() {
    syncRemarkToMenu();
    closeTavikModal(this);
}

// Either closes the sheet or leaves it open and explains why the choices do not pass. The message
// is looked up only when the composition is not addable, and stays empty if no section is found at
// fault.
void ProductDetailsSheet::onAdd() {
    PosMenuCompositionNotifier& composition = scope_.notifier(posMenuCompositionProvider);
    const bool addable = composition.state().isAddableToCart;
    std::optional<QString> message;
    if (!addable) {
        // The totals come from different readings: in a menu they are looked up by menu section,
        // product and section, on its own by section alone.
        message = firstInvalidSectionMessage(item_.sectionsProduit, [&](const QString& sectionId) {
            return inMenu_ ? composition.menuSectionTotalFor(menuSectionIdOrEmpty(), produitId(), sectionId)
                           : composition.readSectionTotalFor(sectionId);
        });
    }
    // In a menu, a composition that is not addable still passes when no section of this product
    // yields a message. On its own, only the addable flag lets it through.
    if (addable || (inMenu_ && !message)) {
        if (inMenu_) {
            syncRemarkToMenu();
            closeTavikModal(this);
            return;
        }
        // The choices and the remark are read at the moment of the click. A returned quantity of 1
        // closes the sheet, while 0 falls through to the message below.
        const qint64 quantity =
            scope_.notifier(posCartProvider)
                .orderAddCustomConfirm(produitId(), composition.state().bodyListChoices, remark_->text());
        if (quantity > 0) {
            closeTavikModal(this);
            return;
        }
        // The cart refused every chosen component: say so rather than close having added nothing.
        message.reset();
    }
    // Reached by choices that did not pass and by a cart that added nothing; the sheet stays open,
    // so the choices can be corrected.
    launch(this, [self = QPointer<ProductDetailsSheet>(this), message]() -> QCoro::Task<> {
        co_await showMauvaisChoixMsgSheet(self, message);
    });
}

// Passes false for inMenu and leaves out both ids, which selects the cart branch of onAdd.
QCoro::Task<> showProductDetailsSheet(QWidget* context, Scope scope, CatalogItem item) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    options.enableDrag = false;
    co_await showTavikModalAny(context, std::make_unique<ProductDetailsSheet>(scope, std::move(item), false),
                               options);
}

// Here the caller decides whether a click outside closes the dialog; dragging is off in both
// openings. The product id comes before the section id, and as both are strings the compiler would
// not notice a swap.
QCoro::Task<> showProductDetailsSheetInMenu(QWidget* context, Scope scope, CatalogItem item,
                                            QString productId, QString menuSectionId,
                                            bool barrierDismissible) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = barrierDismissible;
    options.enableDrag = false;
    co_await showTavikModalAny(
        context,
        std::make_unique<ProductDetailsSheet>(scope, std::move(item), true, productId, menuSectionId),
        options);
}

}  // namespace tavik::pos
