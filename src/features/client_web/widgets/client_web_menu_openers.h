#pragma once

// The sheets of the more menu that belong to the customer session and bill pages (call a waiter,
// Wi-Fi, tickets, language). Each opener is the one place its entry reaches them.

#include <QList>
#include <QString>

class QWidget;

namespace tavik::client_web {

struct ClientWebMenuAction;

// The more menu itself, placed under `anchor` (a card on wide windows, a sheet on a phone).
void openClientWebMoreMenu(QWidget* context, const QList<ClientWebMenuAction>& actions, QWidget* anchor);

void openAskHelpFromMenu(QWidget* context);
void openInfoWifiFromMenu(QWidget* context, const QString& wifiName, const QString& wifiPassword);
void openMesTicketsFromMenu(QWidget* context);
void openLanguageSelectorFromMenu(QWidget* context);

}  // namespace tavik::client_web
