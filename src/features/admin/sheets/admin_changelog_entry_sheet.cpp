/*
 * Builds the form for one changelog entry and hands the result back through the modal that holds
 * it. The constructor fills it from an existing entry, or leaves the texts empty and takes the
 * caller's date. After that the date changes only through the day picker, while the three texts
 * are read, trimmed and checked in submit. A complete entry closes the modal with a value,
 * cancelling closes it without one, and a missing text keeps the sheet open with its message.
 */
#include "features/admin/sheets/admin_changelog_entry_sheet.h"

#include "features/admin/widgets/admin_sheet_surface.h"
#include "theme/app_metrics.h"

#include "features/admin/widgets/admin_labeled_field.h"
#include "features/admin/widgets/admin_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/tap_area.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

const QString kChampRequis = u"Champ requis"_s;

// Adds only the look, a rounded card with a border. The tap handler and the parent go through the
// inherited constructors, and the content comes from the layout set on it below.
class ChangelogDateBox : public TapArea {
  public:
    using TapArea::TapArea;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        painter.fillPath(path, c.card);
        painter.setPen(QPen(c.border, 1));
        painter.drawPath(path);
    }
};

}  // namespace

// entry is read here and not kept. Whether the sheet adds or edits shows only in the title and the
// opening values: submit returns the same kind of value in both cases, so the caller has to know
// which one it asked for.
AdminChangelogEntrySheet::AdminChangelogEntrySheet(const std::optional<AdminChangelogEntry>& entry,
                                                   QDate today, bool phone, QWidget* parent)
    : QWidget(parent), date_(entry ? entry->date : today) {
    setObjectName(u"adminChangelogEntrySheet"_s);
    // As wide as the screen on a phone, at most kWidth elsewhere.
    setMaximumWidth(phone ? QWIDGETSIZE_MAX : kWidth);
    phone_ = phone;
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s16);
    auto* title = new QLabel(entry ? u"Modifier l'entrée"_s : u"Ajouter une entrée"_s, this);
    AppTextStyle titleStyle = textStyles(this).titleSmall.weight(600).withColor(c.textPrimary);
    titleStyle.size = 15;
    titleStyle.applyTo(title);
    column->addWidget(title);
    column->addSpacing(space::s8);

    auto* box = new ChangelogDateBox([this] { pickDate(); }, this);
    box->setObjectName(u"adminChangelogDate"_s);
    box->setAccessibleName(u"Date"_s);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    // A copy of date_ as text: whatever changes one must change the other, as pickDate does.
    dateText_ = new QLabel(date_.toString(u"dd/MM/yyyy"_s), box);
    dateText_->setObjectName(u"adminChangelogDateText"_s);
    textStyles(this).bodyLarge.withColor(c.textPrimary).applyTo(dateText_);
    boxRow->addWidget(dateText_, 1);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
    boxRow->addWidget(icon);
    column->addWidget(new AdminLabeledField(u"Date"_s, box, std::nullopt, this));

    version_ =
        new KitTextField(adminFieldConfig(u"Version"_s, u"ex. 2.4.0"_s,
                                          {.objectName = u"version"_s, .maxLength = 50, .counter = true}),
                         this);
    titre_ = new KitTextField(adminFieldConfig(u"Titre"_s, u"Titre de la version"_s,
                                               {.objectName = u"titre"_s, .maxLength = 255, .counter = true}),
                              this);
    if (entry) {
        version_->setText(entry->version);
        titre_->setText(entry->titre);
    }
    // Typing removes the message without checking again; the next check comes with submit. The
    // handlers are attached after the opening texts, so filling those in does not run them. The
    // field pointer is captured by value because the loop variable is gone by the time a handler
    // runs.
    for (KitTextField* field : {version_, titre_}) {
        field->onChanged([field](const QString&) { field->setError(std::nullopt); });
    }
    column->addWidget(version_);
    column->addWidget(titre_);
    description_ = newAdminTextArea(u"Description"_s, u"Détail des changements de cette version"_s,
                                    u"description"_s, 5, 5000, this);
    if (entry) {
        description_->setText(entry->description);
    }
    description_->onChanged([this](const QString&) { description_->setError(std::nullopt); });
    column->addWidget(description_);
    column->addSpacing(space::s8);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Enregistrer"_s;
    footer.onPrimary = [this] { submit(); };
    // Closes without an entry, unlike submit.
    footer.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(footer, this);
    footer_->setObjectName(u"adminChangelogFooter"_s);
    column->addWidget(footer_);
}

QPlainTextEdit* AdminChangelogEntrySheet::description() const {
    return description_->textEdit();
}

// Set by submit when the text is empty, and gone again after the next edit.
std::optional<QString> AdminChangelogEntrySheet::descriptionError() const {
    return description_->error();
}

// The lambda takes the sheet and the date as parameters, not captures: parameters are copied into
// the coroutine's frame, whereas captures would go away with the temporary lambda while the picker
// is still open.
void AdminChangelogEntrySheet::pickDate() {
    launch(this, [](QPointer<AdminChangelogEntrySheet> sheet, QDate initial) -> QCoro::Task<> {
        auto picking = showDayPicker(sheet, initial, QDate(2000, 1, 1), QDate(2100, 1, 1));
        const std::optional<QDate> picked = co_await picking;
        // The sheet may be destroyed during the wait, which turns the QPointer null. Without a
        // picked day, the date and its text stay as they were.
        if (picked && sheet) {
            sheet->date_ = *picked;
            sheet->dateText_->setText(picked->toString(u"dd/MM/yyyy"_s));
        }
    }(QPointer<AdminChangelogEntrySheet>(this), date_));
}

void AdminChangelogEntrySheet::submit() {
    const QString version = version_->text().trimmed();
    const QString titre = titre_->text().trimmed();
    const QString description = description_->text().trimmed();
    // The three messages are set before the decision to stop, so every empty text is marked in one
    // go and a filled one loses its old message. Spaces alone count as empty.
    version_->setError(version.isEmpty() ? std::optional<QString>(kChampRequis) : std::nullopt);
    titre_->setError(titre.isEmpty() ? std::optional<QString>(kChampRequis) : std::nullopt);
    description_->setError(description.isEmpty() ? std::optional<QString>(kChampRequis) : std::nullopt);
    if (version.isEmpty() || titre.isEmpty() || description.isEmpty()) {
        return;
    }
    // Sends the trimmed texts, not those on screen. The date goes along unchecked, since the user
    // has no way to type or clear it.
    closeTavikModal(this, AdminChangelogEntry{date_, version, titre, description});
}

// The width is kWidth on a phone too: there only the upper limit is lifted, which leaves the sheet
// free to be stretched. The height still comes from the layout.
QSize AdminChangelogEntrySheet::sizeHint() const {
    return {kWidth, QWidget::sizeHint().height()};
}

void AdminChangelogEntrySheet::paintEvent(QPaintEvent*) {
    paintAdminSheetSurface(this, phone_);
}

}  // namespace tavik::admin
