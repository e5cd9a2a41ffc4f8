#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class IconButton;
}

namespace tavik::admin {

// The wizard's two steps, "Resto" and "Patron": a round badge 26 across and its label each,
// joined by a line. Steps before the current one are done (a check mark); done and current
// badges take the accent colour.
class RestoStepIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit RestoStepIndicator(QWidget* parent = nullptr);

    void setCurrent(int index);
    int current() const { return current_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int current_ = 0;
};

// A credential of the result view: its label over a bordered box holding the value, an optional
// eye button that reveals a masked value, and a copy button ("Copier").
class RestoCredentialRow : public QWidget {
    Q_OBJECT
  public:
    RestoCredentialRow(const QString& label, const QString& objectName, bool maskable,
                       std::function<void()> onCopy, QWidget* parent = nullptr);

    void setValue(const QString& shown);
    // The eye's tooltip follows: "Afficher" while masked, "Masquer" while shown.
    void setRevealed(bool revealed);
    QLabel* value() const { return value_; }
    IconButton* eye() const { return eye_; }
    IconButton* copy() const { return copy_; }

  Q_SIGNALS:
    void eyeClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* box_;
    QLabel* value_;
    IconButton* eye_ = nullptr;
    IconButton* copy_;
};

// An icon and a text on one wrapped line, in a colour: the information notes (muted) and the
// warning note (warning colour) of the wizard.
QWidget* restoCreationNote(bool warning, const QString& text, QWidget* parent);

}  // namespace tavik::admin
