/*
 * Builds the French title and sentences shown when an order was found on a booking's table, from
 * table numbers, order times and two flags. The two public builders first turn the numbers into a
 * phrase such as "les tables 4, 5 et 7", then choose a singular or plural wording and splice that
 * phrase and the times into fixed sentences. They share the small label helpers, whose results
 * carry their own article or leading space so that they fit mid-sentence. Nothing is stored
 * between calls.
 */
#include "features/staff/reservations/utils/no_show_dialog_texts.h"

#include "core/utils/reservation_rules.h"

namespace tavik::reservations {

namespace {

// "a, b et c": all but the last joined with ", ", then " et " and the last.
QString joinedWithEt(const QStringList& items) {
    // value(0) gives an empty string for an empty list and the item itself for a single one, so
    // the last() below is reached only with two items or more.
    if (items.size() < 2) {
        return items.value(0);
    }
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + items.last();
}

}  // namespace

QString tableServedTablesLabel(const QStringList& tableNumeros, TableServedWording wording) {
    // Without numbers each dialog has its own wording, and this is the one place where the wording
    // argument counts.
    if (tableNumeros.isEmpty()) {
        return wording == TableServedWording::noShow ? QStringLiteral("cette table")
                                                     : QStringLiteral("la table de cette réservation");
    }
    if (tableNumeros.size() == 1) {
        return QStringLiteral("la table ") + tableNumeros.first();
    }
    return QStringLiteral("les tables ") + joinedWithEt(tableNumeros);
}

QString tableServedOpenedLabel(const std::optional<QDateTime>& openedAt) {
    // The leading space belongs to the label, so callers append it straight after the tables'
    // phrase and a missing time leaves no stray space before the punctuation that follows.
    return openedAt ? QStringLiteral(" à ") + holdLinkHourLabel(*openedAt) : QString();
}

QString heuresTableServie(const QList<QDateTime>& paidArrivedAt) {
    QStringList items;
    for (const QDateTime& at : paidArrivedAt) {
        // The "à " goes on each time before joining, because the last one must read "et à 21 h 10"
        // rather than "et 21 h 10".
        items.append(QStringLiteral("à ") + holdLinkHourLabel(at));
    }
    return joinedWithEt(items);
}

// The closed flag selects the wording first; the number of paid orders matters only inside the
// closed case. The closed singular sentence takes its time from commandeOpenedAt, while the plural
// one lists paidCommandesArrivedAt instead.
NoShowTableServedTexts noShowTableServedTexts(const QStringList& tableNumeros,
                                              const std::optional<QDateTime>& commandeOpenedAt,
                                              bool commandeClosed,
                                              const std::optional<QDateTime>& openCommandeOpenedAt,
                                              const QList<QDateTime>& paidCommandesArrivedAt) {
    const QString tables = tableServedTablesLabel(tableNumeros, TableServedWording::noShow);
    // Zero or one paid time keeps the singular wording, so an empty list still gives a complete
    // sentence built on commandeOpenedAt.
    const bool several = paidCommandesArrivedAt.size() >= 2;
    NoShowTableServedTexts texts;
    if (commandeClosed) {
        texts.title = several ? QStringLiteral("Des commandes ont été réglées sur cette table")
                              : QStringLiteral("Une commande a été réglée sur cette table");
        // Both branches are converted to QString because, when Qt's string builder is enabled,
        // each + chain has its own type and the conditional would find no common one.
        texts.sentence =
            several ? QString(QStringLiteral("Des commandes ont été ouvertes sur ") + tables +
                              QStringLiteral(" pendant le créneau de cette réservation, puis réglées (") +
                              heuresTableServie(paidCommandesArrivedAt) +
                              QStringLiteral(
                                  "). Si l'une d'elles était celle du groupe de cette réservation, il est "
                                  "venu : marquez plutôt son arrivée, l'empreinte bancaire sera libérée "
                                  "et aucun montant ne sera débité."))
                    : QString(QStringLiteral("Une commande a été ouverte sur ") + tables +
                              tableServedOpenedLabel(commandeOpenedAt) +
                              QStringLiteral(
                                  ", pendant le créneau de cette réservation, puis réglée. Si c'était le "
                                  "groupe de cette réservation, il est venu : marquez plutôt son arrivée, "
                                  "l'empreinte bancaire sera libérée et aucun montant ne sera débité."));
        // This notice is filled only beside a paid order. In the other branch the sentence itself
        // already speaks of an open order, so openOrderNotice stays empty there even if
        // openCommandeOpenedAt is given.
        if (openCommandeOpenedAt) {
            texts.openOrderNotice = QStringLiteral("Une autre commande est ouverte en ce moment sur ") +
                                    tables + QStringLiteral(" (arrivée à ") +
                                    holdLinkHourLabel(*openCommandeOpenedAt) +
                                    QStringLiteral(") : le groupe est peut-être attablé.");
        }
    } else {
        texts.title = QStringLiteral("Une commande est ouverte sur cette table");
        texts.sentence = QStringLiteral("Une commande a été ouverte sur ") + tables +
                         tableServedOpenedLabel(commandeOpenedAt) +
                         QStringLiteral(
                             ". Si c'est bien le groupe de cette réservation, marquez plutôt son "
                             "arrivée : l'empreinte bancaire sera libérée et aucun montant ne sera "
                             "débité.");
    }
    return texts;
}

// Two independent choices make up the text: the count of paid orders sets singular or plural, and
// arrivedBeforeNoShow sets the moment and the advice. A new wording has to read correctly in all
// four combinations.
HoldChargeTableServedTexts holdChargeTableServedTexts(const QStringList& tableNumeros,
                                                      const std::optional<QDateTime>& commandeOpenedAt,
                                                      const QList<QDateTime>& paidCommandesArrivedAt,
                                                      bool arrivedBeforeNoShow) {
    const QString tables = tableServedTablesLabel(tableNumeros, TableServedWording::holdCharge);
    const bool several = paidCommandesArrivedAt.size() >= 2;
    const QString when = arrivedBeforeNoShow ? QStringLiteral("pendant le créneau de cette réservation")
                                             : QStringLiteral("après le marquage de l'absence");
    // This fragment follows "groupe de cette réservation, " and precedes " : libérez l'empreinte",
    // so it must start in lower case and carry no final punctuation. "le" refers to the group in
    // both sentences.
    const QString advice = arrivedBeforeNoShow ? QStringLiteral("ne le débitez pas")
                                               : QStringLiteral("arrivé en retard, ne le débitez pas");
    HoldChargeTableServedTexts texts;
    // With two paid orders and arrivedBeforeNoShow false, this gives "Des commandes ont été
    // réglées après l'absence".
    texts.title =
        (several ? QStringLiteral("Des commandes ont été réglées ")
                 : QStringLiteral("Une commande a été réglée ")) +
        (arrivedBeforeNoShow ? QStringLiteral("pendant le créneau") : QStringLiteral("après l'absence"));
    if (several) {
        texts.sentence = QStringLiteral("Des commandes ont été servies sur ") + tables + u' ' + when +
                         QStringLiteral(", puis réglées (") + heuresTableServie(paidCommandesArrivedAt) +
                         QStringLiteral("). Si l'une d'elles était celle du groupe de cette réservation, ") +
                         advice +
                         QStringLiteral(
                             " : libérez l'empreinte. Si la table a été revendue à d'autres clients, vous "
                             "pouvez débiter.");
    } else {
        texts.sentence = QStringLiteral("Une commande a été servie sur ") + tables +
                         tableServedOpenedLabel(commandeOpenedAt) + QStringLiteral(", ") + when +
                         QStringLiteral(", puis réglée. Si c'était le groupe de cette réservation, ") +
                         advice +
                         QStringLiteral(
                             " : libérez l'empreinte. Si la table a été revendue à d'autres clients, vous "
                             "pouvez débiter.");
    }
    return texts;
}

}  // namespace tavik::reservations
