/*
 * Turns a value into one percent-encoded path segment, or throws with the refused value kept in
 * the exception.
 */
#include "platform/net/path_segment.h"

#include <QUrl>

namespace tavik {

namespace {

std::string describeInvalidSegment(const QString& value) {
    return "invalid path segment: \"" + value.toStdString() + "\"";
}

}  // namespace

InvalidPathSegment::InvalidPathSegment(const QString& value)
    : std::invalid_argument(describeInvalidSegment(value)), value_(value) {}

QString encodePathSegment(const QString& value) {
    // Percent-encoding leaves dots as they are, so "." and ".." would come out unchanged.
    if (value.isEmpty() || value == u"." || value == u"..") {
        throw InvalidPathSegment(value);
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace tavik
