#pragma once

// A provider container for the live stores' handlers: a signed-in user whose restaurant a test can
// switch, a fake clock, and frames pushed through the application's one dispatcher.

#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_frame.h"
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

    // Pushes one decoded frame through the dispatcher.
    void push(const Json& frame) {
        const std::shared_ptr<WsDispatcher> dispatcher = container.read(wsDispatcherProvider);
        runTask(dispatcher->dispatch(frame));
    }
    // Pushes a text frame as the socket hands it on: checked, then dispatched (a text that is not a
    // JSON object is reported and dropped).
    void push(const QString& text) {
        if (const std::optional<WsFrame> frame = WsFrame::read(text)) {
            runTask(container.read(wsDispatcherProvider)->dispatch(*frame));
        }
    }
    void push(const char* text) { push(QString::fromUtf8(text)); }

    // The user's establishment switch.
    void switchRestaurant(const QString& restoId) {
        container.update(liveTestUserProvider, [&](std::optional<UserModel> user) {
            user->idResto = restoId;
            return user;
        });
    }
};

}  // namespace tavik::test
