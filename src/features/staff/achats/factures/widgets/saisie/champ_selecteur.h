#pragma once

// A selector of the entry form drawn like an outlined input: its label (" *" when required), the
// value or a muted placeholder with an optional icon and a downward arrow, and its error under it.

#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik::achats {

class ChampSelecteurBoite : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ChampSelecteurBoite(QWidget* parent = nullptr);

    void setContenu(std::optional<KitIcon> icone, const std::optional<QString>& valeur,
                    const QString& placeholder);
    QSize sizeHint() const override { return {200, 44}; }
    QSize minimumSizeHint() const override { return {80, 44}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<KitIcon> icone_;
    std::optional<QString> valeur_;
    QString placeholder_;
};

class ChampSelecteur : public QWidget {
    Q_OBJECT
  public:
    ChampSelecteur(const QString& libelle, std::optional<KitIcon> icone, QWidget* parent = nullptr);

    void setRequis(bool requis);
    void setValeur(const std::optional<QString>& valeur, const QString& placeholder);
    void setErreur(const std::optional<QString>& erreur);
    ChampSelecteurBoite* boite() const { return boite_; }
    QLabel* erreurLabel() const { return erreur_; }

  Q_SIGNALS:
    void clicked();

  private:
    QString libelle_;
    std::optional<KitIcon> icone_;
    QLabel* label_;
    ChampSelecteurBoite* boite_;
    QLabel* erreur_;
};

}  // namespace tavik::achats
