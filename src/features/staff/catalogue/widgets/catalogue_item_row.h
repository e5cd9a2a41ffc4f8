#pragma once

// One line of the catalogue page: a product or a menu with its picture, name, price, availability
// switch and, for those who manage products, a menu to edit or delete it. An item the server
// refuses to delete because it was already ordered can be taken off the card instead.
//
// A card holds hundreds of these: the row paints everything it shows, its availability switch and
// more button included, and takes their clicks, keys, focus and hover itself, so that building one
// costs one widget. Each of the two stays an element of its own to accessibility (its name, role
// and state), which is how tests and screen readers reach it.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>

namespace tavik::catalogue {

class CatalogueItemRow : public QWidget {
    Q_OBJECT

  public:
    CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent = nullptr);

    // What takes input in the row: the "DISPONIBLE" box (the whole box one switch) and the more
    // button.
    enum class Part { none, dispo, more };
    // The box's size.
    static constexpr int kDispoWidth = 155;
    static constexpr int kDispoHeight = 36;

    const CatalogueItem& item() const { return item_; }
    // The availability shown: a change shows at once and is sent; a refusal puts back the value
    // shown before that change. Disabled without `productsDisponibility`.
    bool disponible() const { return disponible_; }
    bool dispoEnabled() const { return dispoEnabled_; }
    // The more button shows for those who manage products.
    bool moreShown() const { return moreGranted_; }
    // Where a part shows in the row; empty while it does not.
    QRect partRect(Part part) const;
    QString partName(Part part) const;
    // The part holding the keyboard focus, `none` while the row does not have it.
    Part focusedPart() const;
    // What a click or the space bar does on a part that takes input.
    void activate(Part part);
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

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
    void enableDispo(bool allowed);
    Part partAt(const QPoint& position) const;
    bool takesInput(Part part) const;
    void setHovered(Part part);
    void setPressed(Part part);
    void updateFocusPolicy();
    void updatePart(Part part);
    void showDisponible(bool value);
    void changeDisponible();
    void openMore();
    QCoro::Task<> modifier();
    QCoro::Task<> supprimer();
    QCoro::Task<> proposerRetraitDeLaCarte(bool dejaRetire);

    Scope scope_;
    CatalogueItem item_;
    QString price_;
    QImage picture_;
    bool disponible_ = false;
    bool dispoEnabled_ = false;
    bool moreGranted_ = false;
    Part hovered_ = Part::none;
    Part pressed_ = Part::none;
    // The press is the space bar's rather than the pointer's.
    bool keyPressed_ = false;
    // The part the focus is on while the row has it.
    Part focus_ = Part::none;
    mutable Placement placement_;
    mutable int minimumWidth_ = -1;
};

}  // namespace tavik::catalogue
