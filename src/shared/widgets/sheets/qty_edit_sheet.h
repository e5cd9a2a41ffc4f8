#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

class QLineEdit;

namespace tavik {

class TavikSheetFooter;

// How the quantity card writes the value it opens with: the shortest text that reads back as the
// same number, with a point, a whole number keeping one decimal (2 shows 2.0, 2.5 shows 2.5).
QString qtyEditInitialText(std::optional<double> value);

// The card that edits one number (a quantity, a price): the caller's title and subtitle, a
// one-line field for a decimal number (a comma or a point), focused on opening. "Valider" closes
// with the number read (blanks around ignored, any sign, zero included) and does nothing while the
// text is not a number ("NaN", "Infinity" and numbers beyond the range of a double are not);
// "Annuler" closes with the value it was given.
class QtyEditSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 500;

    QtyEditSheet(const QString& title, const QString& subtitle, std::optional<double> value,
                 const std::optional<QString>& hint = std::nullopt, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    void validate();

    QLineEdit* field_;
    TavikSheetFooter* footer_;
};

// Opens the quantity card as a centred dialog: the number entered, the value given on "Annuler",
// nothing on a click outside.
QCoro::Task<std::optional<double>> showQtyEditSheet(QWidget* context, QString subtitle,
                                                    std::optional<double> value, QString title,
                                                    std::optional<QString> hint = std::nullopt);

}  // namespace tavik
