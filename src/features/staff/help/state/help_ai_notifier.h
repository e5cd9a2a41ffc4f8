#pragma once

// The AI assistant's conversation while its zone is shown: questions and answers in memory only,
// the questions left this hour, and what the last question's failure was.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::help {

struct HelpAiMessage {
    bool isUser = false;
    QString text;  // the question as sent, or the answer's Markdown
    bool operator==(const HelpAiMessage&) const = default;
};

struct HelpAiState {
    QList<HelpAiMessage> messages;
    bool isSubmitting = false;
    std::optional<qint64> remainingInHour;  // none until the first answer
    bool isRateLimited = false;
    bool isUnavailable = false;
    std::optional<QString> errorMessage;

    QString toString() const;
    bool operator==(const HelpAiState&) const = default;
};

class HelpAiNotifier : public Notifier<HelpAiState> {
  public:
    HelpAiState build(Ref& ref) override;
    // Shows the question at once, then the answer or the failure's banner. Only an expired
    // session is raised again, for the session handling to act.
    QCoro::Task<> ask(QString question);
};

extern const NotifierProvider<HelpAiNotifier> helpAiNotifierProvider;

// "1 message restant cette heure", "12 messages restants cette heure".
QString helpAiQuotaText(qint64 remaining);

}  // namespace tavik::help
