#pragma once

// The provider container: the one place where shared state lives.
//
//   inline const Provider<ApiClient*> apiClientProvider{"apiClientProvider", [](Ref& ref) { ... }};
//   inline const FutureProvider<QList<Item>> itemsProvider{
//       "itemsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<Item>> {
//           const QString restoId = ref.watch(currentRestoIdProvider);  // rebuilt when it changes
//           co_return co_await ref.read(itemsApiProvider)->list(restoId);
//       }};
//
//   scope.listen(itemsProvider, this, [this](const AsyncValue<QList<Item>>& v) { show(v); },
//                FireImmediately);  // ends when `this` is destroyed

#include "platform/state/async_value.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "platform/state/provider_container.h"
#include "platform/state/ref.h"
#include "platform/state/scope.h"
