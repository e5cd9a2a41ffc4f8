#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace tavik::ventes {

// "Le ticket Z (clôture de caisse)", as a centred dialog; completes when it closes.
QCoro::Task<> showInfoTicketZHelp(QWidget* context);
// "Les sessions de caisse", as a centred dialog; completes when it closes.
QCoro::Task<> showInfoSessionsCaisseHelp(QWidget* context);

}  // namespace tavik::ventes
