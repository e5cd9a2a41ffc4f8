#pragma once

// The text fields of a settings form and their baseline: filled from the record, dirty while a
// text differs exactly from its baseline, and the changes sent as the trimmed texts of the keys
// that differ (a cleared field as the empty text, never null), in the form's key order.

#include "core/utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::settings {

struct Resto;

class SettingsTextForm {
  public:
    void add(const QString& key, KitTextField* field);
    // Each field takes the record's text of its key (absent gives the empty text), then the
    // baseline is taken.
    void hydrate(const Resto& resto);
    void captureBaseline();
    // Each field back to its baseline text.
    void restore();
    bool isDirty() const;
    Json buildDiff() const;
    QString text(const QString& key) const;
    KitTextField* field(const QString& key) const { return fields_.value(key); }

  private:
    QList<QString> keys_;
    QMap<QString, KitTextField*> fields_;
    QMap<QString, QString> baseline_;
};

}  // namespace tavik::settings
