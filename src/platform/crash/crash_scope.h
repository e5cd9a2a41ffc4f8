#pragma once

#include "platform/crash/crash_event.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace tavik {

// What the client adds to every event: tags, contexts, the user and the latest breadcrumbs.
// An event's own tags and contexts win over the scope's.
class CrashScope {
  public:
    void setTag(const QString& key, const QString& value) { tags_.insert(key, value); }
    void removeTag(const QString& key) { tags_.remove(key); }
    const QMap<QString, QString>& tags() const { return tags_; }

    void setContext(const QString& key, const QVariant& value) { contexts_.insert(key, value); }
    void removeContext(const QString& key) { contexts_.remove(key); }
    const QVariantMap& contexts() const { return contexts_; }

    void setUser(std::optional<CrashUser> user) { user_ = std::move(user); }
    const std::optional<CrashUser>& user() const { return user_; }

    // Keeps the latest `maxBreadcrumbs`, dropping the oldest.
    void addBreadcrumb(Breadcrumb breadcrumb, int maxBreadcrumbs);
    const QList<Breadcrumb>& breadcrumbs() const { return breadcrumbs_; }
    void clearBreadcrumbs() { breadcrumbs_.clear(); }

    void applyTo(CrashEvent& event) const;

  private:
    QMap<QString, QString> tags_;
    QVariantMap contexts_;
    std::optional<CrashUser> user_;
    QList<Breadcrumb> breadcrumbs_;
};

}  // namespace tavik
