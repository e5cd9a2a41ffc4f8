#pragma once

// What the server reported with an accepted correction: not refusals, what remains to be done.
// The list view shows one tinted card per warning, in the order given; the modal holds it with the
// correction's message when no filed return is concerned, and closes with nothing.

#include "features/admin/editeur/models/editeur_avertissement.h"

#include <QList>
#include <QWidget>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

class EditeurCorrectionSignalements : public QWidget {
    Q_OBJECT
  public:
    EditeurCorrectionSignalements(const QList<EditeurAvertissement>& signalements, const QString& titre,
                                  QWidget* parent = nullptr);
};

class EditeurCorrectionSignalementsModal : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurCorrectionSignalementsModal(const QString& titre, const QString& message,
                                       const QList<EditeurAvertissement>& signalements,
                                       QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
