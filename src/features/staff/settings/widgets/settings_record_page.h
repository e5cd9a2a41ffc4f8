#pragma once

// The frame shared by the settings pages that edit a section of the establishment record: no
// establishment, loading, load failure (retry reloads the record) or the page's form in a
// scrolling column, and under it the unsaved-changes bar while the form is dirty or saving. The
// form is filled once per establishment: a change of establishment clears the filled flag, and
// the next record shown fills it again.

#include "features/staff/settings/models/resto.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class DirtyBar;
}

namespace tavik::settings {

class SettingsRecordPage : public QWidget {
    Q_OBJECT
  public:
    bool isSaving() const { return saving_; }
    DirtyBar* dirtyBar() const { return bar_; }

  protected:
    SettingsRecordPage(Scope scope, const QString& objectName, QWidget* parent);

    // Subscribes; the subclass calls it once its constructor has run.
    void start();
    // Builds the cards into `cards` (a column whose children are 24 apart); called once.
    virtual void buildForm(QVBoxLayout* cards, QWidget* column) = 0;
    // Fills the form from the record and takes its baseline.
    virtual void hydrate(const Resto& resto) = 0;
    virtual bool isDirty() const = 0;
    virtual void onSave() = 0;
    virtual void onCancel() = 0;

    // Shows or hides the bar after an edit, a save or a cancel.
    void syncBar();
    void setSaving(bool saving);
    // The held record, when there is one.
    std::optional<Resto> heldRecord() const;
    // After a successful save: fills from the held record (the server's answer).
    void refillFromServer();

    Scope scope_;
    bool hydrated_ = false;

  private:
    void showState();

    bool saving_ = false;
    KitPageStates* stack_;
    QWidget* noResto_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* form_ = nullptr;
    DirtyBar* bar_;
};

}  // namespace tavik::settings
