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

#include <exception>
#include <functional>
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

// The failure texts of an action by kind, as `runAction` (shared/actions) shows them: the codes the
// action knows first, then its own text for the kind, then one table for every screen.
// A failure as the screens tell them apart.
enum class FailureKind { network, forbidden, notFound, conflict, validation, other };

FailureKind failureKindOf(const AppException& error);

// What an action says of its failures where it differs from the one table.
struct FailureText {
    // The toast's title.
    QString title = QStringLiteral("Erreur");
    // The action's own reading of a failure, where its words hang on more than a code and a kind
    // (the details of the answer, its status): read for what the codes and the kinds' texts below
    // leave, before `other` and the one table.
    std::function<QString(const AppException&)> describe{};
    // The server's codes this action knows, looked at first: the code and its text (none: the
    // server's own message).
    QList<QPair<QString, std::optional<QString>>> codes{};
    // A kind's text where the action has its own.
    std::optional<QString> network{};
    std::optional<QString> forbidden{};
    std::optional<QString> notFound{};
    std::optional<QString> conflict{};
    std::optional<QString> validation{};
    // The text of every other failure: an unauthorised or server answer, and any kind above left
    // without a text of its own (then the one table is not read).
    std::optional<QString> other{};
    // A kind's title where it has its own (a network failure's "Erreur réseau").
    QList<QPair<FailureKind, QString>> titles{};
    // Names the action in the report of a fault ("Unhandled exception in <where>"); the owner's
    // class when empty.
    QString where{};
    // A fault's text where the action words it otherwise than unexpectedFailureMessage().
    std::optional<QString> fault{};
    // A fault's title where the action keeps its own (otherwise "Erreur").
    std::optional<QString> faultTitle{};
    // A fault's log line where the action words it otherwise: written under "tavik" with the
    // error, in place of the launcher's report.
    std::optional<QString> faultLine{};
    // The logger of that line where the area logs under its own (otherwise "tavik").
    const char* faultLogger = nullptr;
    // Runs once the failure has shown, while the owner is there (a busy flag cleared, a list
    // reloaded).
    std::function<void()> afterFailure{};
};

// The message of `error` for `text`: a code it knows, then its kind's text, then its own reading,
// then `other`, then the one table:
// the connection text for a network failure, a 422's field messages one per line, and otherwise
// the server's message (each kind's French default when it gave none).
QString failureMessage(const AppException& error, const FailureText& text = {});

// The message of a failure held in `error`, read where it shows later than it came (a failed load
// shown in place of its content): an AppException as above; anything else `text.fault`, or the
// generic text when the action words it no other way.
QString failureMessage(const std::exception_ptr& error, const FailureText& text = {});

// The message of a failure that is no AppException.
QString unexpectedFailureMessage();

}  // namespace tavik
