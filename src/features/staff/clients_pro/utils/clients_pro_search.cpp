/*
 * Filters and sorts the account and consumer lists, and makes short texts for their entries. Both
 * filters trim and lowercase the query, then look for it in the `searchText` of each entry, which
 * is lowercased too. The kept entries are copied into a new list, so the caller's list keeps its
 * order.
 */
#include "features/staff/clients_pro/utils/clients_pro_search.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Trimming comes before the cut, so "  durand" gives "D"; an absent or blank text gives an empty
// one.
QString firstLetterUpper(const std::optional<QString>& text) {
    const QString trimmed = orEmpty(text).trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
}

}  // namespace

// The order of the parts matters to a query that spans two of them: it matches only when they are
// neighbours here, with one space between.
QString searchText(const ClientPro& c) {
    // Appended into one buffer: a list joined and lowercased allocates for every part.
    const QString parts[] = {c.codeCourt,           c.raisonSociale, orEmpty(c.siret),
                             orEmpty(c.contactNom), c.contactEmail,  orEmpty(c.contactTelephone)};
    // Starts at one character per part, which covers the five separators between the six parts, so
    // the appends fit in the reserved space.
    qsizetype length = std::size(parts);
    for (const QString& part : parts) {
        length += part.size();
    }
    QString text;
    text.reserve(length);
    for (const QString& part : parts) {
        // Comparing addresses finds the first part, the one with no space before it. Comparing
        // texts would fail when two parts are equal.
        if (&part != parts) {
            text.append(u' ');
        }
        text.append(part);
    }
    // Moving lets `toLower` work on the buffer already allocated instead of a copy.
    return std::move(text).toLower();
}

QString searchText(const ClientProConsommateur& c) {
    return QStringList{c.nom, orEmpty(c.prenom), orEmpty(c.email), orEmpty(c.telephone)}.join(u' ').toLower();
}

QList<ClientPro> filterClientsPro(const QList<ClientPro>& clients, const QString& query,
                                  std::optional<StatutClientPro> statut) {
    const QString q = query.trimmed().toLower();
    // Each kept account's lowercased name is made once, not at every comparison of the sort.
    struct Kept {
        QString name;
        // Points into `clients`, which stays unchanged until the kept accounts are copied out
        // below.
        const ClientPro* client;
    };
    QList<Kept> kept;
    kept.reserve(clients.size());
    for (const ClientPro& client : clients) {
        // The cheap tests come first: an account of another status, or an empty query, never
        // builds a search text.
        if ((!statut || client.statut == *statut) && (q.isEmpty() || searchText(client).contains(q))) {
            kept.append({client.raisonSociale.toLower(), &client});
        }
    }
    // Accounts whose lowercased names are equal stay in the order received.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.name < b.name; });
    QList<ClientPro> sorted;
    sorted.reserve(kept.size());
    for (const Kept& k : kept) {
        sorted.append(*k.client);
    }
    return sorted;
}

QList<ClientPro> offeredClientsPro(const QList<ClientPro>& clients, const QString& query) {
    return filterClientsPro(clients, query, StatutClientPro::actif);
}

QList<ClientProConsommateur> filteredConsommateurs(const QList<ClientProConsommateur>& consommateurs,
                                                   const QString& query) {
    const QString q = query.trimmed().toLower();
    QList<ClientProConsommateur> kept;
    for (const ClientProConsommateur& consommateur : consommateurs) {
        if (q.isEmpty() || searchText(consommateur).contains(q)) {
            kept.append(consommateur);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ClientProConsommateur& a, const ClientProConsommateur& b) {
                         return a.nom.toLower() < b.nom.toLower();
                     });
    return kept;
}

QString formatJourFacturation(const ClientPro& client) {
    if (!client.jourFacturation) {
        return u"Non précisé"_s;
    }
    const qint64 day = *client.jourFacturation;
    // A weekly day outside 1 to 7 falls through to the numeric form rather than index past the
    // list: 3 gives index 2, "Mercredi", but 9 gives "Le 9".
    if (client.frequenceFacturation == FrequenceFacturation::hebdomadaire && day >= 1 && day <= 7) {
        static const QStringList kWeekdays{u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                                           u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};
        return kWeekdays.at(static_cast<qsizetype>(day - 1));
    }
    return u"Le "_s + QString::number(day);
}

QString consommateurInitials(const ClientProConsommateur& consommateur) {
    return firstLetterUpper(consommateur.prenom) + firstLetterUpper(consommateur.nom);
}

}  // namespace tavik::clients_pro
