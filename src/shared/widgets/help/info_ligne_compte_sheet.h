#pragma once

// What an accounting sub-account is for, opened from the information icon of the accounting lines
// list.

#include <QCoro/QCoroTask>

#include "shared/components/help_cards.h"

namespace tavik {

class InfoLigneCompteSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoLigneCompteSheet(QWidget* parent = nullptr);
};

// Opens the sheet as a centred dialog and completes when it closes.
QCoro::Task<> showInfoLigneCompteSheet(QWidget* context);

}  // namespace tavik
