#pragma once

// Why an addition was refused at the table: online ordering unavailable for this table (reserved,
// or switched off for it), or switched off by the restaurant, with its own words when it gave
// some. One centred card, a title and "Fermer".

#include "features/client_web/widgets/session_message_sheets.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::client_web {

class TableReserveeMsgSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    explicit TableReserveeMsgSheet(QWidget* parent = nullptr);
};

class OnlineOrderingDisabledMsgSheet : public ClientWebMessageSheet {
    Q_OBJECT
  public:
    // The restaurant's message trimmed, or the default title when it is blank or absent.
    explicit OnlineOrderingDisabledMsgSheet(std::optional<QString> disabledReasonMessage,
                                            QWidget* parent = nullptr);
};

QCoro::Task<> showTableReserveeMsgSheet(QWidget* context);
QCoro::Task<> showOnlineOrderingDisabledMsgSheet(QWidget* context, std::optional<QString> message);

}  // namespace tavik::client_web
