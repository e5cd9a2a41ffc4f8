#pragma once

#include "core/forms/field_spec.h"
#include "features/admin/attestation_config/models/editeur_attestation_config.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QMap>
#include "features/admin/widgets/admin_result_slot.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitButton;
class DirtyBar;
class KitTextField;
}  // namespace tavik

namespace tavik::admin {

struct AttestationConfigSaveState;

// The publisher's identity printed on attestations, in six cards: legal identity, registered
// office, legal representative, software, legal versioning (with the market-release date) and the
// handwritten signature. Filled once from the first value read; unsaved changes (trimmed texts
// and the date against what was loaded or saved) show the dirty bar. Only holders of the
// attestation configuration permission see the form.
class AttestationConfigPage : public QWidget {
    Q_OBJECT
  public:
    // A field of the form: its spec (key, caption, hint, limit, read from the configuration,
    // written into the save's body), the card it shows in, and the server's name for it in a
    // refusal. A new field is one row of `formFields`.
    struct AttestationField {
        QString card;
        QString errorKey;
        FieldSpec<std::optional<EditeurAttestationConfig>> spec;
        // The characters its edit takes.
        enum class Input { text, digits, decimal } accepts = Input::text;
    };
    static const QList<AttestationField>& formFields();

    explicit AttestationConfigPage(Scope scope, QWidget* parent = nullptr);

    KitTextField* field(const char* key) const;
    std::optional<QDate> selectedDate() const { return date_; }
    bool isDirty() const { return dirty_; }
    // The body a save sends: 21 keys in the form's order.
    Json buildBody() const;

    // Sets the market-release date as the picker would.
    void pickDate(std::optional<QDate> date);
    void save();
    void cancel();
    // Uploads a picked file after the type and size checks.
    void uploadPicked(QByteArray bytes, QString fileName, std::optional<QString> mimeType);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Narrower margins on a phone, where the longest hints would not fit.
    void applyMargins();
    void followPermission();
    void showConfig(const AsyncValue<std::optional<EditeurAttestationConfig>>& value);
    void showSaveState(const AttestationConfigSaveState& state);
    void buildForm();
    void seedFrom(const std::optional<EditeurAttestationConfig>& config);
    QMap<QString, QString> snapshot() const;
    void recomputeDirty();
    void refreshDate();
    void refreshSignature();
    QCoro::Task<> pickDateFromDialog();
    QCoro::Task<> pickSignature();
    QCoro::Task<> saveNow();
    QCoro::Task<> upload(QByteArray bytes, QString fileName);

    Scope scope_;
    bool allowed_ = true;
    AdminResultSlot body_;
    DirtyBar* dirtyBar_;
    QMap<QString, KitTextField*> fields_;
    std::optional<QDate> date_;
    std::optional<EditeurAttestationConfig> current_;
    QMap<QString, QString> snapshot_;
    std::optional<QDate> snapshotDate_;
    bool seeded_ = false;
    bool dirty_ = false;
    QPointer<QLabel> globalError_;
    QPointer<QLabel> dateText_;
    QPointer<QPushButton> dateAction_;
    QPointer<QWidget> dateWarning_;
    QPointer<QLabel> dateError_;
    QPointer<QWidget> signatureCard_;
    QPointer<KitButton> signatureButton_;
    QPointer<QWidget> formOuter_;
    QList<QPointer<QWidget>> cards_;
};

}  // namespace tavik::admin
