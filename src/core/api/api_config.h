#pragma once

#include <QUrl>

#include <chrono>

// The REST root, fixed at build time: -DTAVIK_API_BASE_URL="https://.../api".
#ifndef TAVIK_API_BASE_URL
#define TAVIK_API_BASE_URL "https://api.tavik.fr/api"
#endif

namespace tavik {

// The constant configuration of the REST client.
struct ApiConfig {
    // Absolute address of the REST root, whose path ends in "/api".
    QUrl baseUrl;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds receiveTimeout{30'000};
    std::chrono::milliseconds sendTimeout{30'000};

    bool operator==(const ApiConfig&) const = default;

    // The build-time configuration.
    static ApiConfig fromBuildSettings();
};

}  // namespace tavik
