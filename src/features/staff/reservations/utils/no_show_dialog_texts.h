#pragma once

// The sentences of the dialogs that warn before an absence is recorded or a card charged while an
// order was found on the booking's table.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::reservations {

// Which dialog names the tables: the no-show one says "cette table" when no number is known, the
// charge one "la table de cette réservation".
enum class TableServedWording { noShow, holdCharge };

// "la table 4", "les tables 4, 5 et 7", or the dialog's wording without numbers.
QString tableServedTablesLabel(const QStringList& tableNumeros, TableServedWording wording);
// " à 20 h 05", or nothing without an opening time.
QString tableServedOpenedLabel(const std::optional<QDateTime>& openedAt);
// "à 20 h 05, à 20 h 40 et à 21 h 10".
QString heuresTableServie(const QList<QDateTime>& paidArrivedAt);

struct NoShowTableServedTexts {
    QString title;
    QString sentence;
    // The other order open right now, when one is.
    std::optional<QString> openOrderNotice;
};
NoShowTableServedTexts noShowTableServedTexts(const QStringList& tableNumeros,
                                              const std::optional<QDateTime>& commandeOpenedAt,
                                              bool commandeClosed,
                                              const std::optional<QDateTime>& openCommandeOpenedAt,
                                              const QList<QDateTime>& paidCommandesArrivedAt);

struct HoldChargeTableServedTexts {
    QString title;
    QString sentence;
};
HoldChargeTableServedTexts holdChargeTableServedTexts(const QStringList& tableNumeros,
                                                      const std::optional<QDateTime>& commandeOpenedAt,
                                                      const QList<QDateTime>& paidCommandesArrivedAt,
                                                      bool arrivedBeforeNoShow);

}  // namespace tavik::reservations
