#pragma once

#include <QtGlobal>

#include <chrono>

namespace tavik::local_http {

// What one local server accepts from its peers, so that a client sending too much, too slowly or
// on too many connections at once cannot take the process's memory or starve the others.
struct HttpLimits {
    // A larger body is refused with 413 before it is read (Content-Length) or as soon as the
    // chunks pass it.
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    // The same for a body that is not an upload (multipart): a JSON body is read and parsed whole
    // on the event loop, so that it is kept far smaller.
    qint64 maxNonUploadBodyBytes = 64LL * 1024 * 1024;
    // From the first byte of a request head to its empty line: a head still incomplete then gets
    // 408 and the connection is closed, however steadily its bytes trickle in.
    std::chrono::milliseconds headTimeout{10'000};
    // A connection that sends nothing for this long between two requests is closed; inside a
    // body it gets 408 first. A request being answered is never timed.
    std::chrono::milliseconds idleTimeout{60'000};
    // From the end of a head to the end of its body: a body still incomplete then gets 408,
    // however steadily its bytes trickle in (64 MB take well under a second on this machine).
    std::chrono::milliseconds bodyTimeout{120'000};
    // Connections open at once. At the cap a new one takes the place of the connection idle
    // longest, else of the one whose body has been coming in for longest (it gets 503); when
    // every open connection is being answered, the new one gets 503.
    int maxConnections = 512;
};

}  // namespace tavik::local_http
