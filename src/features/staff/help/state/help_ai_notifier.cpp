/*
 * Keeps the assistant's conversation as state and puts questions to the chat API. ask() first
 * publishes the question with the busy flag, waits, then publishes either the answer with the
 * remaining quota or one failure mark. Callers test isSubmitting before calling, as ask() does
 * not. After the wait it checks mounted() and starts again from state(), since the provider is
 * AutoDispose and the earlier copy may be out of date.
 */
#include "features/staff/help/state/help_ai_notifier.h"

#include "core/api/app_exception.h"
#include "core/models/record_text.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/help/data/help_chat_api.h"

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

const QString kHelpAiFailureText = u"Une erreur est survenue, réessayez"_s;

}  // namespace

QString HelpAiState::toString() const {
    Json messageList = Json::array();
    for (const HelpAiMessage& message : messages) {
        messageList.append(Json::object({{"is_user", message.isUser}, {"text", message.text}}));
    }
    return recordText(u"HelpAiState", Json::object({{"messages", std::move(messageList)},
                                                    {"is_submitting", isSubmitting},
                                                    {"remaining_in_hour", remainingInHour},
                                                    {"is_rate_limited", isRateLimited},
                                                    {"is_unavailable", isUnavailable},
                                                    {"error_message", errorMessage}}));
}

HelpAiState HelpAiNotifier::build(Ref&) {
    return {};
}

QCoro::Task<> HelpAiNotifier::ask(QString question) {
    auto keep = retain();
    HelpAiState asking = state();
    asking.messages.append({.isUser = true, .text = question});
    asking.isSubmitting = true;
    // The failure marks describe the last question only, so they go before the new request.
    // remainingInHour stays until an answer brings a new count.
    asking.isRateLimited = false;
    asking.isUnavailable = false;
    asking.errorMessage.reset();
    setState(asking);

    const std::shared_ptr<HelpChatApi> api = ref().read(helpChatApiProvider);
    std::optional<ChatAiAnswer> answer;
    // Past the try block, either `answer` is set or a catch has filled this one.
    HelpAiState failed;
    try {
        answer = co_await api->askAi(question);
    } catch (const UnauthorizedException&) {
        // The busy flag is lowered before the error travels on, because the page refuses to send
        // while it is up.
        if (mounted()) {
            HelpAiState next = state();
            next.isSubmitting = false;
            setState(next);
        }
        throw;
    } catch (const AppException& error) {
        if (!mounted()) {
            co_return;
        }
        failed = state();
        // One mark is set per failure: 429 and 503 raise their own flag and leave errorMessage
        // empty, while a 500, for example, gets the general text.
        if (error.statusCode() == 429) {
            failed.isRateLimited = true;
        } else if (error.statusCode() == 503) {
            failed.isUnavailable = true;
        } else {
            failed.errorMessage = kHelpAiFailureText;
        }
    } catch (...) {
        // The question itself is never written to the log.
        ErrorReporter::log(u"Unhandled exception in HelpAiNotifier.ask"_s, log_names::kHelpAi,
                           std::current_exception());
        if (!mounted()) {
            co_return;
        }
        failed = state();
        failed.errorMessage = kHelpAiFailureText;
    }
    if (!mounted()) {
        co_return;
    }
    if (answer) {
        HelpAiState next = state();
        next.messages.append({.isUser = false, .text = answer->answer});
        next.isSubmitting = false;
        next.remainingInHour = answer->remainingInHour;
        setState(next);
    } else {
        failed.isSubmitting = false;
        setState(failed);
    }
}

const NotifierProvider<HelpAiNotifier> helpAiNotifierProvider{"helpAiNotifierProvider", AutoDispose};

QString helpAiQuotaText(qint64 remaining) {
    // French takes the plural from 2 on: 0 gives "0 message restant cette heure", 2 gives "2
    // messages restants cette heure".
    const QString plural = remaining >= 2 ? u"s"_s : QString();
    return QString::number(remaining) + u" message"_s + plural + u" restant"_s + plural + u" cette heure"_s;
}

}  // namespace tavik::help
