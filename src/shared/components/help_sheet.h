#pragma once

#include "shared/components/kit_icon.h"
#include "shared/widgets/kit_card.h"

#include <QStringList>

namespace tavik {

// A short explanation of a page (sales, stocks, discounts): its icon and title with a close
// cross, dotted paragraphs, and "J'ai compris". At most 460 wide, scrolling when too tall; it
// closes with nothing. Paragraphs are plain text, or rich text (a bold lead-in) when `format` says
// so.
class HelpSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;

    HelpSheet(KitIcon icon, const QString& title, const QStringList& paragraphs, QWidget* parent = nullptr,
              Qt::TextFormat format = Qt::PlainText);
};

}  // namespace tavik
