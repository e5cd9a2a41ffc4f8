#pragma once

#include "platform/routing/location.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik {

// An absolute path pattern such as "/staff/clients-pro/:id": fixed segments and parameters
// (segments beginning with ":"). A pattern matches a location with exactly as many segments.
class RoutePattern {
  public:
    RoutePattern() = default;
    // Throws RouteTableError for a relative pattern, an empty segment, a nameless or repeated
    // parameter.
    explicit RoutePattern(const QString& text);

    const QString& text() const { return text_; }
    const QStringList& paramNames() const { return paramNames_; }
    qsizetype segmentCount() const { return segments_.size(); }

    // Whether the decoded segments match; fills params (cleared first) when they do.
    bool match(const QStringList& segments, PathParams& params) const;

    // The path with each parameter percent-encoded as one segment. Throws RoutingException when
    // a parameter is missing or cannot stand as a segment (empty, "." or "..").
    QString build(const PathParams& params) const;

  private:
    struct Segment {
        QString text;  // the fixed text, or the parameter's name
        bool param = false;
    };
    QString text_;
    QList<Segment> segments_;
    QStringList paramNames_;
};

}  // namespace tavik
