#pragma once

// "/staff/etablissement/employes-terminaux/device/:id": one shared terminal. The form is filled
// from the first terminal loaded and never again, so a reload keeps what is being edited; saving,
// (de)activating and changing the secret are reserved to holders of devicesManage.
//
//   new DetailsDevicePage(scope, id)

#include "core/models/device_model.h"
#include "platform/state/state.h"

#include <QMap>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::etablissement {

class EtablissementDetailStack;
class ChannelChecks;
class DevicePrinterBlock;

class DetailsDevicePage : public QWidget {
    Q_OBJECT

  public:
    DetailsDevicePage(Scope scope, QString id, QWidget* parent = nullptr);
    ~DetailsDevicePage() override;

    const QString& id() const { return id_; }
    bool isBusy() const { return busy_; }
    const QMap<QString, QString>& fieldErrors() const { return fieldErrors_; }

    void save();
    void deactivate();
    void reactivate();
    void resetPassword();

  private:
    // The page below its header, filled by refreshFromDevice.
    QWidget* seed(const DeviceModel& device);
    void refreshFromDevice(const DeviceModel& device);
    void setFieldErrors(QMap<QString, QString> errors);
    void refreshMainRegisterNotes();
    void toastForError(const std::exception_ptr& error, const QString& method);
    QCoro::Task<> setActive(bool active);

    Scope scope_;
    QString id_;
    bool busy_ = false;
    std::optional<DeviceModel> loaded_;
    QMap<QString, QString> fieldErrors_;
    EtablissementDetailStack* stack_;
    QWidget* content_ = nullptr;
    QLabel* deviceName_ = nullptr;
    QLabel* deviceCode_ = nullptr;
    KitTextField* name_ = nullptr;
    ChannelChecks* channels_ = nullptr;
    QWidget* presenceHost_ = nullptr;
    QVBoxLayout* presenceLayout_ = nullptr;
    SwitchTile* caisse_ = nullptr;
    SwitchTile* printer_ = nullptr;
    DevicePrinterBlock* printerBlock_ = nullptr;
    SwitchTile* mainRegister_ = nullptr;
    QLabel* mainRegisterNeedsTill_ = nullptr;
    QLabel* mainRegisterNeedsActive_ = nullptr;
    QPushButton* deactivate_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* reactivate_ = nullptr;
    QLabel* createdAt_ = nullptr;
    QLabel* updatedAt_ = nullptr;
};

}  // namespace tavik::etablissement
