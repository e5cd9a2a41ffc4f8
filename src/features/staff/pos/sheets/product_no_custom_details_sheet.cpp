/*
 * Shows a menu's plain product with its picture and description, and lets staff attach a remark to
 * it. The remark starts from the one in the shared composition notifier and goes back there
 * through flushRemark: 2 s after typing, at once for direct changes, and whenever the cross or the
 * add button closes the sheet. Both buttons take the same path through closeStored, so neither
 * discards the text.
 */
#include "features/staff/pos/sheets/product_no_custom_details_sheet.h"

#include "core/api/media_base_url_provider.h"
#include "core/models/media_upload.h"
#include "features/staff/pos/sheets/allergenes_info_sheet.h"
#include "features/staff/pos/sheets/product_sheet_frame.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/remarks/pos_remark_editor.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

using namespace std::chrono_literals;

// Shared by the delayed write and its cancellation in flushRemark, which must name the same entry.
const QString kNoCustomRemarkDebounce = QStringLiteral("product_no_custom_remark");

}  // namespace

// Takes the menu section id before the product id, the reverse of ProductDetailsSheet; both are
// strings, so a swap would compile and file the remark under the wrong pair.
ProductNoCustomDetailsSheet::ProductNoCustomDetailsSheet(Scope scope, CatalogItem item, QString menuSectionId,
                                                         QString productId, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      item_(std::move(item)),
      menuSectionId_(std::move(menuSectionId)),
      productId_(std::move(productId)) {
    setObjectName(QStringLiteral("productNoCustomDetailsSheet"));
    // Belongs to the sheet and ends with it, so closeStored writes the remark itself rather than
    // relying on the pending timer.
    debouncer_ = new KeyedDebouncer(scope_.read(clockProvider), this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    // Created without a parent: the frame adds it to the header's layout, which gives it a parent
    // and with it an owner.
    image_ = new ProductImage(20);
    image_->setObjectName(QStringLiteral("productHeaderImage"));
    image_->setRoundTopOnly(true);
    image_->setFixedHeight(200);
    // The base address is read once, while the sheet is built.
    image_->setAddress(resolveMediaUrl(item_.pathImage, scope_.read(mediaBaseUrlProvider)));

    // The picture fills the header, with the cross and the allergens button laid over it. The
    // cross runs closeStored, so closing keeps the remark.
    QVBoxLayout* column = ProductSheetFrame::build(
        this, image_, [this] { closeStored(); },
        [this] {
            // The guarded pointer and the copied item let the coroutine run without reaching into
            // the sheet's members.
            launch(this,
                   [self = QPointer<ProductNoCustomDetailsSheet>(this), item = item_]() -> QCoro::Task<> {
                       co_await showAllergenesInfoSheet(self, item);
                   });
        });
    QWidget* content = column->parentWidget();

    auto* name = new QLabel(item_.nom, content);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    t.titleLarge.withColor(c.textPrimary).weight(600).applyTo(name);
    column->addWidget(name);
    // A missing description and an empty one both give the placeholder word, so the label is never
    // blank.
    auto* description =
        new QLabel(item_.description && !item_.description->isEmpty() ? *item_.description
                                                                      : QStringLiteral("Description"),
                   content);
    description->setObjectName(QStringLiteral("productDescription"));
    description->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(description);
    // Limits the wrapped text to three lines and 2 spare pixels, for example 56 pixels at a line
    // spacing of 18; a longer text does not push the remark further down.
    description->setMaximumHeight(3 * description->fontMetrics().lineSpacing() + 2);
    column->addWidget(description);
    column->addWidget(new KitDivider(content));
    auto* label = new QLabel(QStringLiteral("Remarque"), content);
    t.titleSmall.withColor(c.textPrimary).weight(600).applyTo(label);
    column->addWidget(label);
    // Reads with the section id first, whereas setProductRemark below takes the product id first
    // and the section id last.
    remark_ = new PosRemarkEditor(
        QStringLiteral("(Optionnel) Ajoutez une remarque ici..."),
        scope_.notifier(posMenuCompositionProvider).menuRemarkFor(menuSectionId_, productId_), content);
    // The text is not captured here: flushRemark reads it when the delay ends, so the latest
    // wording is stored.
    connect(remark_, &PosRemarkEditor::typed, this,
            [this] { debouncer_->debounce(kNoCustomRemarkDebounce, 2s, [this] { flushRemark(); }); });
    connect(remark_, &PosRemarkEditor::changedAtOnce, this, [this] { flushRemark(); });
    column->addWidget(remark_);
    auto* add = new QPushButton(QStringLiteral("Ajouter"), content);
    add->setObjectName(QStringLiteral("productAddButton"));
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.white, c.textTertiary));
    TavikButtonStyles::sheetConfirm(content).applyTo(add, ButtonKind::filled);
    connect(add, &QPushButton::clicked, this, [this] { closeStored(); });
    column->addWidget(add);
    column->addStretch();
}

QSize ProductNoCustomDetailsSheet::sizeHint() const {
    return ProductSheetFrame::sizeIn(this);
}

// Cancels the delayed write before storing, so a direct change or a close is not followed by a
// second write of the same remark. An empty editor is stored too, which is how a cleared remark
// replaces the earlier one.
void ProductNoCustomDetailsSheet::flushRemark() {
    debouncer_->cancel(kNoCustomRemarkDebounce);
    scope_.notifier(posMenuCompositionProvider).setProductRemark(productId_, remark_->text(), menuSectionId_);
}

// The order matters: the remark is read from the editor while the sheet is still open, then the
// dialog closes.
void ProductNoCustomDetailsSheet::closeStored() {
    flushRemark();
    closeTavikModal(this);
}

// Neither a click outside nor a drag closes this dialog, which leaves closing to the buttons that
// store the remark first.
QCoro::Task<> showProductNoCustomDetailsSheet(QWidget* context, Scope scope, CatalogItem item,
                                              QString menuSectionId, QString productId) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    options.enableDrag = false;
    co_await showTavikModalAny(
        context,
        std::make_unique<ProductNoCustomDetailsSheet>(scope, std::move(item), menuSectionId, productId),
        options);
}

}  // namespace tavik::pos
