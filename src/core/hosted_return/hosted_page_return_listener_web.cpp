#include "core/hosted_return/hosted_page_return_listener.h"

#include "platform/os/browser_page.h"

#include <QUrl>

namespace tavik {

// In the browser the hosted page takes the tab and sends it back to the page's own address, with
// "#" and the route, where the program starts again on that route (browser::initialLocation):
// nothing listens, and no handler is ever called.
const Provider<std::shared_ptr<HostedPageReturnListener>> hostedPageReturnListenerProvider{
    "hostedPageReturnListenerProvider", [](Ref&) { return std::make_shared<HostedPageReturnListener>(); }};

HostedPageReturnListener::HostedPageReturnListener(QObject* parent) : QObject(parent), expiry_(nullptr) {}

HostedPageReturnListener::~HostedPageReturnListener() = default;

QString HostedPageReturnListener::returnAddressFor(const QString& route) {
    route_ = route;
    QUrl page(browser::pageAddress());
    page.setFragment(QString());
    return page.toString(QUrl::FullyEncoded | QUrl::RemoveFragment) + u'#' + route;
}

void HostedPageReturnListener::setReturnHandler(std::function<void(const QString& routeWithQuery)> handler) {
    handler_ = std::move(handler);
}

void HostedPageReturnListener::stop() {
    route_.clear();
}

bool HostedPageReturnListener::isListening() const {
    return false;
}

void HostedPageReturnListener::accept(TcpSocket*) {}

void HostedPageReturnListener::read(TcpSocket*) {}

}  // namespace tavik
