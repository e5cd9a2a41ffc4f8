#pragma once

// The choice asked before the cart goes to the kitchen: the whole table's lines or only the
// guest's own. At a counter (no table service) it also says where to follow and collect the order.
// Closes with "COMMAND_ALL_PANIER" or "COMMAND_CLIENT_PANIER", or without a value ("Annuler", a tap
// outside).
//
//   const std::optional<QString> scope = co_await showInfoAvantCommandeRestoSheet(this, scope, true, id,
//   nom);

#include "features/client_web/widgets/client_web_card_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/state/scope.h"

#include <optional>

namespace tavik::client_web {

class InfoAvantCommandeRestoSheet : public ClientWebCardSheet {
    Q_OBJECT
  public:
    static inline const QString kWholeTable = QStringLiteral("COMMAND_ALL_PANIER");
    static inline const QString kMyItemsOnly = QStringLiteral("COMMAND_CLIENT_PANIER");

    InfoAvantCommandeRestoSheet(Scope scope, bool isTableService, QString restoId, QString restoNom,
                                QWidget* parent = nullptr);
};

QCoro::Task<std::optional<QString>> showInfoAvantCommandeRestoSheet(QWidget* context, Scope scope,
                                                                    bool isTableService, QString restoId,
                                                                    QString restoNom);

}  // namespace tavik::client_web
