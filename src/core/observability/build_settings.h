#pragma once

// Settings fixed when the program is built. Each comes from a compile definition holding a
// string literal, for instance
//   cmake -DCMAKE_CXX_FLAGS='-DTAVIK_SENTRY_DSN=\"https://<key>@<host>/<project>\"
//   -DTAVIK_ENVIRONMENT=\"prod\"'
// and is empty when the build gives none (crash reporting then stays off).

#ifndef TAVIK_SENTRY_DSN
#define TAVIK_SENTRY_DSN ""
#endif
#ifndef TAVIK_ENVIRONMENT
#define TAVIK_ENVIRONMENT ""
#endif
#ifndef TAVIK_RELEASE
#define TAVIK_RELEASE ""
#endif
#ifndef TAVIK_API_BASE_URL
#define TAVIK_API_BASE_URL ""
#endif
#ifndef TAVIK_PUBLIC_SITE_URL
#define TAVIK_PUBLIC_SITE_URL "https://www.tavik.fr"
#endif
#ifndef TAVIK_PUBLISHER_SITE_URL
#define TAVIK_PUBLISHER_SITE_URL "https://www.tavik.fr"
#endif
#ifndef TAVIK_PROD_API_HOST
#define TAVIK_PROD_API_HOST ""
#endif
#ifndef TAVIK_PPR_API_HOST
#define TAVIK_PPR_API_HOST ""
#endif

namespace tavik::build_settings {

// The crash-reporting service address, with the service's public key as its user information.
inline constexpr const char* kSentryDsn = TAVIK_SENTRY_DSN;
// "prod", "ppr" or "dev"; when empty it is derived from the REST server's host.
inline constexpr const char* kEnvironment = TAVIK_ENVIRONMENT;
inline constexpr const char* kRelease = TAVIK_RELEASE;
// The REST server's base address, ending in "/api".
inline constexpr const char* kApiBaseUrl = TAVIK_API_BASE_URL;
// The public web site, which serves the restaurants' booking pages at "/reservation/<slug>--<id>".
inline constexpr const char* kPublicSiteUrl = TAVIK_PUBLIC_SITE_URL;
// The publisher's own web site, opened from the customer pages' brand mark and "about" entry.
inline constexpr const char* kPublisherSiteUrl = TAVIK_PUBLISHER_SITE_URL;
// Hosts of the production and pre-production REST servers (lower case).
inline constexpr const char* kProdApiHost = TAVIK_PROD_API_HOST;
inline constexpr const char* kPprApiHost = TAVIK_PPR_API_HOST;

}  // namespace tavik::build_settings
