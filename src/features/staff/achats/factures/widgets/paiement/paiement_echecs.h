#pragma once

// How the payment screens report a failed step: a network failure as "Erreur réseau", a refusal
// under its title with the screen's text, anything else logged under "tavik" with the operation's
// name and shown as "Erreur".

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace tavik {
class AppException;
}

namespace tavik::achats {

void reportPaiementFailure(const QWidget* context, const std::exception_ptr& error, const QString& titre,
                           const std::function<QString(const AppException&)>& texte, const char* operation);
// The log line of an unexpected failure: "Unhandled exception in " + operation.
void journaliserEchecPaiement(const std::exception_ptr& error, const char* operation);

}  // namespace tavik::achats
