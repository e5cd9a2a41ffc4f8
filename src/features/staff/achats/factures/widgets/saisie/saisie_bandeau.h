#pragma once

// A banner of the entry form: a rounded, bordered box in the colours of its kind with an icon, a
// wrapped text and, when given, an action button at the right.

#include "shared/components/kit_icon.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tavik::achats {

enum class SaisieBandeauGenre { avertissement, information, erreur };

class SaisieBandeau : public QWidget {
    Q_OBJECT
  public:
    SaisieBandeau(SaisieBandeauGenre genre, KitIcon icone, const QString& texte, QWidget* parent = nullptr);

    void setTexte(const QString& texte);
    QString texte() const;
    // Adds the button (once).
    QPushButton* setAction(const QString& libelle, std::function<void()> onTap);
    QPushButton* action() const { return action_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SaisieBandeauGenre genre_;
    QLabel* texte_;
    QPushButton* action_ = nullptr;
};

}  // namespace tavik::achats
