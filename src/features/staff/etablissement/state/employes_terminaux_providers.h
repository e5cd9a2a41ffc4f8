#pragma once

// The employees and terminals of the current restaurant, their two summaries, and one terminal by
// id. Without a current restaurant: empty lists and all-zero summaries, nothing asked.

#include "core/printing/transport/printer_transport.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "platform/state/state.h"

#include <functional>

namespace tavik::etablissement {

extern const FutureProvider<QList<UserModel>> etablissementUsersProvider;
extern const FutureProvider<QList<DeviceModel>> etablissementDevicesProvider;
extern const FutureProvider<UserStats> etablissementUsersStatsProvider;
extern const FutureProvider<DeviceStats> etablissementDevicesStatsProvider;

extern const FutureProviderFamily<DeviceModel, QString> deviceDetailProvider;

// How the terminal page finds the printers installed on this computer; tests replace it.
using PrinterDiscovery = std::function<QCoro::Task<QList<PrinterRef>>()>;
extern const Provider<PrinterDiscovery> installedPrintersDiscoveryProvider;

}  // namespace tavik::etablissement
