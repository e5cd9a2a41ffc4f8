#include "core/hosted_return/hosted_page_address.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/os/os_services.h"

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

bool openHostedPageAt(const QUrl& apiBase, OsServices& os, const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().isEmpty() ? QStringLiteral("(aucun)") : url.scheme().toLower();
    if (!isHostedPageAddressAllowed(url, apiBase)) {
        ErrorReporter::log(QStringLiteral("Page de paiement refusee (schema %1)").arg(scheme),
                           log_names::kTavik);
        return false;
    }
    const OpenUrlResult opened = os.openUrl(url, {QStringLiteral("https"), QStringLiteral("http")});
    if (opened != OpenUrlResult::Opened) {
        ErrorReporter::log(QStringLiteral("Page de paiement non ouverte (schema %1)").arg(scheme),
                           log_names::kTavik);
        return false;
    }
    return true;
}

}  // namespace tavik
