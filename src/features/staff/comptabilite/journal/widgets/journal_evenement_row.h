#pragma once

// One event of the journal list: its type and level badge, the object and who acted, the
// server's message, the date (at the right on a desktop, under the text elsewhere) and a chevron.
// A tap reports the event; a divider indented 16 closes the row.

#include "features/staff/comptabilite/journal/models/journal_auteurs.h"
#include "features/staff/comptabilite/journal/models/journal_evenement.h"
#include "shared/components/kit_badge.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ElidedLabel;
}

namespace tavik::comptabilite {

// The level as a small badge: nothing for "INFO" or no level, the error tones for "WARNING", the
// warning tones for any other level; "anomalie" tells which.
KitBadge* newJournalBadgeNiveau(const QString& niveau, QWidget* parent = nullptr);
void showJournalNiveau(KitBadge* badge, const QString& niveau);

class JournalEvenementRow : public QWidget {
    Q_OBJECT
  public:
    JournalEvenementRow(const JournalEvenement& evenement, const JournalAuteurs& auteurs, bool desktop,
                        QWidget* parent = nullptr);

    const JournalEvenement& evenement() const { return evenement_; }
    // Shows another event (or the same with other authors' names) in place: a refill of the list
    // gives its rows the events that come instead of building new rows.
    void showEvenement(const JournalEvenement& evenement, const JournalAuteurs& auteurs);

  Q_SIGNALS:
    void tapped(const tavik::comptabilite::JournalEvenement& evenement);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    JournalEvenement evenement_;
    bool desktop_;
    QVBoxLayout* texts_ = nullptr;
    ElidedLabel* type_ = nullptr;
    KitBadge* badge_ = nullptr;
    ElidedLabel* qui_ = nullptr;
    ElidedLabel* message_ = nullptr;
    QLabel* date_ = nullptr;
};

}  // namespace tavik::comptabilite
