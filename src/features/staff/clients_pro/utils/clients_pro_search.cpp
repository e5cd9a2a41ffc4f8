#include "features/staff/clients_pro/utils/clients_pro_search.h"

#include <QStringList>

#include <algorithm>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

QString firstLetterUpper(const std::optional<QString>& text) {
    const QString trimmed = orEmpty(text).trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
}

}  // namespace

QString searchText(const ClientPro& c) {
    return QStringList{c.codeCourt,           c.raisonSociale, orEmpty(c.siret),
                       orEmpty(c.contactNom), c.contactEmail,  orEmpty(c.contactTelephone)}
        .join(u' ')
        .toLower();
}

QString searchText(const ClientProConsommateur& c) {
    return QStringList{c.nom, orEmpty(c.prenom), orEmpty(c.email), orEmpty(c.telephone)}.join(u' ').toLower();
}

QList<ClientPro> filterClientsPro(const QList<ClientPro>& clients, const QString& query,
                                  std::optional<StatutClientPro> statut) {
    const QString q = query.trimmed().toLower();
    QList<ClientPro> kept;
    for (const ClientPro& client : clients) {
        if ((!statut || client.statut == *statut) && (q.isEmpty() || searchText(client).contains(q))) {
            kept.append(client);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const ClientPro& a, const ClientPro& b) {
        return a.raisonSociale.toLower() < b.raisonSociale.toLower();
    });
    return kept;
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
