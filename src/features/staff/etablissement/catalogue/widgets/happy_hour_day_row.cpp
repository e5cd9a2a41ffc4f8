#include "features/staff/etablissement/catalogue/widgets/happy_hour_day_row.h"

#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

QLabel* happyHourRowText(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    textStyles(parent).bodyMedium.withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

}  // namespace

HappyHourTimePickerButton::HappyHourTimePickerButton(std::optional<QTime> chosen, bool narrow,
                                                     QWidget* parent)
    : QPushButton(parent), chosen_(chosen), narrow_(narrow) {
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.radius = 20;
    style.padding = QMargins(10, 0, 10, 0);
    style.applyTo(this, ButtonKind::outlined);
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshLabel();
}

QString HappyHourTimePickerButton::fullText() const {
    if (chosen_) {
        return happyHourTimeText(*chosen_);
    }
    return narrow_ ? u"Choisir"_s : u"Sélectionner"_s;
}

void HappyHourTimePickerButton::setNarrow(bool narrow) {
    if (narrow != narrow_) {
        narrow_ = narrow;
        refreshLabel();
    }
}

void HappyHourTimePickerButton::refreshLabel() {
    setText(fullText());
}

HappyHourDayRow::HappyHourDayRow(WeekDay day, QWidget* parent) : QWidget(parent), day_(day) {
    setObjectName(u"happyHourDay_"_s + enumWireText(kWeekDayWire, day).toLower());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::s4, 0, space::s4);
    row->setSpacing(space::s8);
    row->addWidget(happyHourRowText(weekDayLabel(day), this, u"dayName"_s), 1);
    startCell_ = new QWidget(this);
    endCell_ = new QWidget(this);
    row->addWidget(startCell_, 2);
    row->addWidget(endCell_, 2);
    for (QWidget* cell : {startCell_, endCell_}) {
        auto* inner = new QHBoxLayout(cell);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(space::s4);
    }
    showRule(std::nullopt, std::nullopt, std::nullopt, false);
}

void HappyHourDayRow::clearCells() {
    for (QWidget* cell : {startCell_, endCell_}) {
        while (QLayoutItem* item = cell->layout()->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
}

void HappyHourDayRow::showRule(const std::optional<HappyHour>& rule, std::optional<QTime> start,
                               std::optional<QTime> end, bool narrow) {
    clearCells();
    auto* startRow = static_cast<QHBoxLayout*>(startCell_->layout());
    auto* endRow = static_cast<QHBoxLayout*>(endCell_->layout());
    if (rule) {
        startRow->addWidget(
            happyHourRowText(formatHappyHourTime(rule->startTime), startCell_, u"ruleStart"_s), 1);
        endRow->addWidget(happyHourRowText(formatHappyHourTime(rule->endTime), endCell_, u"ruleEnd"_s));
        // Right after the end time, not at the column's end where the save button was: a second
        // tap meant for "Enregistrer" lands beside the bin, not on it.
        auto* bin = new IconButton(KitIcon::trash, u"Supprimer"_s, endCell_, 36, 20);
        bin->setObjectName(u"ruleDelete"_s);
        bin->setFixedSize(36, 36);
        connect(bin, &QToolButton::clicked, this, [this] { Q_EMIT remove(day_); });
        endRow->addWidget(bin);
        endRow->addStretch(1);
        return;
    }
    auto* startButton = new HappyHourTimePickerButton(start, narrow, startCell_);
    startButton->setObjectName(u"pickStart"_s);
    connect(startButton, &QPushButton::clicked, this, [this] { Q_EMIT pickStart(day_); });
    startRow->addWidget(startButton, 1);
    auto* endButton = new HappyHourTimePickerButton(end, narrow, endCell_);
    endButton->setObjectName(u"pickEnd"_s);
    connect(endButton, &QPushButton::clicked, this, [this] { Q_EMIT pickEnd(day_); });
    endRow->addWidget(endButton, 1);
    // Among the week's fourteen, each says the day and the end it sets.
    startButton->setAccessibleName(weekDayLabel(day_) + u", début : "_s + startButton->fullText());
    endButton->setAccessibleName(weekDayLabel(day_) + u", fin : "_s + endButton->fullText());
    auto* saveButton = new IconButton(KitIcon::save, u"Enregistrer"_s, endCell_, 36, 20);
    saveButton->setObjectName(u"ruleSave"_s);
    saveButton->setFixedSize(36, 36);
    connect(saveButton, &QToolButton::clicked, this, [this] { Q_EMIT save(day_); });
    endRow->addWidget(saveButton);
}

void HappyHourDayRow::setNarrow(bool narrow) {
    for (auto* button : findChildren<HappyHourTimePickerButton*>()) {
        button->setNarrow(narrow);
    }
}

}  // namespace tavik::etablissement
