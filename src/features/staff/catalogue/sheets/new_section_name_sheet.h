#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::catalogue {

// A new section of a menu as typed: the name is not trimmed, the description may be empty.
struct NewMenuSection {
    QString nom;
    QString description;
    bool operator==(const NewMenuSection&) const = default;
};

// Asks the name of a new section: one required field "Nom" ("Le champ « Nom » est requis." under
// it when it is blank), and for a menu section a "Description" that may stay empty. "Valider"
// closes with the texts as typed (the name alone for a product's section, a NewMenuSection for a
// menu's), "Annuler" with nothing.
class NewSectionNameSheet : public KitCard {
    Q_OBJECT
  public:
    // A customisation section of a product, or a section of a menu.
    enum class Kind { produit, menu };
    static constexpr int kWidth = 390;

    explicit NewSectionNameSheet(Kind kind = Kind::produit, QWidget* parent = nullptr);

    KitTextField* nomField() const { return nom_; }
    KitTextField* descriptionField() const { return description_; }  // null for a product
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void validate();

    KitTextField* nom_;
    KitTextField* description_ = nullptr;
    TavikSheetFooter* footer_;
};

// Open the sheet as a centred dialog: the product section's name as typed, or nothing.
QCoro::Task<std::optional<QString>> showNewSectionNameSheet(QWidget* context);
// The menu section as typed, or nothing.
QCoro::Task<std::optional<NewMenuSection>> showNewMenuSectionSheet(QWidget* context);

}  // namespace tavik::catalogue
