#pragma once

// The live barcodes of an existing article: listed from the server, added (with the offer to move
// a code another article holds), and deleted after a confirmation. Embedded in the article dialog,
// or laid out for a card of the detail page.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/models/barcode_draft.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class ConflictException;
struct BarcodeMutationResult;
}  // namespace tavik

namespace tavik::stocks {

class InventoryItemBarcodesSection : public QWidget {
    Q_OBJECT
  public:
    InventoryItemBarcodesSection(Scope scope, QString itemId, bool editable, std::optional<QString> unite,
                                 bool embedded, QWidget* parent = nullptr);

    // Opens the add sheet with the article's containers, then attaches the code.
    void onAjouter();
    // The article's unit changed (an edit): the containers' labels follow it.
    void setUnite(std::optional<QString> unite);

  private:
    void show(const AsyncValue<QList<InventoryItemBarcode>>& value);
    // After a refused add: a plain error, or the offer to move the code held by another article.
    void onCollision(const ConflictException& conflict, const BarcodeDraft& draft);
    void onSupprimer(const InventoryItemBarcode& barcode);
    void toastAjout(const QString& title, const BarcodeMutationResult& result);

    Scope scope_;
    QString itemId_;
    bool editable_;
    std::optional<QString> unite_;
    QVBoxLayout* list_ = nullptr;
};

}  // namespace tavik::stocks
