#pragma once

// The three read-only explanations of the stock rules the server applies: automatic deactivation
// of sold-out ingredients, how sales draw stock down and value it, and how an inventory count
// works. Each opens as a centred dialog on every width and completes when it closes.

#include "shared/components/help_sheet.h"

#include <QCoro/QCoroTask>

namespace tavik {

class InfoDesactivationAutoSheet : public HelpSheet {
    Q_OBJECT
  public:
    explicit InfoDesactivationAutoSheet(QWidget* parent = nullptr);
};

class InfoDescenteCumpSheet : public HelpSheet {
    Q_OBJECT
  public:
    explicit InfoDescenteCumpSheet(QWidget* parent = nullptr);
};

class InfoInventaireSheet : public HelpSheet {
    Q_OBJECT
  public:
    explicit InfoInventaireSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showInfoDesactivationAutoHelp(QWidget* context);
QCoro::Task<> showInfoDescenteCumpHelp(QWidget* context);
QCoro::Task<> showInfoInventaireHelp(QWidget* context);

}  // namespace tavik
