/*
 * Edits the publisher's identity and the version changelog as one document that is saved or
 * discarded as a whole. The first loaded value builds the form and seeds it; from then on the page
 * compares its fields and entries with that seed to decide whether the save bar is visible.
 * Changelog edits, made through sheets and a confirmation, touch only the page's own list until
 * save submits everything. A successful save reseeds the form from the returned document, while
 * the save notifier's state drives the busy bar and the error texts.
 */
#include "features/admin/pages/admin_informations_tavik_page.h"

#include "features/admin/sheets/admin_changelog_entry_sheet.h"
#include "features/admin/state/admin_tavik_infos_save_notifier.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_text_field.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "shared/forms/kit_field.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

// Upper limit in pixels for the form's width, so that its lines stay readable in a wide window.
constexpr int kInfosFormMaxWidth = 720;

// A member of the publisher's identity as a field's text.
template <QString AdminEditeurInfos::*member>
FieldSpec<AdminEditeurInfos> editeurField(QString key, QString caption, FieldInput input) {
    // The member is a template argument, so both lambdas can name it without capturing anything,
    // and reading and storing cannot end up on different members.
    return {.key = std::move(key),
            .caption = std::move(caption),
            .input = std::move(input),
            .read = [](const AdminEditeurInfos& infos) { return infos.*member; },
            .store = [](AdminEditeurInfos& infos, const QString& text) { infos.*member = text; }};
}

// The publisher's identity; a postal address and a host's name and address take up to two lines,
// Return starting the second; the server writes the SIREN in groups, its spaces not counting
// towards the maximum.
const QList<FieldSpec<AdminEditeurInfos>>& editeurFields() {
    // Built on the first call and then shared. The form, the reading of the fields and their
    // filling all go through this one list, so a new field is added here and nowhere else on the
    // page.
    static const QList<FieldSpec<AdminEditeurInfos>> specs{
        editeurField<&AdminEditeurInfos::raisonSociale>(u"raisonSociale"_s, u"Raison sociale"_s,
                                                        {.hint = u"Tavik SAS"_s, .maxLength = 255}),
        editeurField<&AdminEditeurInfos::siren>(
            u"siren"_s, u"SIREN"_s,
            {.hint = u"9 chiffres"_s, .help = u"9 chiffres"_s, .maxLength = 9, .spacesUncounted = true}),
        editeurField<&AdminEditeurInfos::adresse>(u"adresse"_s, u"Adresse"_s,
                                                  {.hint = u"Adresse postale du siège"_s, .maxLines = 2}),
        editeurField<&AdminEditeurInfos::hebergeur>(
            u"hebergeur"_s, u"Hébergeur"_s,
            {.hint = u"Nom + adresse de l'hébergeur des données"_s, .maxLength = 500, .maxLines = 2}),
    };
    return specs;
}

// Returns the card with its heading already in its column; the caller adds the content below it
// and places the card.
AdminPanelCard* settingsCard(const QString& title, QWidget* parent) {
    auto* card = new AdminPanelCard(parent, 24);
    card->column()->setSpacing(space::s16);
    auto* heading = new QLabel(title, card);
    AppTextStyle style = textStyles(parent).titleSmall.weight(600).withColor(colors(parent).textPrimary);
    style.size = 15;
    style.applyTo(heading);
    card->column()->addWidget(heading);
    return card;
}

}  // namespace

AdminInformationsTavikPage::AdminInformationsTavikPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"AdminInformationsTavikPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Informations Tavik"_s, nullptr, this));
    // The body is put in before the bar, which keeps the bar under the form and outside its scroll
    // area.
    body_.fill(this, layout);
    DirtyBar::Config bar;
    bar.onDiscard = [this] { cancel(); };
    bar.onSave = [this] { save(); };
    dirtyBar_ = new DirtyBar(bar, this);
    dirtyBar_->setObjectName(u"adminInfosDirtyBar"_s);
    // Hidden until something differs from the seed; recomputeDirty is what shows it.
    dirtyBar_->hide();
    layout->addWidget(dirtyBar_);
    // show ignores loading states, so the loading block has to be put up here.
    body_.replace(new AdminLoadingBlock);
    // May run show, and so build and seed the whole form, before the constructor goes on. The
    // seeding hides the dirty bar, so the bar must have been created above.
    scope_.listen(
        adminTavikInfosProvider, this, [this](const AsyncValue<AdminTavikInfos>& value) { show(value); },
        FireImmediately);
    // Not fired immediately: show calls followSave itself once the form exists, and this listener
    // covers the later changes.
    scope_.listen(adminTavikInfosSaveNotifierProvider, this,
                  [this](const AdminTavikInfosSaveState&) { followSave(); });
}

// Copies the entries out of their shared pointers, in display order, for the document to be saved.
QList<AdminChangelogEntry> AdminInformationsTavikPage::entries() const {
    QList<AdminChangelogEntry> values;
    for (const EntryRef& entry : entries_) {
        values.append(*entry);
    }
    return values;
}

void AdminInformationsTavikPage::show(const AsyncValue<AdminTavikInfos>& value) {
    // Once the form is seeded, later provider values are ignored, as seeding again would overwrite
    // what the user is typing. During a retry the loading state returns here too, so the error
    // pane stays until the result comes.
    if (seeded_ || value.isLoading()) {
        return;
    }
    if (value.hasError()) {
        QWidget* box = adminErrorPane([this] { scope_.invalidate(adminTavikInfosProvider); });
        body_.replace(box);
        return;
    }
    // The order matters: seedFrom writes into the fields and the changelog column that buildForm
    // creates.
    body_.replace(buildForm());
    seedFrom(value.value());
    seeded_ = true;
    // Applies the save state as it stands now, since any change that came before the form existed
    // could not be shown in it.
    followSave();
}

// Builds the empty form and records the parts the page uses later: the fields by key, the global
// error label and the changelog column. It fills in no values; that is left to seedFrom.
QWidget* AdminInformationsTavikPage::buildForm() {
    const AppColors& c = colors(this);
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"adminInfosForm"_s);
    auto* outer = new QWidget(scroll);
    scroll->setWidget(outer);
    auto* outerRow = new QHBoxLayout(outer);
    outerRow->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    auto* form = new QWidget(outer);
    form->setMaximumWidth(kInfosFormMaxWidth);
    outerRow->addWidget(form, 1, Qt::AlignTop);
    outerRow->addStretch(0);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* intro = new WrapLabel(
        u"Identité éditeur et journal des versions, affichés en lecture aux restaurateurs sur "
        "leur page Informations Tavik."_s,
        form);
    intro->setWordWrap(true);
    AppTextStyle introStyle = textStyles(this).bodyMedium.withColor(c.textSecondary);
    introStyle.size = 13;
    introStyle.applyTo(intro);
    column->addWidget(intro);
    column->addSpacing(space::s24);
    // Icon, message and bottom margin share one box, so hiding the box also removes the gap it
    // would leave.
    auto* errorBox = new QWidget(form);
    errorBox->setObjectName(u"adminInfosGlobalErrorBox"_s);
    auto* errorRow = new QHBoxLayout(errorBox);
    errorRow->setContentsMargins(0, 0, 0, space::s24);
    errorRow->setSpacing(space::s8);
    auto* errorIcon = new QLabel(errorBox);
    errorIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 18, c.error));
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    // followSave reaches the box as this label's parent widget, so the label has to stay a direct
    // child of the box.
    globalError_ = new WrapLabel(errorBox);
    globalError_->setObjectName(u"adminInfosGlobalError"_s);
    globalError_->setWordWrap(true);
    AppTextStyle errorStyle = textStyles(this).bodyMedium.withColor(c.error);
    errorStyle.size = 13;
    errorStyle.applyTo(globalError_);
    errorRow->addWidget(globalError_, 1);
    errorBox->hide();
    column->addWidget(errorBox);

    AdminPanelCard* identity = settingsCard(u"Identité éditeur"_s, form);
    identity->setObjectName(u"adminInfosEditeurCard"_s);
    for (const FieldSpec<AdminEditeurInfos>& spec : editeurFields()) {
        const QString& key = spec.key;
        // The counter appears only for a field with a maximum: the address has none and gets no
        // counter, while the SIREN counts up to 9 without its spaces.
        auto* field = makeKitField(spec, identity,
                                   adminFieldConfig(spec.caption, spec.input.hint,
                                                    {.objectName = key,
                                                     .maxLength = spec.input.maxLength,
                                                     .counter = spec.input.maxLength > 0,
                                                     .lines = spec.input.maxLines,
                                                     .help = spec.input.help,
                                                     .spacesUncounted = spec.input.spacesUncounted}));
        field->onChanged([this](const QString&) {
            // Messages from the last save no longer match the text once it is edited, so they are
            // cleared on each change before the comparison with the seed.
            scope_.notifier(adminTavikInfosSaveNotifierProvider).clearErrors();
            recomputeDirty();
        });
        identity->column()->addWidget(field);
        // Stored under the key of its spec, the same key that reading, filling and error display
        // look it up by.
        fields_.insert(key, field);
    }
    column->addWidget(identity);
    column->addSpacing(space::s24);
    AdminPanelCard* changelog = settingsCard(u"Changelog"_s, form);
    changelog->setObjectName(u"adminInfosChangelogCard"_s);
    // The entries get a column of their own above the button, so a rebuilt list returns to the
    // same place and not below "Ajouter une entrée".
    changelogColumn_ = new QVBoxLayout;
    changelogColumn_->setSpacing(0);
    changelog->column()->addLayout(changelogColumn_);
    auto* add = new QPushButton(u"Ajouter une entrée"_s, changelog);
    add->setObjectName(u"adminInfosAddEntry"_s);
    TavikButtonStyles::standard().applyTo(add, ButtonKind::outlined);
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.textPrimary, c.textTertiary));
    connect(add, &QPushButton::clicked, this, [this] { addEntry(); });
    changelog->column()->addWidget(add, 0, Qt::AlignLeft);
    column->addWidget(changelog);
    column->addSpacing(space::s16);
    column->addStretch(1);
    return scroll;
}

// Newest first. The sort is stable, so entries of the same day keep their order: one appended for
// 2025-03-15 comes after those already there for that day.
QList<AdminInformationsTavikPage::EntryRef> AdminInformationsTavikPage::sortDesc(QList<EntryRef> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const EntryRef& a, const EntryRef& b) { return a->date > b->date; });
    return entries;
}

// Makes a loaded or just saved document the new baseline: the fields, the entries and both seeds
// are replaced together, and the page counts as unmodified.
void AdminInformationsTavikPage::seedFrom(const AdminTavikInfos& infos) {
    // Trimmed because currentEditeur trims as well; otherwise a trailing space in the loaded text
    // would make the untouched form look modified.
    seedEditeur_ = infos.editeur.trimmed();
    showEditeur(seedEditeur_);
    QList<EntryRef> loaded;
    for (const AdminChangelogEntry& entry : infos.changelog) {
        // Each entry gets its own pointer, which serves as its identity: two entries with equal
        // texts can still be told apart when one is edited or deleted.
        loaded.append(std::make_shared<const AdminChangelogEntry>(entry));
    }
    entries_ = sortDesc(loaded);
    // Both lists point to the same entries. That works because the entries are const: an edit puts
    // a new pointer into entries_ and leaves the seed as it was.
    seedEntries_ = entries_;
    // Reset directly, after the fields are filled, so that nothing a change callback may have set
    // during the filling remains.
    dirty_ = false;
    dirtyBar_->hide();
    refreshChangelog();
}

// Reads the identity back from the fields by key, trimmed like the seed, for both the comparison
// and the save.
AdminEditeurInfos AdminInformationsTavikPage::currentEditeur() const {
    QMap<QString, QString> texts;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        texts.insert(it.key(), it.value()->text());
    }
    return storeFields(editeurFields(), texts).trimmed();
}

void AdminInformationsTavikPage::showEditeur(const AdminEditeurInfos& editeur) {
    const QMap<QString, QString> texts = readFields(editeurFields(), editeur);
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        it.value()->setText(texts.value(it.key()));
    }
}

void AdminInformationsTavikPage::recomputeDirty() {
    // Different sizes already mean modified, and the loop then never starts, so indexing the seed
    // with i cannot run past its end.
    bool dirty = currentEditeur() != seedEditeur_ || entries_.size() != seedEntries_.size();
    for (qsizetype i = 0; !dirty && i < entries_.size(); ++i) {
        // Compares the contents, not the pointers: an entry whose title is changed and then
        // changed back has a new pointer, yet the page is unmodified again.
        dirty = *entries_.at(i) != *seedEntries_.at(i);
    }
    // The bar is touched only when the answer flips, not on each keystroke.
    if (dirty != dirty_) {
        dirty_ = dirty;
        dirtyBar_->setVisible(dirty_);
    }
}

// Rebuilds the whole list of tiles from entries_. Whoever changes entries_ must call it, since the
// tiles do not follow the list by themselves.
void AdminInformationsTavikPage::refreshChangelog() {
    if (!changelogColumn_) {
        return;
    }
    const AppColors& c = colors(this);
    if (changelogList_) {
        // Hidden at once because the deletion waits for the event loop; until then the old and the
        // new list would both be visible. The old list also holds the edit and delete buttons,
        // which should not be destroyed inside their own click.
        changelogList_->hide();
        changelogList_->deleteLater();
    }
    auto* list = new QWidget(changelogColumn_->parentWidget());
    list->setObjectName(u"adminInfosChangelog"_s);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (entries_.isEmpty()) {
        auto* none = new QLabel(u"Aucune entrée pour le moment."_s, list);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(none);
        column->addWidget(none);
    }
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // A copy of the pointer, which the two button handlers capture. It keeps the entry alive
        // and still means this entry after sorting or deleting has moved the others, which an
        // index would not.
        const EntryRef entry = entries_.at(i);
        if (i > 0) {
            auto* divider = new QFrame(list);
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            QPalette palette = divider->palette();
            palette.setColor(QPalette::WindowText, c.divider);
            divider->setPalette(palette);
            column->addWidget(divider);
        }
        auto* tile = new QWidget(list);
        tile->setObjectName(u"adminChangelogTile"_s);
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, space::s16, 0, space::s16);
        tileColumn->setSpacing(space::s4);
        auto* head = new QHBoxLayout;
        head->setSpacing(space::s8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(space::s2);
        auto* meta = new QLabel(entry->version + u" · "_s + entry->date.toString(u"dd/MM/yyyy"_s), tile);
        AppTextStyle metaStyle = textStyles(this).bodyMedium.withColor(c.textSecondary);
        metaStyle.size = 13;
        metaStyle.applyTo(meta);
        texts->addWidget(meta);
        auto* titre = new WrapLabel(entry->titre, tile);
        titre->setWordWrap(true);
        textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
        texts->addWidget(titre);
        head->addLayout(texts, 1);
        auto* edit = new IconButton(KitIcon::editNote, u"Modifier"_s, tile);
        edit->setObjectName(u"adminChangelogEdit"_s);
        connect(edit, &QAbstractButton::clicked, this, [this, entry] { editEntry(entry); });
        head->addWidget(edit, 0, Qt::AlignTop);
        auto* remove = new IconButton(KitIcon::trash, u"Supprimer"_s, tile);
        remove->setObjectName(u"adminChangelogDelete"_s);
        connect(remove, &QAbstractButton::clicked, this, [this, entry] { deleteEntry(entry); });
        head->addWidget(remove, 0, Qt::AlignTop);
        tileColumn->addLayout(head);
        // A description of spaces only counts as empty and gets no label, so it leaves no blank
        // line in the tile.
        if (!entry->description.trimmed().isEmpty()) {
            // At most three lines, the last one ending with an ellipsis; its height follows the width.
            auto* description = new ElidedLabel(entry->description, 3, tile);
            description->setObjectName(u"adminChangelogDescription"_s);
            AppTextStyle descriptionStyle = textStyles(this).bodyMedium.withColor(c.textSecondary);
            descriptionStyle.size = 13;
            description->setTextStyle(descriptionStyle);
            tileColumn->addWidget(description);
        }
        column->addWidget(tile);
    }
    changelogColumn_->addWidget(list);
    changelogList_ = list;
    // The space belongs to the list and disappears with it; added to the outer column, it would
    // grow with each rebuild.
    column->addSpacing(space::s16);
}

// Mirrors the save notifier's state on the page. It can run before the form is built, when only
// the bar exists, hence the early return.
void AdminInformationsTavikPage::followSave() {
    const AdminTavikInfosSaveState state = scope_.read(adminTavikInfosSaveNotifierProvider);
    dirtyBar_->setSaving(state.isSubmitting);
    if (!globalError_) {
        return;
    }
    globalError_->setText(state.globalError.value_or(QString()));
    globalError_->parentWidget()->setVisible(state.globalError.has_value());
    // Called with whatever errors the state holds, an empty set included, so it runs after a
    // clearing as well as after a refused save.
    showFieldErrors(fields_, state.fieldErrors);
}

void AdminInformationsTavikPage::save() {
    // Focus is given up before the values are read, so a field that reacts to losing it has done
    // so by then.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // A snapshot of the trimmed identity and the entries; what is typed after this point is not
    // part of the submitted document.
    AdminTavikInfos infos{currentEditeur(), entries()};
    // The lambda captures nothing and receives all it needs as parameters: a coroutine keeps its
    // parameters in its own frame, whereas captures would die with the temporary lambda at the
    // first suspension. The QPointer tells whether the page still exists afterwards.
    launch(this,
           [](QPointer<AdminInformationsTavikPage> page, AdminTavikInfosSaveNotifier* notifier,
              AdminTavikInfos document) -> QCoro::Task<> {
               auto saving = notifier->submit(std::move(document));
               const std::optional<AdminTavikInfos> saved = co_await saving;
               // Without a saved document the form is left as it is, with its edits and the
               // visible bar; followSave shows the errors from the notifier's state.
               if (!page || !saved) {
                   co_return;
               }
               // Seeds from the returned document and not from the one sent, so any value changed
               // on the way back becomes the new baseline.
               page->seedFrom(*saved);
               Toast::success(page, u"Informations Tavik"_s, u"La configuration a été enregistrée."_s);
           }(QPointer<AdminInformationsTavikPage>(this),
                                        &scope_.notifier(adminTavikInfosSaveNotifierProvider), infos));
}

// Goes back to the last seed without loading anything. Putting the pointers back is enough to
// restore edited and deleted entries, since the originals were never modified.
void AdminInformationsTavikPage::cancel() {
    showEditeur(seedEditeur_);
    entries_ = seedEntries_;
    // The errors concern the discarded texts, so they go along with them.
    scope_.notifier(adminTavikInfosSaveNotifierProvider).clearErrors();
    dirty_ = false;
    dirtyBar_->hide();
    refreshChangelog();
}

void AdminInformationsTavikPage::addEntry() {
    // The local day and not the UTC one: at 23:30 UTC on 15 March, a user at UTC+1 is offered 16
    // March. The time comes from the clock provider, so a replaced clock also changes the proposed
    // day.
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    TavikModalOptions options;
    options.isScrollControlled = true;
    launch(this,
           [](QPointer<AdminInformationsTavikPage> page, std::unique_ptr<QWidget> sheet, TavikModalOptions o)
               -> QCoro::Task<> {
               auto opening = showTavikModal<AdminChangelogEntry>(page, std::move(sheet), o);
               const std::optional<AdminChangelogEntry> added = co_await opening;
               // No result means that the sheet was closed without an entry, and nothing on the
               // page changes.
               if (!page || !added) {
                   co_return;
               }
               // The list is read after the sheet has closed, so the entry is added to the list as
               // it is now and not as it was at opening.
               QList<EntryRef> next = page->entries_;
               next.append(std::make_shared<const AdminChangelogEntry>(*added));
               page->entries_ = sortDesc(next);
               page->recomputeDirty();
               page->refreshChangelog();
           }(QPointer<AdminInformationsTavikPage>(this),
               std::make_unique<AdminChangelogEntrySheet>(std::nullopt, today, isMobile(this)), options));
}

// The entry is copied into the coroutine's parameter: the reference given here belongs to a
// button's handler, which may be gone by the time the sheet closes.
void AdminInformationsTavikPage::editEntry(const EntryRef& entry) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    launch(this,
           [](QPointer<AdminInformationsTavikPage> page, EntryRef edited, std::unique_ptr<QWidget> sheet,
              TavikModalOptions o)
               -> QCoro::Task<> {
               auto opening = showTavikModal<AdminChangelogEntry>(page, std::move(sheet), o);
               const std::optional<AdminChangelogEntry> result = co_await opening;
               if (!page || !result) {
                   co_return;
               }
               QList<EntryRef> next = page->entries_;
               // That very entry, not another one that reads the same.
               for (EntryRef& e : next) {
                   if (e == edited) {
                       // A new object replaces the pointer; the seed still holds the old one,
                       // which is what lets cancel restore it. If the entry has left the list
                       // meanwhile, the loop finds no match and the result is dropped.
                       e = std::make_shared<const AdminChangelogEntry>(*result);
                       break;
                   }
               }
               // The date may have been edited, so the entry may have to move.
               page->entries_ = sortDesc(next);
               page->recomputeDirty();
               page->refreshChangelog();
           }(QPointer<AdminInformationsTavikPage>(this), entry,
               std::make_unique<AdminChangelogEntrySheet>(*entry, entry->date, isMobile(this)), options));
}

void AdminInformationsTavikPage::deleteEntry(const EntryRef& entry) {
    launch(this, [](QPointer<AdminInformationsTavikPage> page, EntryRef removed) -> QCoro::Task<> {
        ConfirmQuestion question;
        question.title = u"Supprimer l'entrée ?"_s;
        // The message speaks of the save because confirming only takes the entry out of the page's
        // list; until then, cancelling the changes brings it back.
        question.message =
            u"La version « "_s + removed->version + u" » sera retirée du changelog à l'enregistrement."_s;
        question.confirmLabel = u"Supprimer"_s;
        question.isDestructive = true;
        auto asking = showConfirmDialog(page, question, true, TavikModalVariant::adaptive);
        const bool yes = co_await asking;
        if (!yes || !page) {
            co_return;
        }
        // Matches by pointer, so another entry with the same version and texts stays. The seed
        // list is not touched, and the shorter list makes recomputeDirty show the bar.
        page->entries_.removeIf([&removed](const EntryRef& e) { return e == removed; });
        page->recomputeDirty();
        page->refreshChangelog();
    }(QPointer<AdminInformationsTavikPage>(this), entry));
}

}  // namespace tavik::admin
