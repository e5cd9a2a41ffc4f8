#pragma once

// The group's figures for one business day, establishment by establishment, with the group's
// totals and the average per establishment. Amounts are euros including VAT. Numbers are read
// leniently (a value that does not read gives 0); the group, the dates, the names and ids are
// required, and a flag holding something else than a boolean fails the whole answer.

#include "core/state/mes_etablissements.h"
#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::groupe {

struct GroupeDashboardEtablissement {
    QString restoId;
    QString nom;
    double caTtcJour = 0;
    qint64 nbTickets = 0;
    double panierMoyen = 0;
    // Change of the day's turnover against the same day a week before, in per cent.
    std::optional<double> deltaPctJ7;
    // Whether the previous day's Z ticket was issued; none for an establishment without Z ticket.
    std::optional<bool> zClotureVeille;
    // Whether a cash session is open; none for an establishment without a till.
    std::optional<bool> caisseOuverte;

    static GroupeDashboardEtablissement fromJson(JsonView json);
};

struct GroupeDashboardTotaux {
    double caTtcJour = 0;
    qint64 nbTickets = 0;
    double panierMoyen = 0;
    std::optional<double> deltaPctJ7;

    static GroupeDashboardTotaux fromJson(JsonView json);
};

struct GroupeDashboardMoyenneParc {
    qint64 nbEtablissements = 0;
    double caTtcJour = 0;
    // An average number of tickets keeps its fraction.
    double nbTickets = 0;
    double panierMoyen = 0;

    static GroupeDashboardMoyenneParc fromJson(JsonView json);
};

struct GroupeDashboard {
    GroupeInfo groupe;
    QDate date;
    // The day the figures are compared with, seven days earlier.
    QDate dateJ7;
    QList<GroupeDashboardEtablissement> etablissements;
    GroupeDashboardTotaux totaux;
    GroupeDashboardMoyenneParc moyenneParc;

    static GroupeDashboard fromJson(JsonView json);
};

// The lenient number rules: a JSON number, or a text holding a decimal number with a point;
// anything else gives 0. The optional form gives none for a missing or null value only.
double groupeLenientDouble(JsonView value);
std::optional<double> groupeLenientDoubleOrNull(JsonView value);
// A JSON integer, another number truncated toward zero, or a text holding an integer; anything
// else gives 0.
qint64 groupeLenientInteger(JsonView value);

}  // namespace tavik::groupe
