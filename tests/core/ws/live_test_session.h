#pragma once

// A provider container for the live stores' handlers: a signed-in user whose restaurant a test can
// switch, a fake clock, and frames pushed through the application's one dispatcher.

#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json.h"
#include "core/ws/ws_dispatcher.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::test {

inline const StateProvider<std::optional<UserModel>> liveTestUserProvider{
    "liveTestUserProvider", [](Ref&) -> std::optional<UserModel> {
        UserModel user;
        user.id = QStringLiteral("u1");
        user.idResto = QStringLiteral("r1");
        return user;
    }};

struct LiveTestSession {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(
        QDateTime::fromString(QStringLiteral("2025-01-06T12:00:00Z"), Qt::ISODate));
    ProviderContainer container{{
        clockProvider.overrideWithValue(clock),
        currentUserProvider.overrideWith(
            [](Ref& ref) -> std::optional<UserModel> { return ref.watch(liveTestUserProvider); }),
    }};

    // Pushes one frame through the dispatcher, as the socket does.
    void push(const Json& frame) {
        const std::shared_ptr<WsDispatcher> dispatcher = container.read(wsDispatcherProvider);
        runTask(dispatcher->dispatch(frame));
    }
    void push(const char* json) { push(Json::parse(json)); }

    // The user's establishment switch.
    void switchRestaurant(const QString& restoId) {
        container.update(liveTestUserProvider, [&](std::optional<UserModel> user) {
            user->idResto = restoId;
            return user;
        });
    }
};

}  // namespace tavik::test
