#pragma once

// The till's one cart: the order draft sent to the server, paired with a preview of the same
// order priced locally from the catalogue. The draft is never edited field by field: every edit
// takes a JSON copy (readDraftRaw), changes its maps and lists and reads it back
// (writeDraftRaw), so a change the draft reader refuses leaves the cart as it was.
//
// A shared terminal locked with lines keeps them; the loading of the till resumes them when the
// same operator flow comes back to the same table (reprendreApresVerrou). Leaving the session, or
// passing to another kind of session, empties the cart without any request.

#include "core/auth/auth_state.h"
#include "core/models/order_preview.h"
#include "features/staff/pos/models/order_draft.h"
#include "features/staff/pos/models/till_catalog.h"
#include "features/staff/pos/utils/catalog_price_index.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::pos {

struct PosCartEngineState {
    OrderDraft orderDraft{};
    OrderPreview orderPreview{};

    // No table, atomic, intent PREPARE, no line; a preview of total 0 without table.
    static PosCartEngineState empty();
    // "PosCartEngineState(orderDraft: ..., orderPreview: ...)", for logs.
    QString toString() const;
    bool operator==(const PosCartEngineState&) const = default;
};

class PosCartNotifier : public Notifier<PosCartEngineState> {
  public:
    PosCartEngineState build(Ref& ref) override;

    // A new order for the table (intent ENCASH, no line), whatever the cart held. No request.
    void orderInit(const QString& tableId);
    // Keeps the catalogue for the local pricing; the preview is not rebuilt.
    void setCatalog(const QList<CategoryWithProducts>& categories);

    // A deep copy of the draft's JSON: changing it never changes the cart.
    Json readDraftRaw() const;
    // Stores the draft read from `raw` next to the current preview (not rebuilt). A map the
    // draft reader refuses throws its error and stores nothing.
    void writeDraftRaw(const Json& raw);

    // One more unit of a product sold without customisation; the line's new quantity (0 when
    // the line went away). A simple line that carries a remark is never merged into.
    qint64 orderAddSimpleDelta(const QString& productId);
    // One more unit of a customised product: the components (maps with "inventory_item_id",
    // "section_component_id" and "quantite") are normalised; the same product, remark and set of
    // components merge into one line. An empty list adds a line without components; a list
    // whose components are all invalid adds nothing and returns 0.
    qint64 orderAddCustomConfirm(const QString& productId, const Json& components, const QString& remark);

    // Asks the server to drop its basket (best effort, logged), then empties the cart.
    QCoro::Task<> resetCart();
    // Only asks the server to drop its basket (best effort, logged); false when it could not.
    QCoro::Task<bool> deleteServerSidePanier();
    // True once after a lock with lines, when the draft still holds lines for `tableId`.
    bool reprendreApresVerrou(const QString& tableId);

    // Reprices the whole preview from the draft and the kept catalogue.
    void orderBuildPreviewFromCache();
    // Removes one unit of the draft line a shown preview line was priced from.
    void orderRemoveItemByPreview(JsonView previewLine);
    // Gives that draft line the remark (trimmed); on a line of several units one unit is split
    // off with the remark. Menu lines carry no remark.
    void orderUpdateRemarkByPreview(JsonView previewLine, const QString& remark);

    const Json& catalogueJson() const { return catalogueJson_; }
    const std::optional<QString>& ownerOperatorId() const { return ownerOperatorId_; }
    bool lockedWithCart() const { return lockedWithCart_; }
    // Counts the changes of the draft: equal counts mean the same, unedited draft.
    quint64 draftRevision() const { return draftRevision_; }

  private:
    void storeDraft(OrderDraft draft);
    // Adds one unit to the first line `isSameLine` accepts, or appends `newLine`; then writes the
    // draft back and reprices it. The line's new quantity.
    qint64 addOrBumpLine(const std::function<bool(JsonView)>& isSameLine, Json newLine);
    // Best effort: a failure is logged with `failureLine` and never raised.
    QCoro::Task<bool> dropServerBasket(QString failureLine);
    void silentReset();
    void onAuthChange(const std::optional<AuthState>& previous, const AuthState& next);

    Json catalogueJson_ = Json::array();
    CatalogPriceIndex priceIndex_;
    std::optional<QString> ownerOperatorId_;
    bool lockedWithCart_ = false;
    quint64 draftRevision_ = 0;
};

// One cart for the application's whole life.
extern const NotifierProvider<PosCartNotifier> posCartProvider;
// True exactly when the cart's draft has no line.
extern const Provider<bool> cartIsEmptyProvider;

}  // namespace tavik::pos
