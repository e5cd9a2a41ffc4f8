#pragma once

// The sheets the more menu's entries open (call a waiter, Wi-Fi, tickets, language), and the menu
// itself. Each opener is the one place its entry reaches them; none waits for the sheet.

#include "platform/state/scope.h"

#include <QList>
#include <QString>

class QWidget;

namespace tavik::client_web {

struct ClientWebMenuAction;

// The more menu itself, placed under `anchor` (a card on wide windows, a sheet on a phone).
void openClientWebMoreMenu(QWidget* context, const QList<ClientWebMenuAction>& actions, QWidget* anchor);

void openAskHelpFromMenu(QWidget* context, Scope scope);
void openInfoWifiFromMenu(QWidget* context, Scope scope, const QString& wifiName,
                          const QString& wifiPassword);
void openMesTicketsFromMenu(QWidget* context, Scope scope);
void openLanguageSelectorFromMenu(QWidget* context, Scope scope);

}  // namespace tavik::client_web
