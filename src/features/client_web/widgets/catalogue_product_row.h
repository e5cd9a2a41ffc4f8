#pragma once

// One product or menu on the customer's menu page, painted rather than built of widgets (a menu
// may hold a thousand): a thin line above it, the name in bold and the description (two lines
// each at most), the price in the accent colour, the 90 × 90 picture on the end side (decoded at
// 200 × 200, loaded when first shown, the placeholder without one or on failure), and over the
// picture's lower corner the quantity control: a round add-to-cart button while the guest has none
// of it, else a dark pill "−  2  +". A tap elsewhere on the row runs its tap action. Nothing is
// ever disabled. Its texts are listed in the "shownTexts" property.

#include "features/client_web/models/menu_records.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::client_web {

class CatalogueProductRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 136;
    static constexpr int kPicture = 90;

    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onAdd;
        std::function<void()> onRemove;
    };

    CatalogueProductRow(const MenuItem& item, std::optional<QString> pictureAddress, Actions actions,
                        QWidget* parent = nullptr);

    const QString& produitId() const { return produitId_; }
    const QString& nom() const { return nom_; }
    int quantity() const { return quantity_; }
    void setQuantity(int quantity);

    // Where the controls are, in the row's coordinates: the add-to-cart button while the quantity is
    // below 1, else the pill's minus and plus (an empty rectangle for the ones not shown).
    QRect addButtonRect() const;
    QRect minusRect() const;
    QRect plusRect() const;
    QRect pictureRect() const;
    bool showsPlaceholder() const { return image_.isNull(); }

    QSize sizeHint() const override { return {390, kHeight}; }
    QSize minimumSizeHint() const override { return {240, kHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRect pillRect() const;
    void refreshShownTexts();

    QString produitId_;
    QString nom_;
    QString description_;
    QString price_;
    std::optional<QString> address_;
    Actions actions_;
    QImage image_;
    bool fetching_ = false;
    int quantity_ = 0;
};

}  // namespace tavik::client_web
