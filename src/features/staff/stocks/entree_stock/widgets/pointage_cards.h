#pragma once

// The cards around the lines of a goods-receipt check: the context (source, supplier, who
// receives, when, the linked order), the actions card with the progress of the check, the recap
// of gaps, and the over-receipt dialog.

#include "features/staff/stocks/entree_stock/models/ligne_pointage.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class WrapLabel;
}

namespace tavik::stocks {

// A wrap of small labels above bold values.
class PointageContextCard : public QWidget {
    Q_OBJECT
  public:
    explicit PointageContextCard(QWidget* parent = nullptr);
    // (label, value) pairs, in order; rebuilt only when they change.
    void setFacts(const QList<std::pair<QString, QString>>& facts);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<std::pair<QString, QString>> facts_;
};

class PointageActionsCard : public QWidget {
    Q_OBJECT
  public:
    PointageActionsCard(std::function<void()> toutConforme, QWidget* parent = nullptr);
    void setProgress(int nbPointees, int nbLignes);
    QPushButton* toutConformeButton() const { return toutConforme_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPushButton* toutConforme_;
    QWidget* bar_;
    QLabel* count_;
};

class PointageRecapCard : public QWidget {
    Q_OBJECT
  public:
    explicit PointageRecapCard(QWidget* parent = nullptr);
    void setRecap(int nbConformes, int nbEcarts, double totalEcartHt, bool avecBonCommande);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* conformes_;
    QLabel* ecarts_;
    QLabel* valeur_;
    QWidget* warning_;
    WrapLabel* warningText_;
};

// "Plus reçu que commandé": true on "Confirmer la réception", false on "Corriger", nothing when
// closed otherwise (a tap outside does not close it).
QCoro::Task<std::optional<bool>> showSurReceptionDialog(QWidget* context, QList<LignePointage> lignes);

}  // namespace tavik::stocks
