#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

class QLabel;

namespace tavik {

// One allergen as the card shows it.
struct AllergeneInfo {
    QString name;
    std::optional<QString> description;

    bool operator==(const AllergeneInfo&) const = default;
};

// A product's allergens: "Allergène(s) de " and its name, then "- " and each allergen's name in
// bold with its description under it; with no allergen, the localised text saying they are not
// given (the customer's language). "Fermer" closes with nothing. The customer pages open it in a
// sheet of their own.
class InfoAllergenesSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 490;

    InfoAllergenesSheet(const QString& productName, const QList<AllergeneInfo>& allergens,
                        QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refreshLanguage();

    QLabel* notFilled_ = nullptr;
};

}  // namespace tavik
