#pragma once

// One line of the catalogue page: a product or a menu with its picture, name, price, availability
// switch and, for those who manage products, a menu to edit or delete it. An item the server
// refuses to delete because it was already ordered can be taken off the card instead.
//
// A card holds hundreds of these: the row paints its picture, texts and divider itself and keeps
// as widgets only what takes input (the availability box and its switch, the more button), so
// that building and styling one costs a few widgets rather than a dozen.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include "shared/components/toggle_switch.h"

#include <QCoro/QCoroTask>
#include <QImage>

class QAbstractButton;

namespace tavik::catalogue {

// The availability of one item: "DISPONIBLE" and its switch in a box framed by the page's sheet
// (#dispoBox), the whole box one switch. Moving it shows the new value at once and sends it; a
// refusal puts back the value shown before that change. Disabled without `productsDisponibility`.
class CatalogueDispoSwitch : public ToggleSwitch {
    Q_OBJECT

  public:
    static constexpr int kWidth = 155;
    static constexpr int kHeight = 36;

    CatalogueDispoSwitch(Scope scope, CatalogueItem item, QWidget* parent = nullptr);

    bool value() const;
    ToggleSwitch* toggle() { return this; }
    QSize sizeHint() const override { return {kWidth, kHeight}; }

  protected:
    // Painted whole by the box (its frame by the page's sheet, read as it paints): not polished
    // against the application's sheet.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void onChanged(bool value);
    void showValue(bool value);

    Scope scope_;
    CatalogueItem item_;
};

class CatalogueItemRow : public QWidget {
    Q_OBJECT

  public:
    CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent = nullptr);

    const CatalogueItem& item() const { return item_; }
    CatalogueDispoSwitch* dispoSwitch() const { return switch_; }
    // The kit's placeholder shows while the item has no picture or it is not loaded.
    bool showsPicturePlaceholder() const { return picture_.isNull(); }

    // The actions of the more menu.
    void onModifier();
    void onSupprimer();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    // Painted whole by the row: not polished against the application's sheet.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where the texts and the box go at one width of the row.
    struct Placement {
        int width = -1;
        int textWidth = 0;
        int nameHeight = 0;
        int priceHeight = 0;
        // The widest line of each text: a text no wider than the box has no word wider either.
        int nameWidth = 0;
        int priceWidth = 0;
        int bodyHeight = 0;
    };
    const Placement& placementFor(int width) const;
    void showMore(bool granted);
    void place();
    void openMore();
    QCoro::Task<> modifier();
    QCoro::Task<> supprimer();
    QCoro::Task<> proposerRetraitDeLaCarte(bool dejaRetire);

    Scope scope_;
    CatalogueItem item_;
    QString price_;
    QImage picture_;
    CatalogueDispoSwitch* switch_ = nullptr;
    QAbstractButton* more_ = nullptr;
    bool moreGranted_ = false;
    mutable Placement placement_;
    mutable int minimumWidth_ = -1;
};

}  // namespace tavik::catalogue
