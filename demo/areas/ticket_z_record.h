#pragma once

#include "backend/demo_backend.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavik::demo::ticket_z_record {

// The whole record of a Z ticket the till issued (a "tickets_z" row): the day of its session,
// every figure computed from the payments, refunds and cash movements it covers, chained to the
// restaurant's Z issued before it.
QJsonObject ofTill(DemoBackend& backend, const QJsonObject& issued);

// The restaurant's Z tickets of the business days `debut` to `fin`, whole, as the Z list reads
// them: those kept as printed and those the till derives from its sessions.
QList<QJsonObject> ofDays(DemoBackend& backend, const QString& restoId, const QDate& debut, const QDate& fin);
// The restaurant's bill tickets of the business days `debut` to `fin`, as the bill tickets list
// reads them: the seed's history and one per payment taken since.
QList<QJsonObject> ticketsAdditionOfDays(DemoBackend& backend, const QString& restoId, const QDate& debut,
                                         const QDate& fin);

}  // namespace tavik::demo::ticket_z_record
