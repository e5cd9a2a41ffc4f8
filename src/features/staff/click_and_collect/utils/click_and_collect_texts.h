#pragma once

// How the board writes an order: its time, its date and time, its title line, its status, and
// the message of a failed day load.

#include "core/api/error_texts.h"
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
// How the board words a failed day's answer: the server's known codes, a refused right, a server's
// failure, otherwise the exception's own message; "Une erreur est survenue." for what is not a
// request's failure.
FailureText clickAndCollectBoardFailureText();

}  // namespace tavik::click_and_collect
