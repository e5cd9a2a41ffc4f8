#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/widgets/pos_catalog_variant.h"

#include <QAbstractButton>
#include <QList>
#include <QScrollArea>

#include <functional>

namespace tavik {
class ProductImage;
}

namespace tavik::pos {

// One product of the till's grid: its picture over the whole card, the name (two lines at most)
// and the price on a dark band along the bottom. The whole card is one tap target.
class PosProductCard : public QAbstractButton {
    Q_OBJECT
  public:
    PosProductCard(const CatalogItem& item, const std::optional<QString>& imageAddress,
                   PosCatalogVariant variant, QWidget* parent = nullptr);

    const CatalogItem& item() const { return item_; }
    ProductImage* image() const { return image_; }
    // The caption's texts as drawn.
    QString priceText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    CatalogItem item_;
    ProductImage* image_;
    QWidget* caption_;
};

// The products of one category as a grid of cards, 8 apart and 8 from the edges, scrolling by
// itself: so many cards across (or, scrolling sideways, so many rows) from the display settings
// or the window width, each of the settings' width-to-height ratio. The desktop look sorts by
// price; the phone look keeps the server's order.
class PosProductsGrid : public QScrollArea {
    Q_OBJECT
  public:
    PosProductsGrid(PosCatalogVariant variant, std::function<void(const CatalogItem&)> onTap,
                    QWidget* parent = nullptr);

    // `mediaBase` resolves the stored picture paths.
    void setCategory(const CategoryWithProducts& category, const QString& mediaBase);
    void setSettings(const ComptoirSettings& settings);

    QList<PosProductCard*> cards() const { return cards_; }
    int crossAxisCount() const;
    bool scrollsHorizontally() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void layOutCards();

    PosCatalogVariant variant_;
    std::function<void(const CatalogItem&)> onTap_;
    ComptoirSettings settings_;
    QList<CatalogItem> items_;
    QString mediaBase_;
    QWidget* canvas_;
    QList<PosProductCard*> cards_;
};

// What the catalogue shows when it could not load: "Impossible de charger le menu" and
// "Réessayer".
class PosCatalogErrorState : public QWidget {
    Q_OBJECT
  public:
    explicit PosCatalogErrorState(std::function<void()> onRetry, QWidget* parent = nullptr);
};

}  // namespace tavik::pos
