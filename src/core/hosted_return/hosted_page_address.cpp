#include "core/hosted_return/hosted_page_address.h"

namespace tavik {

bool isHostedPageAddressAllowed(const QUrl& address, const QUrl& apiBase) {
    if (!address.isValid() || address.isRelative() || address.host().isEmpty()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https") {
        return true;
    }
    return scheme == u"http" && apiBase.scheme().toLower() == u"http" &&
           address.host().compare(apiBase.host(), Qt::CaseInsensitive) == 0 &&
           address.port(80) == apiBase.port(80);
}

}  // namespace tavik
