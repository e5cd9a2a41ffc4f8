/*
 * Decides for each outgoing crash event whether it goes, and strips it before it does. The hook
 * built here runs three steps in order: the policy, the budget under a key taken from the hint or
 * computed from the event, then the scrubbing. A step that refuses or throws ends the event there,
 * so an event is returned only once scrubEvent has finished.
 */
#include "core/observability/send_hook.h"

#include "core/observability/error_classification.h"
#include "core/observability/error_reporter.h"
#include "core/observability/event_budget.h"
#include "core/observability/log_names.h"
#include "core/observability/observability_scope.h"
#include "core/observability/scrubber.h"

namespace tavik {
namespace {

QString frameText(const CrashFrame& frame) {
    const QString function = frame.function.isEmpty() ? QStringLiteral("?") : frame.function;
    QString where = frame.fileName;
    if (where.isEmpty()) {
        where = frame.module;
    }
    if (where.isEmpty()) {
        where = frame.absPath.isEmpty() ? QStringLiteral("?") : frame.absPath;
    }
    return function + u'@' + where;
}

}  // namespace

bool passesPolicy(const CrashEvent& event, const QVariantMap& hint) {
    // The presence of the hint entry is enough, whatever its value: an explicit capture passes
    // even when its error classifies as expected.
    if (hint.contains(QLatin1String(kHintCapture))) {
        return true;
    }
    return !event.error || classifyError(event.error).nature != ErrorNature::expected;
}

QString budgetKeyForEvent(const CrashEvent& event) {
    if (!event.error) {
        return ErrorReporter::budgetKeyFor(QStringLiteral("message"), QString(), QStringLiteral("sdk"));
    }
    const QString kind = classifyError(event.error).kind;
    QString mechanism = QStringLiteral("generic");
    QString frame;
    // Walks back from the last exception to the first one that has a stack trace and reads no
    // other. There the in-app frame nearest the end of the list wins: with main (in app), save (in
    // app), then a library frame, the key ends in save's text. Without an in-app frame the key
    // ends in "|".
    for (auto entry = event.exceptions.crbegin(); entry != event.exceptions.crend(); ++entry) {
        if (!entry->stackTrace) {
            continue;
        }
        if (entry->mechanism && !entry->mechanism->type.isEmpty()) {
            mechanism = entry->mechanism->type;
        }
        const QList<CrashFrame>& frames = entry->stackTrace->frames;
        for (auto f = frames.crbegin(); f != frames.crend(); ++f) {
            if (f->inApp) {
                frame = frameText(*f);
                break;
            }
        }
        break;
    }
    return u"sdk|" + kind + u'|' + mechanism + u'|' + frame;
}

CrashOptions::BeforeSend buildBeforeSend(std::shared_ptr<EventBudget> budget) {
    return [budget](CrashEvent event, const QVariantMap& hint) -> std::optional<CrashEvent> {
        try {
            if (!passesPolicy(event, hint)) {
                return std::nullopt;
            }
            const QVariant hinted = hint.value(QLatin1String(kHintBudgetKey));
            const QString key =
                hinted.typeId() == QMetaType::QString ? hinted.toString() : budgetKeyForEvent(event);
            const bool anonymous = !ObservabilityScope::instance().effectiveUserId().has_value();
            // Asked after the policy, so an event the policy refuses never reaches the budget.
            if (!budget->allow(key, anonymous)) {
                return std::nullopt;
            }
            scrubEvent(event);
            return event;
        } catch (...) {
            ErrorReporter::writeLine(QStringLiteral("Sentry : événement jeté (échec du filtre avant envoi)"),
                                     log_names::kObservability, std::current_exception());
            return std::nullopt;
        }
    };
}

}  // namespace tavik
