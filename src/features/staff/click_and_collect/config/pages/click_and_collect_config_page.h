#pragma once

// The click-and-collect settings: the switch, the preparation time and pickup message, the weekly
// windows and where the take-away VAT is set. Edits stay local until saved; the save sends only
// what changed and the page then shows the settings as the server kept them. It fills itself once
// from the loaded settings, and again after a save or a change of restaurant.

#include "features/staff/click_and_collect/config/utils/cc_config_form.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tavik {
class DirtyBar;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::click_and_collect {

class CcServiceWindowsEditor;

class ClickAndCollectConfigView : public QWidget {
    Q_OBJECT
  public:
    explicit ClickAndCollectConfigView(Scope scope, QWidget* parent = nullptr);

    const CcConfigForm& form() const { return form_; }
    bool isSaving() const { return saving_; }

  private:
    QWidget* buildData();
    void showValue();
    void hydrate(const ClickAndCollectConfig& config);
    void redraw();
    void onSave();
    void onCancel();
    bool mayManage() const;

    Scope scope_;
    CcConfigForm form_;
    bool filled_ = false;
    bool saving_ = false;
    std::optional<QString> counterTableId_;
    std::optional<qint64> counterNumero_;

    KitPageStates* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* error_ = nullptr;
    QWidget* data_ = nullptr;
    ToggleSwitch* enabledSwitch_ = nullptr;
    QLabel* counterLine_ = nullptr;
    QLineEdit* prepTime_ = nullptr;
    QPlainTextEdit* pickupMessage_ = nullptr;
    QLabel* messageCount_ = nullptr;
    CcServiceWindowsEditor* windows_ = nullptr;
    DirtyBar* dirtyBar_ = nullptr;
};

class ClickAndCollectConfigPage : public QWidget {
    Q_OBJECT
  public:
    static const QString kDeniedMessage;

    explicit ClickAndCollectConfigPage(Scope scope, QWidget* parent = nullptr);

    ClickAndCollectConfigView* view() const { return view_; }

  private:
    ClickAndCollectConfigView* view_;
};

}  // namespace tavik::click_and_collect
