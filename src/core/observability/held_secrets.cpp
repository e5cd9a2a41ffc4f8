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
    QStringList secrets;  // most recent last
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
    if (secret.size() < kMinLength) {
        return;
    }
    HeldSecretList& list = heldSecretList();
    const QMutexLocker lock(&list.mutex);
    list.secrets.removeAll(secret);
    list.secrets.append(secret);
    while (list.secrets.size() > kCapacity) {
        list.secrets.removeFirst();
    }
}

QString HeldSecrets::mask(const QString& text) {
    if (text.size() < kMinLength) {
        return text;
    }
    QStringList secrets;
    {
        HeldSecretList& list = heldSecretList();
        const QMutexLocker lock(&list.mutex);
        secrets = list.secrets;
    }
    QString result = text;
    // Longest first: a secret that holds another one is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& secret : secrets) {
        result.replace(secret, QStringLiteral("[Filtered]"));
    }
    return result;
}

void HeldSecrets::forgetAll() {
    HeldSecretList& list = heldSecretList();
    const QMutexLocker lock(&list.mutex);
    list.secrets.clear();
}

void installLogSecretMasking() {
    if (logMaskingInstalled.exchange(true)) {
        return;
    }
    previousLogHandler = qInstallMessageHandler(maskingLogHandler);
}

void uninstallLogSecretMasking() {
    if (!logMaskingInstalled.exchange(false)) {
        return;
    }
    qInstallMessageHandler(previousLogHandler);
    previousLogHandler = nullptr;
}

}  // namespace tavik
