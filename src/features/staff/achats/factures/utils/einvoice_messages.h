#pragma once

// The normalised reasons of a refusal or a dispute of a received e-invoice, and the French texts
// of the failures of e-invoice actions and of the two purchase refusals tied to e-invoices.

#include "core/api/app_exception.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavik::achats {

enum class RefuseReasonCode {
    txTvaErr,
    montantTotalErr,
    calculErr,
    nonConforme,
    doublon,
    destErr,
    transacInc,
    emmetInc,
    contratTerm,
    doubleFact,
    cmdErr,
    adrErr,
    refCtAbsent,
    unknown,  // a code read that matches no other; never offered nor sent
};

QString wire(RefuseReasonCode code);
QString label(RefuseReasonCode code);
RefuseReasonCode refuseReasonCodeFromWire(QStringView wire);

// By the server code, then by the status; the server's own message is never shown.
QString messageErreurEinvoiceFr(const AppException& error);
// The refusal to delete a purchase that arrived as an e-invoice; none for any other failure.
std::optional<QString> messageSuppressionEinvoiceInterditeFr(const AppException& error);
// The refusal to pay a purchase not yet validated; none for any other failure.
std::optional<QString> messageFactureNonValideeFr(const AppException& error);

}  // namespace tavik::achats
