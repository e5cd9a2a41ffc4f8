#pragma once

// "/staff/parametres/facturation-electronique": the connection to the establishment's accredited
// e-invoicing platform. Not connected, a form takes the platform's name and its OAuth2
// credentials; connected, a card shows the platform and offers to enter the credentials again or
// to disconnect. The secret is sent as typed and never shown again.

#include "platform/state/state.h"

#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class AppException;
class KitButton;
class DirtyBar;
class KitTextField;
}  // namespace tavik

namespace tavik::settings {

class FacturationElectroniquePage : public QWidget {
    Q_OBJECT
  public:
    explicit FacturationElectroniquePage(Scope scope, QWidget* parent = nullptr);

    bool isDirty() const { return dirty_; }
    bool isBusy() const { return busy_; }
    bool isEditing() const { return editing_; }
    DirtyBar* dirtyBar() const { return bar_; }

    // "Ce champ est obligatoire." for a blank text; otherwise none.
    static std::optional<QString> validateRequired(const QString& text);
    // The required rule, then an http or https address with a host: "URL invalide (http(s)://...)."
    static std::optional<QString> validateUrl(const QString& text);
    // The toast's text of a refused connection or disconnection.
    static QString messageEchec(const AppException& error);

  private:
    enum Field { nom, flowUrl, tokenUrl, clientId, clientSecret };

    void showState();
    void buildForm(QVBoxLayout* column, QWidget* parent);
    void buildConnected(QVBoxLayout* column, QWidget* parent);
    void showConnected();
    void refreshSiret();
    void recomputeDirty();
    bool validateFields(bool all);
    void startEditing();
    void onCancel();
    void submit();
    void disconnect();
    void clearFields();

    Scope scope_;
    bool editing_ = false;
    bool busy_ = false;
    bool dirty_ = false;
    std::array<KitTextField*, 5> fields_{};
    std::array<bool, 5> touched_{};
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* formHost_;
    QWidget* formView_;
    QWidget* connectedView_;
    QWidget* siretCard_;
    QLabel* editingNote_;
    QLabel* badgePlatform_;
    QLabel* destinationValue_;
    QWidget* connectedButtons_;
    QWidget* modifier_;
    KitButton* deconnecter_;
    DirtyBar* bar_;
};

}  // namespace tavik::settings
