#pragma once

// A checkable choice drawn as an outlined pill with its label centred: a tab of a tile, a month,
// a VAT regime or rate of an entry sheet. Its look names the text style and weights, the insets,
// the corners and, for each state, the colour roles of its fill, border and label, read from the
// theme when it paints.

#include "theme/app_colors.h"
#include "theme/app_text_styles.h"

#include <QAbstractButton>

#include <optional>

namespace tavik {

using KitColorRole = QColor AppColors::*;

struct KitChoicePillTone {
    KitColorRole fill;
    KitColorRole border;
    KitColorRole text;
    double fillOpacity = 1.0;
};

struct KitChoicePillLook {
    AppTextStyle AppTextStyles::*textStyle = &AppTextStyles::labelMedium;
    int weight = 600;
    int checkedWeight = 600;
    // The weight the width is measured at: the widest the label is drawn, so that checking it
    // does not move its neighbours.
    int measuredWeight = 600;
    int paddingX = 14;
    int paddingY = 7;              // above and below the text, unless `height` is given
    std::optional<int> height;     // a fixed height
    std::optional<double> radius;  // none: half the outlined box's height, a stadium
    KitChoicePillTone normal;
    KitChoicePillTone checked;
    std::optional<KitColorRole> disabledText;
};

class KitChoicePill : public QAbstractButton {
    Q_OBJECT
  public:
    KitChoicePill(const QString& text, const KitChoicePillLook& look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont fontAt(int weight) const;

    KitChoicePillLook look_;
};

}  // namespace tavik
