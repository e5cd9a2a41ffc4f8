#pragma once

// Read-only sheets about one line of the table's shared cart, as the server gave it: the picture,
// the name and description, the price split into base, extras and total, the discount, and then
// for a product its remark and chosen components, for a menu the product chosen in each section
// with its supplement, remark, components and extra total. Nothing is sent. Every page listing
// shared-cart lines opens them the same way:
//
//   const CartLineExtras extras = calculateExtras(line);
//   if (line.isMenu) co_await showInfoDetailleMenuCartSheet(this, extras.hasExtras, line,
//   extras.totalExtras); else co_await showInfoDetailleProduitCartSheet(this, extras.hasExtras, line,
//   extras.totalExtras);

#include "core/models/shared_cart.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QPlainTextEdit;

namespace tavik::client_web {

// A rounded, bordered box with an amount above its label ("12,50€" over "TOTAL").
class CartLinePriceCard : public QWidget {
    Q_OBJECT
  public:
    CartLinePriceCard(const QString& amount, const QString& label, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A dashed line across its parent: dashes 5 long every 8 from the left, cut at the right edge.
class CartLineDashedDivider : public QWidget {
    Q_OBJECT
  public:
    explicit CartLineDashedDivider(qreal thickness = 2, QWidget* parent = nullptr);

    // Draws the dashes along the vertical middle of `box`, square ends.
    static void paintDashes(QPainter& painter, const QRectF& box, const QColor& color, qreal thickness);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    qreal thickness_;
};

class InfoDetailleProduitCartSheet : public QWidget {
    Q_OBJECT
  public:
    InfoDetailleProduitCartSheet(Items line, bool hasExtras, double totalExtras, QWidget* parent = nullptr);

    QPlainTextEdit* remarksField() const { return remarks_; }
    QSize sizeHint() const override;

  private:
    QPlainTextEdit* remarks_ = nullptr;
};

class InfoDetailleMenuCartSheet : public QWidget {
    Q_OBJECT
  public:
    InfoDetailleMenuCartSheet(Items line, double totalExtras, bool hasExtras, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

// The base box's amount: the unit price less the extras, or nothing when the unit price cannot be
// read (the box is then left out).
std::optional<double> cartLineBaseAmount(const Items& line, double totalExtras);

QCoro::Task<> showInfoDetailleProduitCartSheet(QWidget* context, bool hasExtras, Items line,
                                               double totalExtras);
QCoro::Task<> showInfoDetailleMenuCartSheet(QWidget* context, bool hasExtras, Items line, double totalExtras);

}  // namespace tavik::client_web
