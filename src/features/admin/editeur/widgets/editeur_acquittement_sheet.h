#pragma once

// Acknowledges a correction of a validated piece without regularisation, with the motive a tax
// inspection will read: mandatory, kept for good with its author and date. The opener's callback
// sends it; the sheet closes with the correction as stored, or with nothing when cancelled. While
// the request runs the sheet cannot be left.

#include "features/admin/editeur/models/editeur_correction.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavik {
class KitForm;
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

class EditeurAcquittementSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;
    using Acquitter = std::function<QCoro::Task<EditeurCorrection>(QString motif)>;

    EditeurAcquittementSheet(EditeurCorrection correction, Acquitter onAcquitter, QWidget* parent = nullptr);

    KitTextField* motif() const;
    QLabel* erreurGenerale() const;
    TavikSheetFooter* footer() const { return footer_; }
    bool enCours() const { return enCours_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void soumettre();
    void setEnCours(bool enCours);
    void showGeneralError(const std::optional<QString>& message);

    EditeurCorrection correction_;
    Acquitter onAcquitter_;
    bool enCours_ = false;
    // The motive, its check and its message.
    KitForm* form_;
    QWidget* erreurBoite_;
    QLabel* erreurTexte_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
