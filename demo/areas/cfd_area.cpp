// The customer-facing displays: what a till publishes is relayed at once to every socket of its
// restaurant as "cfd_snapshot", stamped with the time it arrived. The displays name the tills from
// the device list (employees_area), which a terminal's own token may read.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QDateTime>

namespace tavik::demo {

using namespace Qt::StringLiterals;

void addCfdArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", u"/cfd/snapshot"_s, Access::Signed, [b](const DemoCall& call) {
        const QJsonValue body = call.request.json();
        if (!body.isObject() || !body.toObject().value("screen"_L1).isString()) {
            return reply::invalid({{u"screen"_s, u"Ce champ est requis."_s}});
        }
        QJsonObject frame = body.toObject();
        frame.remove("event"_L1);
        frame.insert("ts"_L1, b->now().toMSecsSinceEpoch());
        area::pushEvent(*b, call.who.restoId, u"cfd_snapshot"_s, frame);
        return reply::json(QJsonObject{{u"status"_s, u"ok"_s}});
    });
}

}  // namespace tavik::demo
