#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace tavik::pos {

// The radio of a product in a menu section: checked while the product is chosen there. A tap
// first lets the row customise a product not chosen yet, then chooses or removes it. After its
// first frame it registers its section's rule and the product's readiness.
class MenuSectionProductRadio : public QAbstractButton {
    Q_OBJECT
  public:
    MenuSectionProductRadio(Scope scope, QString menuSectionId, QString productId, double minChoix,
                            double maxChoix, bool customisable, std::function<QCoro::Task<>()> customise,
                            QWidget* parent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void handleTap();

    Scope scope_;
    QString menuSectionId_;
    QString productId_;
    double minChoix_;
    double maxChoix_;
    bool customisable_;
    std::function<QCoro::Task<>()> customise_;
};

// Composes a menu in the cart's draft: opening it appends an empty menu line, "Ajouter" writes the
// chosen products into it once every section is within its bounds and every product complete,
// the close button removes it again.
class MenuDetailsSheet : public QWidget {
    Q_OBJECT
  public:
    MenuDetailsSheet(Scope scope, QString tableId, CatalogItem menu, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  private:
    QWidget* sectionBlock(const MenuSection& section, QWidget* parent);
    QWidget* productRow(const MenuSection& section, const MenuChoice& choice, QWidget* parent);
    void onTapProduct(const MenuSection& section, const MenuChoice& choice);
    void onAjouter();
    void onClose();

    Scope scope_;
    QString tableId_;
    CatalogItem menu_;
};

// Opens the menu sheet; completes when it closes (only its own buttons close it).
QCoro::Task<> showMenuDetailsSheet(QWidget* context, Scope scope, QString tableId, CatalogItem menu);

}  // namespace tavik::pos
