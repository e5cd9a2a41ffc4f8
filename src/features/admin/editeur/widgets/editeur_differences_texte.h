#pragma once

// What a version changed, one field a line: "Libellé : ancienne → nouvelle", the label and the new
// value semi-bold, the former value struck out in the secondary colour. It reads and wraps as a
// word-wrapped label of that rich text would, but from one text layout of its own: a rich-text
// label lays its document out again (shaping every glyph) at each size its layouts ask, some
// twenty times for one history card. Here the text is shaped once at its natural width, which
// answers every width at least as wide, and again only for a narrower width it is shown at.
// Its lines are its "shownTexts" and its accessible description.

#include "features/admin/editeur/utils/editeur_corrections_diff.h"

#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>

namespace tavik::editeur {

class EditeurDifferencesTexte : public QWidget {
    Q_OBJECT
  public:
    EditeurDifferencesTexte(const QList<EditeurChampModifie>& champs, const QColor& couleurAncienne,
                            QWidget* parent = nullptr);
    ~EditeurDifferencesTexte() override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The text laid out `largeur` wide (negative: on one line a field), and its height.
    struct Mise {
        qreal largeur = -2;
        qreal hauteur = 0;
    };
    Mise layOut(QTextLayout& layout, qreal largeur) const;
    // The layout at its natural width, made on the first question after a change of font.
    const QTextLayout& naturelle() const;
    qreal hauteurA(qreal largeur) const;
    void oublier();

    QString texte_;
    QList<QTextLayout::FormatRange> formats_;
    mutable std::unique_ptr<QTextLayout> naturelle_;
    mutable Mise miseNaturelle_;
    mutable qreal largeurNaturelle_ = 0;
    mutable qreal largeurMinimale_ = 0;
    // The layout at the width shown, when narrower than the natural one.
    mutable std::unique_ptr<QTextLayout> montree_;
    mutable Mise miseMontree_;
    struct Hauteur {
        int largeur = -1;
        int hauteur = 0;
    };
    mutable std::array<Hauteur, 4> hauteurs_{};
    mutable int suivante_ = 0;
};

}  // namespace tavik::editeur
