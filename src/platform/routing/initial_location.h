#pragma once

#include <QString>
#include <QStringList>

namespace tavik {

// The location asked on the command line: the first argument after the program's name that is
// not an option and begins with "/", or an http(s) link of the application taken whole (the
// route after its "#" when it has one, else its path and query); after "--", every argument
// counts. The fallback when there is none, or when its path is "/" alone.
QString initialLocationFromArguments(const QStringList& arguments, const QString& fallback);

}  // namespace tavik
