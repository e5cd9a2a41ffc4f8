#include "features/staff/click_and_collect/config/widgets/cc_service_windows_editor.h"

#include "features/staff/click_and_collect/config/utils/cc_config_form.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/time_picker_dialog.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

namespace {

const QStringList kCcDayLabels{u"Lundi"_s,    u"Mardi"_s,  u"Mercredi"_s, u"Jeudi"_s,
                               u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s};

// A framed time with a clock at its right end; a tap runs the action only when enabled.
class CcTimeField : public KitButton {
  public:
    CcTimeField(const QString& time, bool enabled, std::function<void()> onTap, QWidget* parent)
        : KitButton(QString(), parent) {
        setObjectName(u"cc-window-time-field"_s);
        // Framed as a quiet outlined button: a time that opens its picker.
        TavikButtonStyles::cancel(this).applyTo(this, ButtonKind::outlined);
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setMinimumHeight(40);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(time);
        const AppColors& c = colors(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s8, 0, space::s6, 0);
        row->setSpacing(space::s2);
        auto* text = new QLabel(time, this);
        text->setObjectName(u"cc-window-time"_s);
        textStyles(this).bodyMedium.withColor(enabled ? c.textPrimary : c.textSecondary).applyTo(text);
        row->addWidget(text, 1);
        auto* clock = new QLabel(this);
        clock->setPixmap(kitIconPixmap(KitIcon::clock, 14, c.textSecondary));
        clock->setFixedSize(14, 14);
        row->addWidget(clock);
        if (enabled) {
            connect(this, &QPushButton::clicked, this, std::move(onTap));
        }
    }

    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

}  // namespace

CcServiceWindowsEditor::CcServiceWindowsEditor(QList<CcServiceWindow> windows, OnChanged onChanged,
                                               bool enabled, QWidget* parent)
    : QWidget(parent), windows_(std::move(windows)), onChanged_(std::move(onChanged)), enabled_(enabled) {
    setObjectName(u"cc-service-windows-editor"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    rowsHolder_ = new QWidget(this);
    rows_ = new QVBoxLayout(rowsHolder_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(space::s8);
    column->addWidget(rowsHolder_);
    addButton_ = new QPushButton(u"Ajouter une plage"_s, this);
    addButton_->setObjectName(u"cc-window-add"_s);
    const AppColors& c = colors(this);
    addButton_->setIcon(kitIconForButton(KitIcon::plus, 18, c.primary, c.textTertiary));
    TavikButtonStyle look = TavikButtonStyles::standard();
    look.padding = QMargins(8, 0, 12, 0);
    look.applyTo(addButton_, ButtonKind::text);
    connect(addButton_, &QPushButton::clicked, this, [this] { add(); });
    column->addWidget(addButton_, 0, Qt::AlignLeft);
    rebuild();
}

void CcServiceWindowsEditor::setWindows(QList<CcServiceWindow> windows) {
    const bool sameRows =
        !windows.isEmpty() && windows.size() == windows_.size() && rows_->count() == windows.size();
    windows_ = std::move(windows);
    if (!sameRows) {
        rebuild();
        return;
    }
    // The same rows: each follows its window in place (a day's list answering its own choice is
    // not deleted from inside its signal, and keeps the focus).
    for (int i = 0; i < windows_.size(); ++i) {
        QWidget* row = rows_->itemAt(i)->widget();
        if (auto* day = row ? row->findChild<KitDropDown*>(u"cc-window-day"_s) : nullptr) {
            const QSignalBlocker quiet(day);
            day->setCurrentIndex(windows_[i].weekday >= 0 && windows_[i].weekday <= 6 ? windows_[i].weekday
                                                                                      : 0);
        }
        const QList<QLabel*> times = row ? row->findChildren<QLabel*>(u"cc-window-time"_s) : QList<QLabel*>();
        if (times.size() == 2) {
            times[0]->setText(windows_[i].start);
            times[0]->parentWidget()->setAccessibleName(windows_[i].start);
            times[1]->setText(windows_[i].end);
            times[1]->parentWidget()->setAccessibleName(windows_[i].end);
        }
    }
}

void CcServiceWindowsEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Its own minimum width follows the layout chosen, so the window's width decides.
    if (const bool narrow = window()->width() < kNarrowWindowWidth; narrow != narrow_) {
        narrow_ = narrow;
        rebuild();
    }
}

void CcServiceWindowsEditor::setEditable(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        rebuild();
    }
}

void CcServiceWindowsEditor::rebuild() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    addButton_->setEnabled(enabled_);
    const AppColors& c = colors(this);
    if (windows_.isEmpty()) {
        auto* none = new QLabel(
            u"Aucune plage configurée — les horaires d'ouverture de l'établissement s'appliquent."_s,
            rowsHolder_);
        none->setObjectName(u"cc-windows-empty"_s);
        none->setWordWrap(true);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(none);
        rows_->addWidget(none);
        return;
    }
    for (int i = 0; i < windows_.size(); ++i) {
        const CcServiceWindow& window = windows_[i];
        auto* row = new QWidget(rowsHolder_);
        row->setObjectName(u"cc-window-row-%1"_s.arg(i));
        // On a narrow card the day takes its own line above the two times.
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(space::s6);
        auto* line = new QHBoxLayout();
        line->setSpacing(space::s6);
        auto* day = new KitDropDown(row);
        day->setObjectName(u"cc-window-day"_s);
        day->setAccessibleName(u"Jour"_s);
        day->setToolTip(u"Jour"_s);
        day->addItems(kCcDayLabels);
        day->setMinimumHeight(40);
        // Room for the longest day name, "Vendredi" or "Mercredi".
        day->setMinimumContentsLength(9);
        day->setSizeAdjustPolicy(KitDropDown::AdjustToMinimumContentsLengthWithIcon);
        day->setCurrentIndex(window.weekday >= 0 && window.weekday <= 6 ? window.weekday : 0);
        day->setEnabled(enabled_);
        connect(day, &KitDropDown::activated, this, [this, i](int chosen) {
            if (chosen >= 0 && i < windows_.size()) {
                updateAt(i, windows_[i].copyWith(chosen));
            }
        });
        if (narrow_) {
            lines->addWidget(day);
        } else {
            line->addWidget(day, 3);
        }
        line->addWidget(new CcTimeField(
                            window.start, enabled_, [this, i] { pickTime(i, true); }, row),
                        2);
        line->addWidget(new CcTimeField(
                            window.end, enabled_, [this, i] { pickTime(i, false); }, row),
                        2);
        auto* remove = new IconButton(KitIcon::trash, u"Supprimer la plage"_s, row, 32, 18);
        remove->setObjectName(u"cc-window-remove"_s);
        remove->setIconColor(c.error);
        remove->setEnabled(enabled_);
        connect(remove, &QToolButton::clicked, this, [this, i] { removeAt(i); });
        line->addWidget(remove);
        lines->addLayout(line);
        rows_->addWidget(row);
    }
}

void CcServiceWindowsEditor::add() {
    QList<CcServiceWindow> next = windows_;
    next.append({.weekday = 0, .start = u"12:00"_s, .end = u"14:00"_s});
    onChanged_(std::move(next));
}

void CcServiceWindowsEditor::removeAt(int index) {
    QList<CcServiceWindow> next = windows_;
    next.removeAt(index);
    onChanged_(std::move(next));
}

void CcServiceWindowsEditor::updateAt(int index, const CcServiceWindow& window) {
    QList<CcServiceWindow> next = windows_;
    next[index] = window;
    onChanged_(std::move(next));
}

void CcServiceWindowsEditor::pickTime(int index, bool start) {
    if (!enabled_ || index >= windows_.size()) {
        return;
    }
    const QString current = start ? windows_[index].start : windows_[index].end;
    launch(this, [this, index, start, current]() -> QCoro::Task<> {
        QPointer<CcServiceWindowsEditor> self(this);
        auto asked = showTimePickerDialog(this, parseCcWindowTime(current));
        const std::optional<QTime> picked = co_await asked;
        if (!self || !picked || index >= windows_.size()) {
            co_return;
        }
        const QString text = formatCcWindowTime(*picked);
        updateAt(index, start ? windows_[index].copyWith(std::nullopt, text)
                              : windows_[index].copyWith(std::nullopt, std::nullopt, text));
    });
}

}  // namespace tavik::click_and_collect
