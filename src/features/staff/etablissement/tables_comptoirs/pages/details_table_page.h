#pragma once

// "/staff/etablissement/tables-comptoirs/detail/:id": one table or counter. Its summary, its
// number, floor and seats, its drawing, payment and service modes and happy-hour eligibility,
// saved with "Enregistrer" or deleted; then the QR codes on it, each taken off with
// "Désassigner". The fields are filled once from the first loaded record.
//
//   new DetailsTablePage(scope, tableId)

#include "core/models/resto_table.h"
#include "core/state/form_state.h"
#include "platform/state/state.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class AppException;
class KitButton;
class KitTextField;
class ToggleSwitch;
}  // namespace tavik

namespace tavik {
class TableDrawingPreview;
}  // namespace tavik

namespace tavik::qr_codes {
struct QrCode;
}

namespace tavik::etablissement {

class EtablissementDetailStack;
struct TableFormState;

class DetailsTablePage : public QWidget {
    Q_OBJECT
  public:
    DetailsTablePage(Scope scope, QString tableId, QWidget* parent = nullptr);
    ~DetailsTablePage() override;

    // Where a deletion goes (replacing the page); by default through the router.
    void setNavigator(std::function<void(const QString&)> navigate) { navigate_ = std::move(navigate); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The page below its header, filled by fillSummary.
    QWidget* build(const RestoTable& table);
    void fillSummary(const RestoTable& table);
    QWidget* buildForm();
    QWidget* buildQrCard();
    void renderForm(const TableFormState& state);
    void renderQr(const AsyncValue<QList<qr_codes::QrCode>>& value);
    void changePicture();
    void save();
    void remove();
    void linkQr();
    void unassign(const QString& qrId);
    void toastFeedback(const AppException& error);

    Scope scope_;
    QString tableId_;
    std::optional<RestoTable> table_;
    bool filled_ = false;
    // One save at a time: a second tap while the first is sent saves nothing more.
    KitButton* enregistrer_ = nullptr;
    EtablissementDetailStack* stack_;
    QWidget* content_ = nullptr;
    QVBoxLayout* summary_ = nullptr;
    QLabel* dates_ = nullptr;
    TableDrawingPreview* preview_ = nullptr;
    QLineEdit* numero_ = nullptr;
    QLineEdit* etage_ = nullptr;
    QLineEdit* places_ = nullptr;
    // The number fields by key, and the messages a refused save left under them.
    QList<std::pair<QString, KitTextField*>> fields_;
    FormFieldErrors fieldErrors_;
    QCheckBox* paiementFin_ = nullptr;
    QCheckBox* paiementDebut_ = nullptr;
    QCheckBox* serviceTable_ = nullptr;
    QCheckBox* selfService_ = nullptr;
    ToggleSwitch* happyHour_ = nullptr;
    QVBoxLayout* qrList_ = nullptr;
    std::function<void(const QString&)> navigate_;
};

}  // namespace tavik::etablissement
