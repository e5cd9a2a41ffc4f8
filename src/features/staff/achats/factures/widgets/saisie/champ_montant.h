#pragma once

// The amount fields of the entry form: digits with one "." or "," and at most two decimals, spaces
// and "€" dropped from what is typed or pasted, anything else refused; "€" after the field.

#include <QValidator>
#include <QWidget>

class QLineEdit;
class QLabel;

namespace tavik::achats {

class MontantDeuxDecimalesFormatter : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class ChampMontant : public QWidget {
    Q_OBJECT
  public:
    explicit ChampMontant(const QString& nom, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    // Sets the text only when it differs (the caret stays where it is otherwise).
    void setTexte(const QString& texte);
    QString texte() const;
    void setLectureSeule(bool lectureSeule);

  private:
    QLineEdit* edit_;
};

}  // namespace tavik::achats
