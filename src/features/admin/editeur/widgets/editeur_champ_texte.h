#pragma once

// The fields of the bookkeeping sheets: a label, the input (one line, or several), an optional
// help text shown only while the field has no error, the error text under the field, and, with a
// length limit, the character counter shown once the text comes within 40 characters of the
// limit (or always, where asked), and an optional suffix after a one-line input. Help and error
// wrap on up to three lines.

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::editeur {

class EditeurChampTexte : public QWidget {
    Q_OBJECT
  public:
    struct Config {
        QString libelle;
        int lignes = 1;
        int limite = 0;  // no limit when 0
        bool compteurToujours = false;
        int compteurDes = 0;  // the length from which the counter shows; 0: 40 below the limit
        std::optional<QString> aide{};
        // After a one-line input ("€").
        std::optional<QString> suffixe{};
    };

    explicit EditeurChampTexte(Config config, QWidget* parent = nullptr);

    QString texte() const;
    void setTexte(const QString& texte);
    void setErreur(const std::optional<QString>& erreur);
    std::optional<QString> erreur() const { return erreur_; }
    // For a field whose meaning follows another choice of the form.
    void setLibelle(const QString& libelle);
    void setAide(const std::optional<QString>& aide);
    QLabel* libelleLabel() const { return libelle_; }
    // The input itself, to type into or to focus (one of the two, by the number of lines).
    QLineEdit* ligne() const { return ligne_; }
    QPlainTextEdit* zone() const { return zone_; }
    QWidget* saisie() const;
    QLabel* compteur() const { return compteur_; }

  Q_SIGNALS:
    // Every change the user makes (not those of setTexte).
    void texteModifie(const QString& texte);

  private:
    void majCompteur();
    void majAide();

    Config config_;
    QLineEdit* ligne_ = nullptr;
    QPlainTextEdit* zone_ = nullptr;
    QLabel* libelle_;
    QLabel* aide_ = nullptr;
    QLabel* erreurLabel_;
    QLabel* compteur_ = nullptr;
    std::optional<QString> erreur_;
    bool interne_ = false;
};

// A drop-down of the bookkeeping sheets under its label, full width, with the same error and help
// texts as the fields.
class EditeurSelecteur : public QWidget {
    Q_OBJECT
  public:
    EditeurSelecteur(const QString& libelle, const std::optional<QString>& aide = std::nullopt,
                     QWidget* parent = nullptr);

    KitDropDown* liste() const { return liste_; }
    // Replaces the entries (text, value) and selects `courante` without reporting a choice.
    void setEntrees(const QList<std::pair<QString, QVariant>>& entrees, const QVariant& courante);
    void setErreur(const std::optional<QString>& erreur);

  Q_SIGNALS:
    void choisie(const QVariant& valeur);

  private:
    KitDropDown* liste_;
    QLabel* aide_ = nullptr;
    QLabel* erreurLabel_;
};

}  // namespace tavik::editeur
