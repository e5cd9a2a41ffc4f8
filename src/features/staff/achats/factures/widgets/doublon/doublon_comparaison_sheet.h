#pragma once

// "Est-ce la même facture ?": the purchase beside each candidate, with the decisions offered per
// candidate; and the check asked after a payment on a suspect purchase.

#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/facture.h"

#include <QWidget>

namespace tavik::achats {

enum class DoublonIssue { ouvrir, lier, ecarter };

struct DoublonComparaisonChoix {
    DoublonIssue issue = DoublonIssue::ouvrir;
    DoublonMatch match;
};

// Closes its modal with a DoublonComparaisonChoix, or without a value on "Fermer".
class DoublonComparaisonSheet : public QWidget {
    Q_OBJECT
  public:
    DoublonComparaisonSheet(const Facture& facture, const QList<DoublonMatch>& matches, bool lierPossible,
                            QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Closes its modal with true for "Comparer les pièces", false for "J’ai vérifié".
class DoublonPaiementDialog : public QWidget {
    Q_OBJECT
  public:
    explicit DoublonPaiementDialog(const QString& phrase, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Day/month/year in local time; none stays none.
std::optional<QString> dateDoublonFr(const std::optional<PreciseDateTime>& date);
QString doublonCibleLibelle(AchatDoublonCibleType kind);

}  // namespace tavik::achats
