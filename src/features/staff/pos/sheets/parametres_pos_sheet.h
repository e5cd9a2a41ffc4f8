#pragma once

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

class QLabel;
class QLineEdit;

namespace tavik {
class KitDropDown;
class KitTextField;
}  // namespace tavik

namespace tavik {
class KeyedDebouncer;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::pos {

// How this device draws the till's products: products per row, the cards' ratio and the scroll
// direction. A typed value is taken 2 s after the last change when it is valid (else its field
// says why); the direction at once. "Réinitialiser" restores the defaults; "Confirmer" and the
// cross only close, dropping a value typed less than 2 s before.
class ParametresPosSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 480;
    static inline const QString kNbDebounce = QStringLiteral("parametres_pos_nb");
    static inline const QString kRatioDebounce = QStringLiteral("parametres_pos_ratio");

    explicit ParametresPosSheet(Scope scope, QWidget* parent = nullptr);
    ~ParametresPosSheet() override;

    QLineEdit* nbField() const;
    QLineEdit* ratioField() const;
    KitDropDown* scrollField() const { return scroll_; }
    // The message under each field while its text is refused.
    std::optional<QString> nbError() const;
    std::optional<QString> ratioError() const;
    TavikSheetFooter* footer() const { return footer_; }
    QSize sizeHint() const override;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void dropPending();
    // Still on screen, not on its way out.
    bool isShownOpen() const;
    void closeSheet();
    void showSettings();
    void applyNb();
    void applyRatio();
    void reinitialiser();

    Scope scope_;
    KeyedDebouncer* debouncer_;
    KitTextField* nb_;
    KitDropDown* scroll_;
    KitTextField* ratio_;
    TavikSheetFooter* footer_;
};

QCoro::Task<> showParametresPosSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
