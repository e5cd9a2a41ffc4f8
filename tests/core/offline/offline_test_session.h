#pragma once

// A provider container for the offline services over the stand-in back-end: the REST client at
// its address (time-outs of an hour: a running timer is a retry wait), a staff token, a fake
// clock, preferences in memory and a fixed current restaurant.

#include "core/api/in_memory_token_providers.h"
#include "core/offline/offline_providers.h"
#include "core/offline/pending_sale.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/time/fake_clock.h"
#include "support/stand_in_backend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tavik::test {

struct OfflineTestSession {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<InMemoryAuthTokenProvider> tokens = std::make_shared<InMemoryAuthTokenProvider>();

    // The overrides, `extra` last; the token is set again.
    std::vector<Override> overrides(const StandInBackend& backend, std::optional<QString> restoId,
                                    std::vector<Override> extra = {}) {
        using namespace std::chrono_literals;
        ApiConfig config;
        config.baseUrl = backend.baseUrl();
        config.connectTimeout = config.sendTimeout = config.receiveTimeout = 1h;
        tokens->setAccessToken(QStringLiteral("staff-token"));
        std::vector<Override> all{
            apiConfigProvider.overrideWithValue(config),
            authTokenProviderProvider.overrideWithValue(tokens),
            clockProvider.overrideWithValue(clock),
            preferenceStoreProvider.overrideWithValue(prefs),
            currentRestoIdProvider.overrideWithValue(std::move(restoId)),
        };
        for (Override& o : extra) {
            all.push_back(std::move(o));
        }
        return all;
    }
};

}  // namespace tavik::test
