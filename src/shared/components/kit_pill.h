#pragma once

// A stadium-shaped label in one colour (a status, a placement, a loyalty rule): filled with its
// colour at 12 %, optionally outlined with it at 30 %, an optional icon and the text in the
// colour itself. First drawn for the reservation book; the click and collect orders and the
// loyalty settings show the same.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {

struct KitPillLook {
    QColor color;
    bool outlined = true;
    int horizontalPadding = 10;
    int verticalPadding = 4;
    int iconSize = 14;
    int textWeight = 600;
};

// Paints `widget`'s whole rectangle as a card: `fill`, a one-pixel border-colour outline and
// rounded corners.
void paintKitCard(QWidget* widget, const QColor& fill, double radius);

class KitPill : public QWidget {
    Q_OBJECT
  public:
    KitPill(const QString& text, std::optional<KitIcon> icon, const KitPillLook& look,
            QWidget* parent = nullptr);

    QString text() const;
    const QColor& color() const { return look_.color; }
    // Appends a bold mark after the text ("⊞").
    void addMark(const QString& mark);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitPillLook look_;
    QLabel* text_;
};

}  // namespace tavik
