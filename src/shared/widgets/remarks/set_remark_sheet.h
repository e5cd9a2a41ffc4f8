#pragma once

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
namespace tavik {
class TavikSheetFooter;
}  // namespace tavik

namespace tavik {

class PosRemarkEditor;

// The till's seven ready-made remarks, in the order every remark field offers them.
const QStringList& posRapidRemarks();

// The remark of one order line: a field ("Tapez ici...") with the ready-made remarks under it.
// "Valider" closes with the text as typed (never empty: "Une remarque est requise"); "Annuler"
// closes with nothing.
class SetRemarkSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 500;
    static inline const QString kDefaultTitle = QStringLiteral("Ajouter une remarque");

    SetRemarkSheet(const std::optional<QString>& remark, const QString& titre, QWidget* parent = nullptr);

    PosRemarkEditor* editor() const { return editor_; }
    QSize sizeHint() const override;

  private:
    void validate();

    PosRemarkEditor* editor_;
    QLabel* error_;
    TavikSheetFooter* footer_;
};

// Opens the remark sheet as a centred dialog; the text entered, or nothing when cancelled.
QCoro::Task<std::optional<QString>> showSetRemarkSheet(QWidget* context, std::optional<QString> remark,
                                                       QString titre = SetRemarkSheet::kDefaultTitle);

}  // namespace tavik
