#pragma once

// A single choice among a few entries of the bookkeeping forms, as a list of radio rows whose
// labels wrap: for choices whose labels are too long for a drop-down on a phone (the legal forms,
// the mechanisms of a sale). A tap on a label chooses its entry. Its title above, its help text
// below while it has no error, its error in the danger colour.

#include <QList>
#include <QVariant>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QLabel;

namespace tavik::editeur {

class EditeurListeChoix : public QWidget {
    Q_OBJECT
  public:
    EditeurListeChoix(const QString& titre, const QList<std::pair<QString, QVariant>>& entrees,
                      const std::optional<QString>& aide = std::nullopt, QWidget* parent = nullptr);

    // Ticks the entry of that value (none when no entry has it), without reporting a choice.
    void setValeur(const QVariant& valeur);
    QVariant valeur() const;
    void setErreur(const std::optional<QString>& erreur);
    QButtonGroup* groupe() const { return groupe_; }

  Q_SIGNALS:
    void choisie(const QVariant& valeur);

  private:
    QList<QVariant> valeurs_;
    QButtonGroup* groupe_;
    QLabel* aide_ = nullptr;
    QLabel* erreur_;
};

}  // namespace tavik::editeur
