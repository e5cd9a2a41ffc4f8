#pragma once

// How the board writes an order: its time, its date and time, its title line, its status, and
// the message of a failed day load.

#include "features/staff/click_and_collect/models/click_and_collect_records.h"

#include <QString>

#include <exception>

namespace tavik::click_and_collect {

// Local time, "09h05".
QString ccFormatHourMinute(const QDateTime& instant);
// Local time, "06/03/2026 à 12h05".
QString ccFormatDateTime(const QDateTime& instant);
// The reference (or "Commande"), then " · " and the trimmed customer name when there is one.
QString ccClientLine(const ClickAndCollectOrder& order);
// "En attente", "En préparation", "Prête", "Récupérée", or the status itself.
QString ccStatusLabel(const QString& statutCc);
// The day's answer failed: the server's known codes, a 403, the exception's own message below
// 500, a fixed text from 500; "Une erreur est survenue." for what is not a request's failure.
QString clickAndCollectBoardErrorMessage(std::exception_ptr error);

}  // namespace tavik::click_and_collect
