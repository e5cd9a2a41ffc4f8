#pragma once

// A date of a bookkeeping form as one row to tap: a calendar icon, the small label, the date
// ("dd/MM/yyyy", or "Non renseignée"), an optional help line under it, and for a date that may be
// emptied a clear button while the row holds one. The form opens its own picker on `touchee` and
// sets the date it gets back.

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
class IconButton;
}

namespace tavik::editeur {

class EditeurLigneDate : public QWidget {
    Q_OBJECT
  public:
    EditeurLigneDate(const QString& libelle, std::optional<QString> aide, bool effacable,
                     QWidget* parent = nullptr);

    std::optional<QDate> date() const { return date_; }
    void setDate(const std::optional<QDate>& date);
    // Off while the form submits: the row takes no tap and the clear button hides.
    void setActif(bool actif);

    QLabel* valeur() const { return valeur_; }
    // Null for a row that cannot be emptied.
    IconButton* effacer() const { return effacer_; }

  Q_SIGNALS:
    void touchee();
    // The user emptied the row (the date is already none).
    void effacee();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void majEffacer();

    std::optional<QDate> date_;
    bool actif_ = true;
    QLabel* valeur_;
    IconButton* effacer_ = nullptr;
};

}  // namespace tavik::editeur
