#pragma once

#include "platform/state/scope.h"

#include <QHash>
#include <QWidget>

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::admin {

// The request for a new publisher staff account: name, e-mail, optional phone and notes. Sending
// it e-mails a 6-digit code to the super-administrator; the sheet closes once the request exists.
class AdminCreateAccountSheet : public QWidget {
    Q_OBJECT
  public:
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  public:
    static constexpr int kWidth = 520;

    AdminCreateAccountSheet(Scope scope, bool phone, QWidget* parent = nullptr);

    KitTextField* field(const QString& key) const { return fields_.value(key); }
    KitTextField* notes() const { return notes_; }
    TavikSheetFooter* footer() const { return footer_; }

  private:
    KitTextField* addField(const QString& key, const QString& label, const QString& hint, int maxLength);
    void submit();

    Scope scope_;
    QHash<QString, KitTextField*> fields_;
    KitTextField* notes_;
    TavikSheetFooter* footer_;
    bool phone_ = false;
};

}  // namespace tavik::admin
