#pragma once

// A drop-down of the bookkeeping forms under its caption, full width, with the help and the error
// under it as their text fields show them (editeur_text_field.h).

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <utility>

class QLabel;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::editeur {

class EditeurSelecteur : public QWidget {
    Q_OBJECT
  public:
    EditeurSelecteur(const QString& libelle, const std::optional<QString>& aide = std::nullopt,
                     QWidget* parent = nullptr);

    KitDropDown* liste() const { return liste_; }
    // Replaces the entries (text, value) and selects `courante` without reporting a choice.
    void setEntrees(const QList<std::pair<QString, QVariant>>& entrees, const QVariant& courante);
    void setError(const std::optional<QString>& erreur);

  Q_SIGNALS:
    void choisie(const QVariant& valeur);

  private:
    KitDropDown* liste_;
    QLabel* aide_ = nullptr;
    QLabel* erreurLabel_;
};

}  // namespace tavik::editeur
