#pragma once

// The frame of the back office's choosing sheets: a rounded card holding a header of the sheet's
// own, then one area that shows in turn a loading block, an error, an empty state or a scrolling
// list of rows separated by thin dividers.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace tavik {
class Clock;
class ListSearchField;
}  // namespace tavik

namespace tavik::editeur {

class EditeurFeuilleListe : public QWidget {
    Q_OBJECT
  public:
    explicit EditeurFeuilleListe(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

    // The header: the title beside a close button (tooltip "Fermer") that closes with nothing,
    // the explanation, then the search field, focused when the sheet shows, which gives
    // `onRecherche` its trimmed text once the typing pauses; the list area below.
    QLineEdit* buildHeader(const QString& titre, const QString& explication, const QString& indication,
                           const QString& prefixeNoms, std::shared_ptr<Clock> clock,
                           std::function<void(const QString&)> onRecherche);
    // While the list's first read runs: the loading block; on its failure: the error block whose
    // retry runs `reessayer`. True when either shows (or a read of a list already shown runs).
    bool showPending(bool chargement, bool aValeur, bool aErreur, std::function<void()> reessayer);
    void showEvent(QShowEvent* event) override;
    // What the list area shows now; the former content goes.
    void setContenu(QWidget* contenu);
    // An empty scrolling list named `nom` put in the area: rows go into the returned column (with
    // `ajouterRangee`), whose widget is their parent.
    QVBoxLayout* nouvelleListe(const QString& nom);
    // Adds a row, preceded by a divider unless it is the first.
    static void addRow(QVBoxLayout* liste, QWidget* rangee);

  private:
    QVBoxLayout* colonne_;
    ListSearchField* recherche_ = nullptr;
    QVBoxLayout* zoneListe_ = nullptr;
    QPointer<QWidget> contenu_;
};

}  // namespace tavik::editeur
