#pragma once

// One line of a stock-take being counted: the article and its unit, the theoretical quantity, the
// counted quantity (a field while the count may be edited) and the difference. A row follows its
// line in place as values are typed and saved; only a switch between editable and read-only, or
// between the phone and wide layouts, builds it again, so a field never loses what is typed in it.

#include "features/staff/stocks/models/stock_inventory_count.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {
class ElidedLabel;
class KitBadgeLabel;
class KitTextField;
class Spinner;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::stocks {

// A small muted caption over a value in `valueStyle`; `value` receives the value's label.
QWidget* inventaireCaptionedValue(const QString& caption, const AppTextStyle& valueStyle, QLabel*& value,
                                  QWidget* parent);

// What a row shows, read from the count and the typed values.
struct InventoryLineCountView {
    StockInventoryLine line{};
    std::optional<double> counted{};
    std::optional<double> ecart{};
    bool saving = false;
    bool readOnly = false;
    bool operator==(const InventoryLineCountView&) const = default;
};

// The counted-quantity field, the kit's plain field with no caption: digits, "." and "," only, the
// hint "Réelle", and the message of a text that is no number under it, shown as it is typed. Its
// text is set once, when it is built; `onChanged` gets the raw text of every change the user makes.
KitTextField* newQuantiteReelleField(std::optional<double> counted,
                                     std::function<void(const QString&)> onChanged, QWidget* parent);

class InventoryLineCountRow : public QWidget {
    Q_OBJECT
  public:
    // `onChanged` gets the field's raw text at every change.
    InventoryLineCountRow(const InventoryLineCountView& view, bool phoneLayout,
                          std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // What a refill compares: a row of the same stamp shows the same.
    static size_t stampOf(const InventoryLineCountView& view, bool phoneLayout);

    // Follows a new view in place; false when the row must be built again (it switched between
    // editable and read-only, or the layout changed).
    bool follow(const InventoryLineCountView& view, bool phoneLayout);

    const QString& lineId() const { return view_.line.id; }
    bool isReadOnly() const { return view_.readOnly; }
    KitTextField* field() const { return field_; }
    KitBadgeLabel* ecartBadge() const { return ecart_; }
    Spinner* savingSpinner() const { return spinner_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showValues();

    InventoryLineCountView view_;
    bool phoneLayout_;
    QLabel* counted_ = nullptr;
    KitTextField* field_ = nullptr;
    KitBadgeLabel* ecart_;
    QLabel* noEcart_;
    Spinner* spinner_;
};

}  // namespace tavik::stocks
