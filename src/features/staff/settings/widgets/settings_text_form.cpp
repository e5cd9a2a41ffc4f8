/*
 * Keeps a key list beside two maps: the list sets the order of each walk, one map finds the field
 * and the other holds its baseline text. Fields have to be added before hydrate or
 * captureBaseline, because a baseline covers just the keys known at that moment.
 */
#include "features/staff/settings/widgets/settings_text_form.h"

#include "features/staff/settings/models/resto.h"
#include "features/staff/settings/widgets/settings_text_field.h"

namespace tavik::settings {

void SettingsTextForm::add(const QString& key, KitTextField* field) {
    keys_.append(key);
    fields_.insert(key, field);
}

void SettingsTextForm::hydrate(const Resto& resto) {
    for (const QString& key : keys_) {
        fields_.value(key)->setText(resto.textOf(key).value_or(QString()));
    }
    captureBaseline();
}

void SettingsTextForm::captureBaseline() {
    baseline_.clear();
    for (const QString& key : keys_) {
        baseline_.insert(key, fields_.value(key)->text());
    }
}

void SettingsTextForm::restore() {
    for (const QString& key : keys_) {
        fields_.value(key)->setText(baseline_.value(key));
    }
}

bool SettingsTextForm::isDirty() const {
    for (const QString& key : keys_) {
        if (fields_.value(key)->text() != baseline_.value(key)) {
            return true;
        }
    }
    return false;
}

Json SettingsTextForm::buildDiff() const {
    Json diff = Json::object();
    for (const QString& key : keys_) {
        const QString current = fields_.value(key)->text();
        if (current != baseline_.value(key)) {
            // The comparison uses the raw text but the value sent is trimmed: baseline "Bar" and
            // text "Bar " give an entry holding "Bar".
            diff.set(QStringView(key), current.trimmed());
        }
    }
    return diff;
}

QString SettingsTextForm::text(const QString& key) const {
    const KitTextField* f = fields_.value(key);
    return f ? f->text() : QString();
}

}  // namespace tavik::settings
