#pragma once

// The sheet creating a category, or editing one's name and description and deleting it after a
// confirmation. It closes with true after a change (also after a delete that found the category
// already gone), so that its opener reloads; it cannot be closed while a request runs.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPushButton;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::catalogue {

class CreateCategorieSheet : public KitCard {
    Q_OBJECT

  public:
    CreateCategorieSheet(Scope scope, std::optional<CatalogueCategorie> category, QWidget* parent = nullptr);

    KitTextField* nomField() const { return nom_; }
    KitTextField* descriptionField() const { return description_; }
    bool isBusy() const { return submitting_ || deleting_; }

    void onCreate();
    void onDelete();

  private:
    QCoro::Task<> create();
    QCoro::Task<> remove();
    void setFlags(bool submitting, bool deleting);

    Scope scope_;
    std::optional<CatalogueCategorie> category_;
    KitTextField* nom_;
    KitTextField* description_;
    TavikSheetFooter* footer_;
    QPushButton* delete_ = nullptr;
    bool submitting_ = false;
    bool deleting_ = false;
};

// Opens the sheet; true after a change, nothing when closed otherwise.
QCoro::Task<std::optional<bool>> showCreateCategorieSheet(
    QWidget* context, std::optional<CatalogueCategorie> category = std::nullopt);

}  // namespace tavik::catalogue
