#pragma once

// "/staff/parametres/personnalisation": what the establishment's purchase orders and receipts
// carry besides their fixed content (the logo and a text of its own), with a live preview of
// each and, on a shared counter terminal, a test receipt. Only the changed keys are saved.

#include "features/staff/settings/models/document_branding.h"
#include "platform/routing/route_state.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class AppException;
class DirtyBar;
class KitTextField;
class SettingsSwitchRow;
class UnsavedChangesGuard;
}  // namespace tavik

namespace tavik::settings {

class DocumentBrandingBcPreview;
class DocumentBrandingTestPrint;
class DocumentBrandingTicketPreview;

class SettingsPersonnalisationPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsPersonnalisationPage(Scope scope, const RouteState& route = {},
                                          QWidget* parent = nullptr);

    // The keys whose value changed against the baseline, in the record's order (texts trimmed).
    Json buildDiff() const;
    // The first check that fails, none when the form can be sent.
    std::optional<QString> validate() const;
    bool isDirty() const;
    bool isSaving() const { return saving_; }
    DirtyBar* dirtyBar() const { return bar_; }
    // What the preview and the test ticket print now.
    QString messageAImprimer() const;
    int colonnes() const;

    // The toast's description of a refused save, by the server's code.
    static QString messageErreur(const AppException& error);

  private:
    void showState();
    void buildForm();
    void hydrate(const DocumentBrandingConfig& config);
    void refresh();
    void rebuildLogo();
    void onSave();
    void onCancel();
    void allerAuxInformations();

    Scope scope_;
    RouteState route_;
    bool hydrated_ = false;
    bool saving_ = false;

    bool loadedBcLogo_ = false;
    bool loadedTicketLogo_ = false;
    bool bcLogo_ = false;
    bool ticketLogo_ = false;
    QString loadedFooter_;
    QString loadedMessage_;
    std::optional<QString> translitterationServeur_;
    std::optional<QString> bitmap384_;
    std::optional<QString> bitmap576_;
    std::optional<QString> shownLogoAddress_;
    bool logoBuilt_ = false;

    KitPageStates* stack_;
    QWidget* noResto_;
    QWidget* loading_;
    QWidget* error_;
    UnsavedChangesGuard* guard_ = nullptr;
    DirtyBar* bar_ = nullptr;
    SettingsSwitchRow* bcLogoRow_ = nullptr;
    SettingsSwitchRow* ticketLogoRow_ = nullptr;
    KitTextField* footer_ = nullptr;
    KitTextField* message_ = nullptr;
    QWidget* logoSlot_ = nullptr;
    QLabel* conversionNote_ = nullptr;
    DocumentBrandingBcPreview* bcPreview_ = nullptr;
    DocumentBrandingTicketPreview* ticketPreview_ = nullptr;
    DocumentBrandingTestPrint* testPrint_ = nullptr;
};

}  // namespace tavik::settings
