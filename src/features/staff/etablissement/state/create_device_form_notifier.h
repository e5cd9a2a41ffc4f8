#pragma once

// The choices of the terminal creation sheet (the typed texts stay in the sheet's fields), and the
// creation itself.

#include "core/state/form_notifier.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::etablissement {

// The sheet words a refusal itself: the form keeps no message.
struct CreateDeviceFormState : FormState<> {
    bool bar = true;
    bool cuisine = true;
    bool service = true;
    bool caisse = false;
    bool imprimante = false;
    std::optional<double> paperWidth{};
    bool tiroirCaisse = false;

    QString toString() const;
    bool operator==(const CreateDeviceFormState&) const = default;
};

class CreateDeviceFormNotifier : public FormNotifier<CreateDeviceFormState> {
  public:
    CreateDeviceFormState build(Ref& ref) override;

    void setBar(bool value);
    void setCuisine(bool value);
    void setService(bool value);
    void setCaisse(bool value);
    void setImprimante(bool value);
    void setTiroirCaisse(bool value);
    void setPaperWidth(std::optional<double> value);

    // The ticked channels, "BAR", "CUISINE", "SERVICE" in that order.
    QStringList channels() const;

    // Creates the terminal with the texts as typed; the printer's name, width and drawer go only
    // with a printer. Raises what the request raises, with the submitting flag cleared.
    QCoro::Task<DeviceModel> submit(QString restoId, QString name, QString secret, QString printerName);

  private:
    std::shared_ptr<EmployesTerminauxApi> api_;
};

extern const NotifierProvider<CreateDeviceFormNotifier> createDeviceFormNotifierProvider;

}  // namespace tavik::etablissement
