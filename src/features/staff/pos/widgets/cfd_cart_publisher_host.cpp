#include "features/staff/pos/widgets/cfd_cart_publisher_host.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/cfd/state/cfd_publisher.h"
#include "features/staff/pos/state/cfd_cart_publication.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"

#include <QTimer>

namespace tavik::pos {

CfdCartPublisherHost::CfdCartPublisherHost(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("cfdCartPublisherHost"));
    setFixedSize(0, 0);
    setVisible(false);
    scope_.listen(posCartProvider, this, [this](const PosCartEngineState& cart) { publish(cart); });
    // Once the page is up.
    QTimer::singleShot(0, this, [this] { publish(scope_.read(posCartProvider)); });
}

void CfdCartPublisherHost::publish(const PosCartEngineState& cart) {
    try {
        const std::optional<TableEntity> table = scope_.read(currentTableProvider);
        const std::optional<QString> label =
            table ? std::optional<QString>(table->displayLabel()) : std::nullopt;
        publishCartState(*scope_.read(cfd::cfdPublisherProvider), cart, label);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("CfdCartPublisherHost: publication panier échouée (avalée)"),
                           log_names::kCfd, std::current_exception());
    }
}

}  // namespace tavik::pos
