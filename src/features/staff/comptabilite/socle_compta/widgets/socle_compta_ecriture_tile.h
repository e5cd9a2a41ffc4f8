#pragma once

// One journal entry as a card: date, number, status and label, its total debit and whether it is
// balanced, its lines once opened, and at the foot either the reversal button or why the entry
// cannot be reversed. An unbalanced entry starts open with an alert border; a tap on the header
// opens or closes it from then on.
//
// Cards are built many times: their look comes from one sheet (styleSheetFor) that the list
// holding them sets once.

#include "features/staff/comptabilite/socle_compta/models/ecriture_journal.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class Spinner;
}

namespace tavik::comptabilite {

class SocleComptaEcritureTile : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void()>;

    SocleComptaEcritureTile(EcritureJournal ecriture, Action contrePasser, std::optional<QString> raison,
                            bool enCours, QWidget* parent = nullptr);

    // The rules the cards' parts are styled by, for the widget that holds the cards.
    static QString styleSheetFor(const QWidget* context);

    const EcritureJournal& ecriture() const { return ecriture_; }
    bool isOpen() const;
    // Opens or closes the card, as a tap on its header does.
    void toggle();
    // The user's choice made on an earlier card of the same entry (a list read again keeps it).
    void setOpenChoice(bool open);
    // The reversal of this entry started or ended.
    void setEnCours(bool enCours);
    QPushButton* contrePasserButton() const { return contrePasser_; }
    // The header a tap or the keyboard opens and closes the card from.
    QWidget* header() const { return header_; }

  Q_SIGNALS:
    void openChosen(bool open);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildHeader(bool mobile);
    QWidget* buildLignes(bool mobile);
    void buildFooter(QVBoxLayout* column, const std::optional<QString>& raison);
    void refreshOpen();

    EcritureJournal ecriture_;
    Action action_;
    std::optional<bool> choixOuvert_;
    QWidget* header_ = nullptr;
    QLabel* fleche_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* lignes_ = nullptr;
    QPushButton* contrePasser_ = nullptr;
    Spinner* spinner_ = nullptr;
};

}  // namespace tavik::comptabilite
