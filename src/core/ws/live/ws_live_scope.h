#pragma once

// What the live stores of the service screens belong to: the signed-in user and the current
// restaurant. A store's build watches it, so that a sign-out, another user or an establishment
// switch starts it again empty and one restaurant's requests and tables never show in another's.
//
//   QList<WsServiceInboxItem> build(Ref& ref) override {
//       ref.watch(wsLiveScopeProvider);
//       return {};
//   }

#include "core/state/current_context_providers.h"
#include "platform/state/provider.h"

#include <QString>

namespace tavik {

// "<user id>|<restaurant id>", "|" when nobody is signed in.
extern const Provider<QString> wsLiveScopeProvider;

}  // namespace tavik
