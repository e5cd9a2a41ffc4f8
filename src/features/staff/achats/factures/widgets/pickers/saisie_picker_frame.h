#pragma once

// The frame the entry form's choosers share: a card at most 520 wide with its title and a close
// button (no result), what the chooser puts above its list (a note, a search, the "none" tile),
// then the list, its spinner while it loads, or its failure with "Réessayer".

#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class QLineEdit;

namespace tavik::achats {

// One choice of a chooser, painted: its title, its subtitle, the current choice highlighted and
// marked, an optional icon in front.
class SaisiePickerRow : public QAbstractButton {
    Q_OBJECT
  public:
    struct Contenu {
        QString titre;
        QString sousTitre{};
        bool actuel = false;
        bool coche = false;
        std::optional<KitIcon> icone{};
    };
    SaisiePickerRow(Contenu contenu, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Contenu contenu_;
};

class SaisiePickerFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 520;

    SaisiePickerFrame(const QString& titre, int hauteurMax, QWidget* parent = nullptr);

    // Under the title, in the order added.
    void addNote(const QString& texte);
    QLineEdit* addSearch(const QString& indication, std::function<void(const QString&)> onChange);
    SaisiePickerRow* addNoneTile(KitIcon icone, const QString& titre, const QString& sousTitre, bool actuel,
                                 std::function<void()> onTap);
    // Below the list.
    void addFooter(QWidget* widget);

    void showLoading();
    void showError(const QString& texte, std::function<void()> reessayer);
    void showEmpty(const QString& texte);
    struct Choix {
        SaisiePickerRow::Contenu contenu;
        std::function<void()> onTap;
    };
    void showChoices(const QList<Choix>& choix);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setContenu(QWidget* contenu);

    QVBoxLayout* colonne_;
    QVBoxLayout* zoneListe_;
    QPointer<QWidget> contenu_;
};

}  // namespace tavik::achats
