#pragma once

// The restaurant's tables and counters floor by floor (floor 0 on each opening, no bound either
// way), counters and tables each by number. Picking for a code returns the place's id; the map of
// places without a code opens the scan-and-assign sheet on a tap and stays open, loading the
// places again after each.

#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
struct TableEntity;
}

namespace tavik::qr_codes {

class QrTableMapSheet : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { pickForCode, withoutQr };

    QrTableMapSheet(Scope scope, Mode mode, QWidget* parent = nullptr);
    qint64 floor() const { return floor_; }

  private:
    void show(const AsyncValue<QList<TableEntity>>& value);
    void replaceContent(QWidget* next);
    QWidget* buildCard(const QList<TableEntity>& places);
    QWidget* buildSection(const QString& title, const QList<const TableEntity*>& places, QWidget* parent);
    void changeFloor(int step);
    void onTile(const QString& tableId);

    Scope scope_;
    Mode mode_;
    qint64 floor_ = 0;
    QVBoxLayout* column_ = nullptr;
    QWidget* shown_ = nullptr;
};

// The chosen place's id, or none when closed without a choice.
QCoro::Task<std::optional<QString>> showTableMapForQrCodeSheet(QWidget* context, Scope scope);
QCoro::Task<> showTableUnassignMapSheet(QWidget* context, Scope scope);

}  // namespace tavik::qr_codes
