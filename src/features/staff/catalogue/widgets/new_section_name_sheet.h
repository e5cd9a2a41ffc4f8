#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::catalogue {

class CatalogueTextField;

// Asks the name of a customisation section of a product: one required field "Nom" ("Le champ
// « Nom » est requis." under it when it is blank). "Valider" closes with the name as typed,
// "Annuler" with nothing.
class NewSectionNameSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 390;

    explicit NewSectionNameSheet(QWidget* parent = nullptr);

    CatalogueTextField* nomField() const { return nom_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void validate();

    CatalogueTextField* nom_;
    TavikSheetFooter* footer_;
};

// Opens the sheet as a centred dialog; the name as typed, or nothing.
QCoro::Task<std::optional<QString>> showNewSectionNameSheet(QWidget* context);

}  // namespace tavik::catalogue
