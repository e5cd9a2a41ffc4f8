#include "platform/routing/initial_location.h"

#include "platform/routing/location.h"

namespace tavik {

QString initialLocationFromArguments(const QStringList& arguments, const QString& fallback) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == u"--") {
            options = false;
            continue;
        }
        if (options && argument.startsWith(u'-')) {
            continue;
        }
        if (!argument.startsWith(u'/')) {
            continue;
        }
        const auto parsed = parseLocation(argument);
        return parsed && parsed->path != u"/" ? argument : fallback;
    }
    return fallback;
}

}  // namespace tavik
