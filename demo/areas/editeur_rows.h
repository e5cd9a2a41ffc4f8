#pragma once

// What the areas of the publisher's books share: the super-administrator check, amounts held as
// decimal texts and summed on whole hundredths (every seed amount has at most two decimals),
// the answer about one piece, and the periods.

#include "areas/area_support.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavik::demo::editeur {

inline const QString kAchats = QStringLiteral("editeur_achats");
inline const QString kPeriodes = QStringLiteral("editeur_periodes");
inline const QString kCorrections = QStringLiteral("editeur_corrections");

// 403 unless the caller is one of the publisher's super-administrators.
std::optional<local_http::HttpAnswer> refuseUnlessSuperAdmin(DemoBackend& backend, const DemoCall& call);

// The route behind the super-administrator check.
void routeEditeur(DemoBackend& backend, const QByteArray& method, const QString& pattern,
                  std::function<local_http::HttpAnswer(const DemoCall&)> handler);

// An action on the piece named by the route's first segment; 404 when there is none.
using ActionSurPiece = std::function<local_http::HttpAnswer(const DemoCall&, QJsonObject)>;
std::function<local_http::HttpAnswer(const DemoCall&)> surPiece(DemoBackend& backend, ActionSurPiece action);

// A refusal as the server words it: {"detail", "code"} and the extra keys given.
local_http::HttpAnswer refus(int status, const QString& code, const QString& detail,
                             const QJsonObject& extra = {});

// A decimal text (or number) in hundredths, rounded half away from zero past two decimals; 0 for
// anything unreadable. And back, with two decimals.
// A box of the CA3 form: its label as the form prints it ("08" "Taux normal 20 %", "A3"
// "Prestations de services d’un assujetti non établi en France (article 283-2 du CGI)"), and its
// place in the form's order (frame A, then the gross VAT 08 to 16 and its "dont" lines, then the
// deductible VAT 19 to 23); an unknown box comes last.
QString libelleCaseCa3(const QString& code);
int rangCaseCa3(const QString& code);
// The gross VAT box of a rate (20, 10, 5.5, 2.1 % as the form's lines 08, 9B, 09, 11) read from a
// base and its VAT to the cent, else line 14, the operations taxed at another rate.
QString caseTvaBruteAuTaux(qint64 baseCentimes, qint64 tvaCentimes);

qint64 centimes(const QJsonValue& montant);
QString depuisCentimes(qint64 centimes);

// "FR 2026-11001" -> "FR202611001": the number on which duplicates are found.
QString numeroNormalise(const QString& numero);

// The period whose bounds hold the day ("2026-09-14"), if any.
std::optional<QJsonObject> periodeCouvrant(DemoBackend& backend, const QString& jour);
// The row as answered: its moves allowed now.
QJsonObject periodeRepondue(QJsonObject periode);

// Totals, payment state and the lines' decision state brought in line with the lines and payments.
QJsonObject recalculerPiece(QJsonObject achat);
// The 1-based positions of the lines still to decide.
QJsonArray lignesATrancher(const QJsonObject& achat);
// Other pieces of the same supplier and normalised number.
QJsonArray doublonsDe(DemoBackend& backend, const QJsonObject& achat);
// The answer about one piece: the piece, the mechanism proposed, chargeability, period, warnings
// and duplicates.
QJsonObject detailDe(DemoBackend& backend, const QJsonObject& achat);

}  // namespace tavik::demo::editeur
