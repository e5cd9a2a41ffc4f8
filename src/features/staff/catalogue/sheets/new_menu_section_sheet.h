#pragma once

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::catalogue {

class CatalogueTextField;

// A new section of a menu as typed: the name is not trimmed, the description may be empty.
struct NewMenuSection {
    QString nom;
    QString description;
    bool operator==(const NewMenuSection&) const = default;
};

// Asks the name (required) and the description of a new menu section. "Valider" closes with both
// texts as typed once the name is not blank; "Annuler" closes with nothing.
class NewMenuSectionSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 390;
    explicit NewMenuSectionSheet(QWidget* parent = nullptr);
    CatalogueTextField* nomField() const { return nom_; }
    CatalogueTextField* descriptionField() const { return description_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void validate();
    CatalogueTextField* nom_;
    CatalogueTextField* description_;
    TavikSheetFooter* footer_;
};

// Opens the sheet as a centred dialog; the section typed, or nothing.
QCoro::Task<std::optional<NewMenuSection>> showNewMenuSectionSheet(QWidget* context);

}  // namespace tavik::catalogue
