#pragma once

#include <QCoro/QCoroTask>
#include <QTime>
#include <QWidget>

#include <optional>

class QTimeEdit;

namespace tavik {

// The hour picker: a title ("Choisir l'heure" unless the caller names the hour asked), a 24-hour
// "HH:mm" field and the "Annuler" / "OK" footer.
class TimePickerDialog : public QWidget {
    Q_OBJECT
  public:
    explicit TimePickerDialog(QTime initial, QWidget* parent = nullptr, const QString& title = {});
    QTimeEdit* field() const { return field_; }

  private:
    QTimeEdit* field_;
};

// Opens the hour picker over the window of `context` at `initial`; answers the time chosen, or
// nothing when it is dismissed.
QCoro::Task<std::optional<QTime>> showTimePickerDialog(QWidget* context, QTime initial, QString title = {});

}  // namespace tavik
