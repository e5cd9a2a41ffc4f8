#pragma once

#include <QUrl>

#include <chrono>

namespace tavik {

// The constant configuration of the REST client.
struct ApiConfig {
    // Absolute address of the REST root, whose path ends in "/api".
    QUrl baseUrl;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds receiveTimeout{30'000};
    std::chrono::milliseconds sendTimeout{30'000};

    bool operator==(const ApiConfig&) const = default;

    // The configuration of the program: the REST root is the environment variable
    // TAVIK_API_BASE_URL when set, else the build setting of the same name (build_settings.h);
    // without either no request can be sent (InvalidRequest).
    static ApiConfig fromBuildSettings();
};

}  // namespace tavik
