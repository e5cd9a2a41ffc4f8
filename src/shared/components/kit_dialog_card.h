#pragma once

// The card of a form dialog (the stock's, a supplier's, an invoice import): at most `maxWidth`
// wide (shadow room aside), its body scrolling once the card would be taller than `maxHeight` (or
// the window), its footer always shown below.

#include "shared/widgets/kit_card.h"

class QScrollArea;

namespace tavik {

class KitDialogCard : public KitCard {
    Q_OBJECT
  public:
    // The card takes `body` and `footer` (which may be null); `rules` join the card's own in the
    // dialog's one sheet.
    KitDialogCard(QWidget* body, QWidget* footer, int maxWidth, int maxHeight = 0, QWidget* parent = nullptr,
                  const QString& rules = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QScrollArea* scroll_;
    QWidget* body_;
    QWidget* footer_;
    int maxWidth_;
    int maxHeight_;
};

}  // namespace tavik
