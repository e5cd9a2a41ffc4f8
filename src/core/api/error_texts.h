#pragma once

// The text of a failed action, read the one way every screen reads it: the server's codes the
// action knows first, then its own text for the failure's kind, then one table for every screen.
// The runner (`runAction`, shared/actions) shows it; a screen that shows a failure later than it
// came (a failed load in place of its content) reads it with `failureMessage`.

#include <QList>
#include <QPair>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tavik {

class AppException;

// A failure as the screens tell them apart.
enum class FailureKind { network, forbidden, notFound, conflict, validation, server, other };

FailureKind failureKindOf(const AppException& error);

// The one table's own words: the back office's French, or a guest's language on the customer pages
// (`failureWordsAt`, shared/actions, reads them where the action runs).
struct FailureWords {
    // The toast's title when the action gives none of its own.
    QString title = QStringLiteral("Erreur");
    // A network failure's text; none: the exception's own (a bad certificate told from a missing
    // connection).
    std::optional<QString> network{};
    // When set, what every other failure says where the action gives no text of its own, in place
    // of the server's message (a guest reads no French the server wrote).
    std::optional<QString> generic{};
    // The text of a fault (no AppException).
    QString fault = QStringLiteral("Une erreur est survenue, réessayez.");
};

// Where a failure shows when not as a toast over the action's owner.
struct FailurePlace {
    // Shows the failure (its title and message; the AppException, none for a fault): false when the
    // place is gone, and the toast shows instead.
    std::function<bool(const QString& title, const QString& message, const AppException* error)> show{};
    // Takes away what the last failure showed, as the action runs again.
    std::function<void()> clear{};
};

// What an action says of its failures where it differs from the one table.
struct FailureText {
    // The toast's title; none: the one table's ("Erreur", the guest's own word on a customer page).
    QString title{};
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
    // A server's failure (an answer of 500 or more).
    std::optional<QString> server{};
    // A 422 says its non-blank field messages, one per line, when it has any; `validation` only
    // when it has none.
    bool fieldMessagesFirst = false;
    // The text of every other failure: an unauthorised answer, and any kind above left without a
    // text of its own (then the one table is not read).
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
    // Where the failure shows in place of the toast (a notice of the page, a form's field): shared/
    // actions makes them.
    FailurePlace place{};
};

// The message of `error` for `text`: a code it knows, then its kind's text, then its own reading,
// then `other`, then the one table in `words`: the connection text for a network failure, a 422's
// field messages one per line, and otherwise the server's message (each kind's French default when
// it gave none); with a generic text in `words`, that text for all but a network failure.
QString failureMessage(const AppException& error, const FailureText& text = {},
                       const FailureWords& words = {});

// The message of a failure held in `error`, read where it shows later than it came (a failed load
// shown in place of its content): an AppException as above; anything else `text.fault`, or the
// words' fault text when the action words it no other way.
QString failureMessage(const std::exception_ptr& error, const FailureText& text = {},
                       const FailureWords& words = {});

// The message of a failure that is no AppException, in the back office's French.
QString unexpectedFailureMessage();

}  // namespace tavik
