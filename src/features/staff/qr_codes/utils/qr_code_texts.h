#pragma once

// The French texts the QR code screens build from a code and from a refused request.

#include "core/api/error_texts.h"
#include "features/staff/qr_codes/models/qr_code.h"

#include <exception>
#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::qr_codes {

struct QrMessage {
    QString title;
    QString detail;
    bool operator==(const QrMessage&) const = default;
};

// The badge of the codes' table: "Vierge", "Assigné", "Perdu", ...
QString qrStateBadgeLabel(QrState state);
// The state line of the detail sheet: "Non assigné", "Assigné", ...
QString qrStateDetailLabel(QrState state);
// ASSIGNED and TEMP_REDIRECT.
bool qrIsActive(QrState state);
// VIRGIN, ASSIGNED and TEMP_REDIRECT: the lifecycle actions apply.
bool qrIsAlive(QrState state);

// « label » when it has one (trimmed), else its token: "Le QR code « Table-0004 »".
QString qrReplacementName(const QrCode& code);
// Under the replacement picker's title: the label, with " — table n" when the code has a table.
QString qrReplacementSubtitle(const QrCode& code);
// The confirmation of a loss, naming the table when the code has one (0: none).
QString qrLossMessage(qint64 tableNum);
// The confirmation of a replacement by the code `newName` names.
QString qrReplacementMessage(const QString& newName, qint64 tableNum);
// A failed lifecycle action's toast: "Échec" with its kind's text.
FailureText qrLifecycleFailureText();

// The page's toast for a failed assign or unassign: server codes first, then kinds.
QrMessage qrActionFailureToast(const std::exception_ptr& failure);

// The scan-and-assign sheet: the server's code, else the details' "error_code".
std::optional<QString> qrScanErrorCode(const AppException& e);
// The number in the details' "current_table_num", when there is one.
std::optional<qint64> qrScanCurrentTableNum(const AppException& e);
QrMessage qrScanFailureMessage(const AppException& e);
// "Ce QR code est déjà associé à la table 12. Voulez-vous le changer de table ?"
QString qrReassignQuestion(std::optional<qint64> currentTableNum);

}  // namespace tavik::qr_codes
