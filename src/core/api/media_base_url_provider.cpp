#include "core/api/media_base_url_provider.h"

namespace tavik {

const Provider<QString> mediaBaseUrlProvider{
    "mediaBaseUrlProvider", [](Ref&) { return mediaBaseUrl(QStringLiteral(TAVIK_MEDIA_BASE_URL)); }};

}  // namespace tavik
