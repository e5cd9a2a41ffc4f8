#pragma once

// Asks the guest for the name shown on their orders. Create mode only returns the typed name (the
// caller creates the customer); edit mode sends it to the server itself and closes once saved. An
// empty field is refused with "Le nom est requis"; any other text, blanks included, goes as typed.
//
//   const std::optional<QString> name = co_await showNomClientSheet(this, {}, {}, false);

#include "features/client_web/widgets/client_web_card_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

class QBoxLayout;

namespace tavik {
class KitButton;
class KitTextField;
}  // namespace tavik

namespace tavik::client_web {

class NomClientSheet : public ClientWebCardSheet {
    Q_OBJECT
  public:
    NomClientSheet(QString clientId, QString initialName, bool isEdit, QWidget* parent = nullptr);

    bool isSaving() const { return saving_; }
    QLineEdit* field() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void validate();
    QCoro::Task<> rename(QString name);
    void setSaving(bool saving);

    QString clientId_;
    bool isEdit_;
    bool saving_ = false;
    KitTextField* field_;
    QPushButton* cancel_;
    KitButton* validate_;
    QBoxLayout* buttons_;
};

QCoro::Task<std::optional<QString>> showNomClientSheet(QWidget* context, QString clientId,
                                                       QString initialName, bool isEdit);

}  // namespace tavik::client_web
