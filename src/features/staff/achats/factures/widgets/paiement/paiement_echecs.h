#pragma once

// How the payment screens word a failed step for the runner: a network failure as "Erreur réseau",
// a refusal under its title with the screen's text, anything else logged under "tavik" with the
// operation's name and shown as "Erreur".

#include "core/api/error_texts.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace tavik {
class AppException;
}

namespace tavik::achats {

FailureText paiementFailure(QString titre, std::function<QString(const AppException&)> texte,
                            const QString& operation);
// The log line of an unexpected failure: "Unhandled exception in " + operation.
void journaliserEchecPaiement(const std::exception_ptr& error, const char* operation);

}  // namespace tavik::achats
