#pragma once

// The names of the establishment's users, as the journal shows its authors.

#include <QList>
#include <QString>

#include <utility>

namespace tavik::comptabilite {

// User id to display name, in the order the server listed the users.
struct JournalAuteurs {
    QList<std::pair<QString, QString>> entrees;

    // The name given to that id; empty when the id is unknown.
    QString nomDe(const QString& idUser) const;
    // Adds or replaces, keeping an id's first place.
    void definir(const QString& idUser, const QString& nom);
    bool operator==(const JournalAuteurs&) const = default;
};

}  // namespace tavik::comptabilite
