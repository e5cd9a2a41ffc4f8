#pragma once

#include <QString>

namespace tavik {

// One route's identity: its path pattern in the table and the unique name it is reached by, kept
// together so that neither is typed a second time. A route stands for its path wherever a location
// is asked for (`router.go(RouteNames::staffPos)`); navigating by name reads `name`.
struct Route {
    QString path;
    QString name;

    operator const QString&() const noexcept { return path; }
};

}  // namespace tavik
