#pragma once

// The help of the accounting exports page: what each file is for and what the exports leave
// out, in a centred card that the cross, "J'ai compris" or a tap outside closes.

#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include <QCoro/QCoroTask>

namespace tavik::comptabilite {

class InfoExportsComptaSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 460;
    explicit InfoExportsComptaSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showInfoExportsComptaHelp(QWidget* context);

}  // namespace tavik::comptabilite
