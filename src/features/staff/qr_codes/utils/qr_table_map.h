#pragma once

// The places one floor of the table pickers shows.

#include <QList>

namespace tavik {
struct TableEntity;
}

namespace tavik::qr_codes {

struct QrMapFloor {
    QList<const TableEntity*> comptoirs;
    QList<const TableEntity*> tables;
};

// The counters and the tables of `floor`, each by number (none counting as 0); with
// `withoutQrOnly`, only the places that carry no code. Points into `places`.
QrMapFloor qrMapFloor(const QList<TableEntity>& places, qint64 floor, bool withoutQrOnly);

}  // namespace tavik::qr_codes
