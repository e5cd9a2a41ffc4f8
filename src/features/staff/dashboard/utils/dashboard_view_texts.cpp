/*
 * Turns the dashboard's figures into French texts and into the JSON maps its charts read. The
 * functions keep no state and build no widgets, so each result depends on the arguments, plus the
 * local time zone for the till's opening time. An absent figure gets a replacement text such as
 * "—" instead of an error. The chart maps share one shape, whether built from ready series or from
 * hourly buckets, and the order of their series matters to the chart that receives them.
 */
#include "features/staff/dashboard/utils/dashboard_view_texts.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"

#include <QLocale>

#include <algorithm>

namespace tavik::dashboard {

namespace {

// One template serves the line and the bar data, which are distinct types through `Kind`; the two
// public functions only choose the instance.
template <class Kind>
Json chartDataToMap(const DashboardChartDataOf<Kind>& data) {
    Json series = Json::array();
    for (const auto& one : data.series()) {
        series.append(Json::object({{"name", one.name}, {"color", one.color}, {"values", Json(one.values)}}));
    }
    return Json::object({{"labels", Json(data.labels())}, {"series", std::move(series)}});
}

}  // namespace

QString dashboardZoneErrorMessage(const std::exception_ptr& error) {
    try {
        // An `exception_ptr` can only be examined by rethrowing it, hence the throw inside this
        // `try`. A null pointer throws nothing and falls through to the general message. Handlers
        // are tried in order, so a type derived from one listed here needs its own handler placed
        // before its base.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const ValidationException&) {
        return QStringLiteral("Période invalide.");
    } catch (const ForbiddenException&) {
        return QStringLiteral("Accès non autorisé.");
    } catch (const NetworkException&) {
        return QStringLiteral("Connexion impossible, réessayez.");
    } catch (...) {
    }
    return QStringLiteral("Une erreur est survenue. Réessayez plus tard.");
}

namespace {

// When the main till opened, as a sentence reads it: "à 10h00" today, "le 30/12/2026 à 22h00" on
// an earlier day (a session left open over midnight), never "à Aujourd'hui, 10h00".
QString ouvertureText(const QDateTime& openedAt, const QDateTime& now) {
    const QString iso = openedAt.toString(Qt::ISODateWithMs);
    // Both times are converted to local time before their dates are compared, since the same
    // instant can fall on different days in two zones. The test is on the calendar day: a till
    // opened at 22h00 already gets its date at 01h00.
    if (openedAt.toLocalTime().date() == now.toLocalTime().date()) {
        return QStringLiteral("à ") + formatHourMinute(iso);
    }
    return QStringLiteral("le ") + formatFRDateHourMin(iso);
}

}  // namespace

QList<RealtimeCardText> realtimeCardTexts(const DashboardRealtime& realtime, const QDateTime& now) {
    QList<RealtimeCardText> cards;
    const auto& orders = realtime.ordersInProgress;
    const auto& items = realtime.itemsInProgress;
    // Absent orders show "—" but keep the item counts below. The kitchen sentence replaces those
    // counts only when the total is known and is 0.
    cards.append({.label = QStringLiteral("COMMANDES EN COURS"),
                  .value = orders ? QString::number(orders->total) : QStringLiteral("—"),
                  .subtitle = orders && orders->total == 0
                                  ? QStringLiteral("Rien en cuisine pour le moment")
                                  : QStringLiteral("%1 article(s) en préparation • %2 prêt(s) à servir")
                                        .arg(items.enPreparation)
                                        .arg(items.pretAServir)});
    cards.append({.label = QStringLiteral("APPELS CLIENT"),
                  .value = QString::number(realtime.pendingServiceRequests),
                  .subtitle = QStringLiteral("demande(s) en attente")});
    const auto& till = realtime.cashRegister;
    // The balance depends on the till being present, the subtitle also on its being open: a closed
    // till still shows its amount above "AUCUNE SESSION CAISSE".
    cards.append({.label = QStringLiteral("LIQUIDITÉ CAISSE PRINCIPALE"),
                  .value = till ? formatPriceDoubleToFrench(till->soldeActuel) : QStringLiteral("—"),
                  .subtitle = till && till->isOpen ? QStringLiteral("Fond d'ouverture %1 • ouverte %2")
                                                         .arg(formatPriceDoubleToFrench(till->fondOuverture),
                                                              ouvertureText(till->openedAt, now))
                                                   : QStringLiteral("AUCUNE SESSION CAISSE")});
    cards.append({.label = QStringLiteral("ALERTES STOCK"),
                  .value = QString::number(realtime.stockAlerts),
                  .subtitle = std::nullopt,
                  .linkLabel = QStringLiteral("Voir les stocks →")});
    return cards;
}

QString dashboardShareText(double pct) {
    // The C locale gives a dot and no group separators, and the 'f' format never uses an exponent.
    // 12.5 gives "12.5"; 40 gives "40" and gets its ".0" below.
    QString text = QLocale::c().toString(pct, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString ventesText(qint64 quantity) {
    // French keeps the singular for 0 and 1, so the "s" starts at 2.
    return QStringLiteral("%1 vente%2").arg(quantity).arg(quantity >= 2 ? QStringLiteral("s") : QString());
}

QString topServerLabel(const DashboardTopServer& server) {
    return server.prenom.value_or(QString()) + u' ' + server.nom.left(1) + u'.';
}

double barFraction(double value, double reference) {
    if (reference == 0) {
        return 0;
    }
    // A value above its reference fills the bar and no more: 12 against 8 is 1.5, held to 1. A
    // negative ratio gives 0.
    return std::clamp(value / reference, 0.0, 1.0);
}

qint64 referenceCount(const QList<qint64>& counts) {
    // On an empty list `max_element` returns the end, which must not be dereferenced. The result
    // is never 0, so it can serve as a divisor: 3, 8 and 5 give 8, while 0 and 0 give 1.
    const qint64 largest = counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
    return largest == 0 ? 1 : largest;
}

QStringList tipsReconciliationLines(double listedTips, double periodTips) {
    if (!(periodTips > 0 || listedTips > 0)) {
        return {};
    }
    QStringList lines{
        QStringLiteral("Pourboires rattachés à ces encaissements : %1 — sur %2 encaissés dans la "
                       "période.")
            .arg(formatPriceDoubleToFrench(listedTips), formatPriceDoubleToFrench(periodTips))};
    // The margin of half a cent keeps the rounding noise of summed doubles from calling for an
    // explanation. 120.00 for the period against 95.50 listed leaves 24.50 and adds the line;
    // listed tips above the period's do not.
    if (periodTips - listedTips > 0.005) {
        lines.append(
            QStringLiteral("L'écart vient des pourboires laissés au paiement en ligne, qui n'ont pas "
                           "d'encaisseur, et de ceux des personnes absentes de ce top."));
    }
    return lines;
}

QString granularityLabel(const QString& granularity) {
    if (granularity == u"day") {
        return QStringLiteral("Jour");
    }
    if (granularity == u"week") {
        return QStringLiteral("Semaine");
    }
    if (granularity == u"month") {
        return QStringLiteral("Mois");
    }
    if (granularity == u"auto") {
        return QStringLiteral("Automatique");
    }
    // `granularityDropdown` labels its entries through this function, so a code added to
    // `kDashboardGranularities` without a case here appears untranslated.
    return granularity;
}

Json lineChartToMap(const DashboardLineChartData& data) {
    return chartDataToMap(data);
}

Json barChartToMap(const DashboardBarChartData& data) {
    return chartDataToMap(data);
}

Json hourlyChartMap(const QList<DashboardHourBucket>& buckets, const QString& ticketsColor,
                    const QString& revenueColor) {
    QStringList hours;
    QList<double> tickets;
    QList<double> revenue;
    // The three lists grow together, so one index means the same hour in each. Buckets keep the
    // order received; a missing hour is not filled in, and an empty list still gives two series,
    // without values.
    for (const DashboardHourBucket& bucket : buckets) {
        hours.append(QString::number(bucket.hour));
        tickets.append(double(bucket.nbTickets));
        revenue.append(bucket.caTtc);
    }
    Json series = Json::array();
    // The tickets must stay the first series: `hourlyHeatmapCard` puts series 0 on the secondary
    // axis by its index.
    series.append(Json::object(
        {{"name", QStringLiteral("Nb tickets")}, {"color", ticketsColor}, {"values", Json(tickets)}}));
    series.append(Json::object(
        {{"name", QStringLiteral("CA (€)")}, {"color", revenueColor}, {"values", Json(revenue)}}));
    return Json::object({{"labels", Json(hours)}, {"series", std::move(series)}});
}

}  // namespace tavik::dashboard
