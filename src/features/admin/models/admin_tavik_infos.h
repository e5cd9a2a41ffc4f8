#pragma once

// The publisher information every restaurant reads on its "Informations Tavik" page, as the back
// office edits it: the publisher's legal identity and the changelog of the versions.

#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tavik::admin {

struct AdminEditeurInfos {
    QString raisonSociale{};
    QString siren{};
    QString adresse{};
    QString hebergeur{};

    static AdminEditeurInfos fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // Each text trimmed.
    AdminEditeurInfos trimmed() const;
    bool operator==(const AdminEditeurInfos&) const = default;
};

struct AdminChangelogEntry {
    QDate date{};  // written as its day key, "2025-03-15"
    QString version{};
    QString titre{};
    QString description{};

    static AdminChangelogEntry fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminChangelogEntry&) const = default;
};

struct AdminTavikInfos {
    AdminEditeurInfos editeur{};
    QList<AdminChangelogEntry> changelog{};  // null or absent reads as empty

    static AdminTavikInfos fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminTavikInfos&) const = default;
};

size_t qHash(const AdminEditeurInfos& value, size_t seed = 0);
size_t qHash(const AdminChangelogEntry& value, size_t seed = 0);
size_t qHash(const AdminTavikInfos& value, size_t seed = 0);

}  // namespace tavik::admin
