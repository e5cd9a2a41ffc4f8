#pragma once

#include "shared/components/kit_icon.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace tavik::ventes {

// A short explanation of a sales page: its icon and title with a close cross, dotted paragraphs,
// and "J'ai compris". At most 460 wide, scrolling when too tall; it closes with nothing. Paragraphs
// are plain text, or rich text (a bold lead-in) when `format` says so.
class SalesHelpSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;

    SalesHelpSheet(KitIcon icon, const QString& title, const QStringList& paragraphs,
                   QWidget* parent = nullptr, Qt::TextFormat format = Qt::PlainText);
};

// "Le ticket Z (clôture de caisse)", as a centred dialog; completes when it closes.
QCoro::Task<> showInfoTicketZHelp(QWidget* context);
// "Les sessions de caisse", as a centred dialog; completes when it closes.
QCoro::Task<> showInfoSessionsCaisseHelp(QWidget* context);

}  // namespace tavik::ventes
