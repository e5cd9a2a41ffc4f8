/*
 * Remembers recent secrets and replaces them with "[Filtered]" in any text given to mask(). hold()
 * and mask() share one list behind a mutex. Once installed, the log handler masks each Qt message
 * and passes it to the handler that was there before.
 */
#include "core/observability/held_secrets.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace tavik {
namespace {

struct HeldSecretList {
    QMutex mutex;
    QStringList secrets;       // most recent last
    QStringList longestFirst;  // the same, in masking order: a secret holding another is masked whole
};

HeldSecretList& heldSecretList() {
    static HeldSecretList list;
    return list;
}

QtMessageHandler previousLogHandler = nullptr;
std::atomic<bool> logMaskingInstalled{false};

void maskingLogHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString masked = HeldSecrets::mask(message);
    if (previousLogHandler != nullptr) {
        previousLogHandler(type, context, masked);
    }
}

}  // namespace

void HeldSecrets::hold(const QString& secret) {
    // Very short strings could also occur in ordinary text. This limit also lets mask() return
    // shorter texts at once, as they cannot contain a held secret.
    if (secret.size() < kMinLength) {
        return;
    }
    HeldSecretList& list = heldSecretList();
    const QMutexLocker lock(&list.mutex);
    if (!list.secrets.isEmpty() && list.secrets.constLast() == secret) {
        return;  // the current token, read again for each request
    }
    // A secret held again moves to the end, so the capacity limit drops the one held least
    // recently: A, B, C becomes B, C, A after holding A.
    list.secrets.removeAll(secret);
    list.secrets.append(secret);
    while (list.secrets.size() > kCapacity) {
        list.secrets.removeFirst();
    }
    list.longestFirst = list.secrets;
    // If one secret is another followed by "12", masking the shorter first would leave
    // "[Filtered]12".
    std::stable_sort(list.longestFirst.begin(), list.longestFirst.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString HeldSecrets::mask(const QString& text) {
    if (text.size() < kMinLength) {
        return text;
    }
    QStringList secrets;
    {
        HeldSecretList& list = heldSecretList();
        const QMutexLocker lock(&list.mutex);
        // The lock covers only this step. The replacements then run on a snapshot, which a
        // concurrent hold() does not alter.
        secrets = list.longestFirst;  // shared, not copied
    }
    QString result = text;
    for (const QString& secret : secrets) {
        result.replace(secret, QStringLiteral("[Filtered]"));
    }
    return result;
}

void HeldSecrets::forgetAll() {
    HeldSecretList& list = heldSecretList();
    const QMutexLocker lock(&list.mutex);
    list.secrets.clear();
    list.longestFirst.clear();
}

void installLogSecretMasking() {
    // A second installation would get maskingLogHandler back as the previous handler, which would
    // then call itself without end.
    if (logMaskingInstalled.exchange(true)) {
        return;
    }
    previousLogHandler = qInstallMessageHandler(maskingLogHandler);
}

void uninstallLogSecretMasking() {
    if (!logMaskingInstalled.exchange(false)) {
        return;
    }
    // Restored before the pointer is cleared; in the other order, messages arriving in between
    // would be dropped.
    qInstallMessageHandler(previousLogHandler);
    previousLogHandler = nullptr;
}

}  // namespace tavik
