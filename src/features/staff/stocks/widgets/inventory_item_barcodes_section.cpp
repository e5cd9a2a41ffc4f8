/*
 * Shows an article's barcodes from a provider and lets an editor add, move or delete them. The
 * constructor subscribes show() to the provider, and show() rebuilds the rows from each value it
 * gets. The three actions run as coroutines: they ask the person, call the API, then invalidate
 * the provider so that the list comes back through the same subscription; none edits the rows
 * itself. A refused add may pass to onCollision(), which offers to reassign the code. As the
 * section can be destroyed during a wait, each coroutine checks a QPointer before it touches
 * members again.
 */
#include "features/staff/stocks/widgets/inventory_item_barcodes_section.h"

#include "core/api/app_exception.h"
#include "core/api/services/inventory_items_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/stocks/data/barcode_collision.h"
#include "features/staff/stocks/sheets/barcode_add_sheet.h"
#include "features/staff/stocks/state/inventory_container_types_provider.h"
#include "features/staff/stocks/state/inventory_item_barcodes_provider.h"
#include "features/staff/stocks/utils/barcode_text.h"
#include "features/staff/stocks/widgets/barcode_row_tile.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/retry_error_state.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// The embedded flag is not stored: it only chooses the spacing here. Embedded, the outer margins
// are zero and the column sets the gap between header and list; otherwise the column has no gap
// and the boxes bring their own margins.
InventoryItemBarcodesSection::InventoryItemBarcodesSection(Scope scope, QString itemId, bool editable,
                                                           std::optional<QString> unite, bool embedded,
                                                           QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      itemId_(std::move(itemId)),
      editable_(editable),
      unite_(std::move(unite)) {
    setObjectName(u"inventoryItemBarcodesSection"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(embedded ? space::s12 : 0);

    auto* headerBox = new QWidget(this);
    auto* header = new QHBoxLayout(headerBox);
    header->setContentsMargins(embedded ? 0 : space::s24, embedded ? 0 : space::s24,
                               embedded ? 0 : space::s24, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(u"Codes-barres"_s, headerBox);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* line = new QLabel(u"Reconnus au scan en réception et en inventaire"_s, headerBox);
    line->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(line);
    titles->addWidget(line);
    header->addLayout(titles, 1);
    if (editable_) {
        auto* add = new QPushButton(u"Ajouter"_s, headerBox);
        add->setObjectName(u"barcodesAdd"_s);
        add->setIcon(kitIconForButton(KitIcon::plus, 16, c.primary, c.textTertiary));
        TavikButtonStyles::small().applyTo(add, ButtonKind::outlined);
        connect(add, &QPushButton::clicked, this, [this] { onAjouter(); });
        header->addWidget(add, 0, Qt::AlignVCenter);
    }
    column->addWidget(headerBox);

    auto* listBox = new QWidget(this);
    list_ = new QVBoxLayout(listBox);
    list_->setContentsMargins(embedded ? 0 : space::s24, embedded ? 0 : space::s16, embedded ? 0 : space::s24,
                              embedded ? 0 : space::s24);
    list_->setSpacing(space::s8);
    column->addWidget(listBox);

    // Subscribed last because the first value can be delivered during this call, and show() needs
    // list_ to exist.
    scope_.listen(
        inventoryItemBarcodesProvider(itemId_), this,
        [this](const AsyncValue<QList<InventoryItemBarcode>>& value) { show(value); }, FireImmediately);
}

// The unit is stored before anything is drawn, so a list still loading will use it when its answer
// reaches show(). Otherwise the current value is read again and redrawn, with no new request made
// here.
void InventoryItemBarcodesSection::setUnite(std::optional<QString> unite) {
    if (unite == unite_) {
        return;
    }
    unite_ = std::move(unite);
    const AsyncValue<QList<InventoryItemBarcode>> value = scope_.read(inventoryItemBarcodesProvider(itemId_));
    if (!value.isLoading()) {
        show(value);
    }
}

// Works in a fixed order: keep the rows during a refresh, else empty the layout, then draw exactly
// one of spinner, error, empty state or rows. The loading and error tests must come before
// value.value(), which is read only once both are ruled out.
void InventoryItemBarcodesSection::show(const AsyncValue<QList<InventoryItemBarcode>>& value) {
    if (value.isRefreshing() && value.hasValue() && !value.hasError()) {
        return;  // the codes shown stay until the new answer
    }
    // takeAt() hands over the layout item but not its widget, which is still a child of the list's
    // box. Hiding it clears the screen at once, and deleteLater() keeps it alive until control is
    // back in the event loop, in case one of its own signals is still being handled.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QWidget* host = list_->parentWidget();
    if (value.isLoading()) {
        auto* spinner = new Spinner(24, 2.5, host);
        spinner->setColor(colors(this).primary);
        list_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (value.hasError()) {
        // The retry captures copies of the scope and the id rather than the section, so it does
        // not depend on this object's members.
        auto* error = new RetryErrorState(
            u"Impossible de charger les codes-barres."_s,
            [scope = scope_, id = itemId_] { scope.invalidate(inventoryItemBarcodesProvider(id)); }, host);
        error->setObjectName(u"barcodesErrorState"_s);
        list_->addWidget(error);
        return;
    }
    const QList<InventoryItemBarcode>& barcodes = value.value();
    if (barcodes.isEmpty()) {
        list_->addWidget(new EmptyStateWidget(
            KitIcon::qrCode, u"Aucun code-barres"_s,
            u"Ajoutez le code de la bouteille et celui du carton pour les reconnaître au scan."_s, host));
        return;
    }
    for (const InventoryItemBarcode& barcode : barcodes) {
        std::optional<QString> badge;
        if (barcode.symbologie && !barcode.symbologie->isEmpty()) {
            badge = barcode.symbologie;
        }
        // Stays an empty function when the section is read-only, so no row can lead to
        // onSupprimer(). The barcode is captured by value because the loop's reference ends with
        // this call.
        std::function<void()> remove;
        if (editable_) {
            remove = [this, barcode] { onSupprimer(barcode); };
        }
        list_->addWidget(new BarcodeRowTile(formatBarcodeForDisplay(barcode),
                                            contenantLabelOf(barcode, unite_), badge, std::move(remove),
                                            host));
    }
}

// A mutation can succeed and still carry a warning: the title then shows in a warning toast with
// that text. A missing or empty warning gives the plain success toast.
void InventoryItemBarcodesSection::toastAjout(const QString& title, const BarcodeMutationResult& result) {
    if (result.warning && !result.warning->isEmpty()) {
        Toast::warning(this, title, *result.warning);
    } else {
        Toast::success(this, title);
    }
}

// Goes from the sheet to the API and ends in one of three ways: a reload with a toast,
// onCollision() for a conflict, or a logged error. A dismissed sheet gives no draft and ends it
// without a call.
void InventoryItemBarcodesSection::onAjouter() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryItemBarcodesSection> self(this);
        // The container types are read as they stand, without waiting. If they are still loading
        // or have failed, the sheet opens with an empty list of containers.
        const AsyncValue<QList<InventoryContainerType>> containers =
            scope_.read(inventoryContainerTypesByItemProvider(itemId_));
        const QList<InventoryContainerType> contenants =
            containers.isData() ? containers.value() : QList<InventoryContainerType>();
        auto entering = showBarcodeAddSheet(this, contenants, unite_);
        const std::optional<BarcodeDraft> draft = co_await entering;
        if (!self || !draft) {
            co_return;
        }
        const Scope scope = scope_;
        const QString itemId = itemId_;
        std::unique_ptr<AppException> failure;
        std::optional<BarcodeMutationResult> result;
        try {
            auto associating =
                scope.read(inventoryItemsApiProvider)
                    ->associateBarcode(itemId, draft->code, draft->containerTypeId, draft->manual);
            result = co_await associating;
        } catch (const AppException& e) {
            // The caught reference is valid only inside the handler, so a clone carries the error
            // out. From here exactly one of result and failure is set, which is why failure can be
            // dereferenced below once result is ruled out.
            failure = e.clone();
        }
        if (!self) {
            co_return;
        }
        if (result) {
            scope.invalidate(inventoryItemBarcodesProvider(itemId));
            toastAjout(u"Code-barres ajouté"_s, *result);
            co_return;
        }
        // The conflict belongs to failure, which dies with this coroutine. onCollision() must
        // therefore copy whatever it needs after it returns.
        if (const auto* conflict = dynamic_cast<const ConflictException*>(failure.get())) {
            onCollision(*conflict, *draft);
            co_return;
        }
        ErrorReporter::log(u"associateBarcode failed"_s, log_names::kBarcodes, failure->exceptionPtr());
        Toast::error(this, u"Erreur"_s, barcodeMessageForError(*failure));
    });
}

// Offers the move only for the "already associated" code; another conflict gets its ordinary
// message. With a label such as Cidre the text names « Cidre », without one it says "un autre
// article".
void InventoryItemBarcodesSection::onCollision(const ConflictException& conflict, const BarcodeDraft& draft) {
    if (conflict.code() != u"BARCODE_ALREADY_ASSOCIATED") {
        Toast::error(this, u"Erreur"_s, barcodeMessageForError(conflict));
        return;
    }
    const std::optional<BarcodeCollision> collision = barcodeCollisionOf(conflict);
    const std::optional<QString> libelle = collision ? collision->existingItemLibelle : std::nullopt;
    const QString other = libelle ? u"« "_s + *libelle + u" »"_s : u"un autre article"_s;
    const std::optional<QString> existingId = collision ? collision->existingBarcodeId : std::nullopt;
    // Reassigning needs the id of the existing barcode, so without it the person is only told that
    // the code is taken.
    if (!existingId) {
        Toast::error(this, u"Code déjà utilisé"_s, u"Ce code-barres est déjà associé à "_s + other + u"."_s);
        return;
    }
    // The label, id and draft are captured by value: the references given to onCollision() end
    // with the caller, long before the question is answered.
    launch(this, [this, other, barcodeId = *existingId, draft]() -> QCoro::Task<> {
        QPointer<InventoryItemBarcodesSection> self(this);
        auto asking = showConfirmDialog(
            this, ConfirmQuestion{.title = u"Code déjà utilisé"_s,
                                  .message = u"Ce code-barres est déjà associé à "_s + other +
                                             u". Voulez-vous le réassocier à cet article ?"_s,
                                  .confirmLabel = u"Réassocier"_s});
        const bool confirmed = co_await asking;
        if (!self || !confirmed) {
            co_return;
        }
        const Scope scope = scope_;
        const QString itemId = itemId_;
        std::unique_ptr<AppException> failure;
        std::optional<BarcodeMutationResult> result;
        try {
            auto moving = scope.read(inventoryItemsApiProvider)
                              ->reassignBarcode(barcodeId, draft.containerTypeId, itemId);
            result = co_await moving;
        } catch (const AppException& e) {
            failure = e.clone();
        }
        // Logged before the check on self, so a failed move is recorded even when the section has
        // gone. Nothing in this step uses a member.
        if (failure) {
            ErrorReporter::log(u"reassignBarcode failed"_s, log_names::kBarcodes, failure->exceptionPtr());
        }
        if (!self) {
            co_return;
        }
        if (result) {
            scope.invalidate(inventoryItemBarcodesProvider(itemId));
            toastAjout(u"Code-barres réassocié"_s, *result);
        } else {
            Toast::error(this, u"Erreur"_s, barcodeMessageForError(*failure));
        }
    });
}

// The coroutine keeps its own copy of the barcode, since the row that asked for the deletion may
// be rebuilt while the question is open.
void InventoryItemBarcodesSection::onSupprimer(const InventoryItemBarcode& barcode) {
    launch(this, [this, barcode]() -> QCoro::Task<> {
        QPointer<InventoryItemBarcodesSection> self(this);
        auto asking = showConfirmDialog(
            this, ConfirmQuestion{
                      .title = u"Supprimer ce code-barres ?"_s,
                      .message = u"Le code "_s + formatBarcodeForDisplay(barcode) +
                                 u" ne reconnaîtra plus cet article au scan. Vous pourrez le réassocier "
                                 u"plus tard."_s,
                      .confirmLabel = u"Supprimer"_s,
                      .isDestructive = true});
        const bool confirmed = co_await asking;
        if (!self || !confirmed) {
            co_return;
        }
        const Scope scope = scope_;
        const QString itemId = itemId_;
        std::unique_ptr<AppException> failure;
        // The deletion returns nothing to keep, so success is simply the absence of a failure.
        try {
            auto deleting = scope.read(inventoryItemsApiProvider)->deleteBarcode(barcode.id);
            co_await deleting;
        } catch (const AppException& e) {
            failure = e.clone();
        }
        if (failure) {
            ErrorReporter::log(u"deleteBarcode failed"_s, log_names::kBarcodes, failure->exceptionPtr());
        }
        if (!self) {
            co_return;
        }
        if (!failure) {
            // The row is not removed by hand: it stays until the reloaded list reaches show().
            scope.invalidate(inventoryItemBarcodesProvider(itemId));
            Toast::success(this, u"Code-barres supprimé"_s);
        } else {
            Toast::error(this, u"Erreur"_s, barcodeMessageForError(*failure));
        }
    });
}

}  // namespace tavik::stocks
