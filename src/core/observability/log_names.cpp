/*
 * Builds the list of logger names and hands out one Qt logging category per name. category() makes
 * a category at the first request for its name and keeps it in a function-local hash from which
 * nothing is removed, so the returned reference stays valid until the program's statics are
 * destroyed. It does not consult all(), which is why an unlisted name works as well.
 */
#include "core/observability/log_names.h"

#include <QHash>

#include <memory>

namespace tavik::log_names {
namespace {

// A category keeps a pointer to its name: the name's bytes live beside it.
struct NamedCategory {
    // Members are initialised in declaration order, so name must stay declared before category,
    // which takes the pointer to its bytes. Changing name later would leave category with a stale
    // pointer.
    explicit NamedCategory(QByteArray n) : name(std::move(n)), category(name.constData()) {}
    QByteArray name;
    QLoggingCategory category;
};

}  // namespace

const QStringList& all() {
    static const QStringList names{QLatin1String(kTavik),
                                   QLatin1String(kAdmin),
                                   QLatin1String(kArchives),
                                   QLatin1String(kAvoirs),
                                   QLatin1String(kBarcodes),
                                   QLatin1String(kCaisse),
                                   QLatin1String(kCatalogue),
                                   QLatin1String(kCfd),
                                   QLatin1String(kChat),
                                   QLatin1String(kChatWs),
                                   QLatin1String(kClientWeb),
                                   QLatin1String(kDetailsStock),
                                   QLatin1String(kEinvoice),
                                   QLatin1String(kExploitation),
                                   QLatin1String(kHelpAi),
                                   QLatin1String(kHelpSupport),
                                   QLatin1String(kHelpWs),
                                   QLatin1String(kKds),
                                   QLatin1String(kObservability),
                                   QLatin1String(kOffline),
                                   QLatin1String(kPermissions),
                                   QLatin1String(kPos),
                                   QLatin1String(kPourboires),
                                   QLatin1String(kPrinting),
                                   QLatin1String(kResumePaiementsCmd),
                                   QLatin1String(kService),
                                   QLatin1String(kTerminal),
                                   QLatin1String(kToast),
                                   QLatin1String(kUtils),
                                   QLatin1String(kVentes),
                                   QLatin1String(kWs),
                                   QLatin1String(kWsReservation),
                                   QLatin1String(kWsTable)};
    return names;
}

const QLoggingCategory& category(QAnyStringView name) {
    static QHash<QByteArray, std::shared_ptr<NamedCategory>> categories;
    QByteArray key = name.toString().toUtf8();
    // An empty name shares the general logger's entry; the swap comes before the lookup, so no
    // entry with an empty key arises.
    if (key.isEmpty()) {
        key = kTavik;
    }
    // operator[] adds a null pointer for a new key. The hash holds pointers because a
    // QLoggingCategory cannot be copied and must keep its address when the hash grows.
    std::shared_ptr<NamedCategory>& slot = categories[key];
    if (!slot) {
        slot = std::make_shared<NamedCategory>(key);
    }
    return slot->category;
}

}  // namespace tavik::log_names
