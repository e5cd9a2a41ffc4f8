#pragma once

#include "features/admin/models/admin_tavik_infos.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QHash>
#include <QList>
#include "features/admin/widgets/admin_result_slot.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace tavik {
class DirtyBar;
class KitTextField;
}  // namespace tavik

namespace tavik::admin {

// The publisher information every restaurant reads: the publisher's legal identity and the
// changelog. Filled once from the server; edits stay local until "Enregistrer" sends the whole
// document. Leaving the page drops unsaved edits without asking.
class AdminInformationsTavikPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminInformationsTavikPage(Scope scope, QWidget* parent = nullptr);

    bool isDirty() const { return dirty_; }
    KitTextField* field(const QString& key) const { return fields_.value(key); }
    DirtyBar* dirtyBar() const { return dirtyBar_; }
    // The working changelog, newest first.
    QList<AdminChangelogEntry> entries() const;

  private:
    using EntryRef = std::shared_ptr<const AdminChangelogEntry>;

    void show(const AsyncValue<AdminTavikInfos>& value);
    QWidget* buildForm();
    void seedFrom(const AdminTavikInfos& infos);
    void showEditeur(const AdminEditeurInfos& editeur);
    AdminEditeurInfos currentEditeur() const;
    void recomputeDirty();
    void refreshChangelog();
    void followSave();
    void save();
    void cancel();
    void addEntry();
    void editEntry(const EntryRef& entry);
    void deleteEntry(const EntryRef& entry);
    static QList<EntryRef> sortDesc(QList<EntryRef> entries);

    Scope scope_;
    AdminResultSlot body_;
    DirtyBar* dirtyBar_;
    QHash<QString, KitTextField*> fields_;
    QLabel* globalError_ = nullptr;
    QVBoxLayout* changelogColumn_ = nullptr;
    QPointer<QWidget> changelogList_;
    QList<EntryRef> entries_;
    AdminEditeurInfos seedEditeur_;
    QList<EntryRef> seedEntries_;
    bool seeded_ = false;
    bool dirty_ = false;
};

}  // namespace tavik::admin
