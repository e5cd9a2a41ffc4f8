#pragma once

// The French text of a failed request as the screens choose it, first match wins: the server's
// error code (compared exactly), then a 422's field messages, then the answer's status, then the
// exception's own message. Each screen gives its own table.
//
//   const ErrorTexts texts{.codes = {{u"X_NOT_FOUND"_s, u"Introuvable."_s}},
//                          .validation = u"Valeurs invalides."_s,
//                          .statuses = {{403, u"Accès refusé."_s}},
//                          .server = u"Une erreur serveur est survenue."_s};
//   Toast::error(this, u"Erreur"_s, errorText(error, texts));

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavik {

class AppException;

struct ErrorTexts {
    // A code and its text; no text: the exception's own message (the server's wording).
    QList<QPair<QString, std::optional<QString>>> codes{};
    // When set, a 422 shows its non-blank field messages, one per line, or this text when there
    // is none. Unset: a 422 goes on to the statuses like any other answer.
    std::optional<QString> validation{};
    QList<QPair<int, QString>> statuses{};
    // For a status of 500 or more.
    std::optional<QString> server{};
};

QString errorText(const AppException& error, const ErrorTexts& texts);

}  // namespace tavik
