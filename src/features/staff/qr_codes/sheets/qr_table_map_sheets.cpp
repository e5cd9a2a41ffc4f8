#include "features/staff/qr_codes/sheets/qr_table_map_sheets.h"

#include "core/models/table_entity.h"
#include "features/staff/qr_codes/sheets/scan_assign_sheet.h"
#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/utils/qr_table_map.h"
#include "features/staff/qr_codes/widgets/virgin_qr_list.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMapSide = 700;
constexpr int kTileSide = 50;

// One place: its number in a rounded square, no hover or press colour.
class QrMapTile : public QAbstractButton {
  public:
    QrMapTile(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        setObjectName(u"qrMapTile"_s);
        setFixedSize(kTileSide, kTileSide);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        p.fillPath(path, c.surface);
        p.setPen(QPen(c.border, 1));
        p.drawPath(path);
        QFont f = font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.textPrimary);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

QLabel* qrMapLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    // The kit's label; plain text, whatever the text holds.
    WrapLabel* label = kitLabel(text, style, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The card of the map, drawn with its own rounded fill and shadow room.
class QrMapCard : public KitCard {
  public:
    explicit QrMapCard(QWidget* parent) : KitCard(Fill::card, kMapSide, 20, parent) {}
    using KitCard::setContent;
};

}  // namespace

QrTableMapSheet::QrTableMapSheet(Scope scope, Mode mode, QWidget* parent)
    : QWidget(parent), scope_(scope), mode_(mode) {
    setObjectName(mode == Mode::pickForCode ? u"tableMapForQrCodeSheet"_s : u"tableUnassignMapSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumWidth(kMapSide + 2 * KitCard::kShadowRoom);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    scope_.listen(
        tablesForQrAssignProvider, this, [this](const AsyncValue<QList<TableEntity>>& value) { show(value); },
        FireImmediately);
}

void QrTableMapSheet::replaceContent(QWidget* next) {
    replaceShownWidget(column_, shown_, next);
}

void QrTableMapSheet::show(const AsyncValue<QList<TableEntity>>& value) {
    if (value.hasValue() && !value.hasError()) {
        replaceContent(buildCard(*value.valueOrNull()));
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        auto* box = new QWidget(this);
        box->setObjectName(u"qrMapError"_s);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
        l->setSpacing(space::s12);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, colors(this).error));
        l->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = qrMapLabel(u"Impossible de charger les tables"_s,
                                textStyles(this).bodyLarge.withColor(colors(this).white), box);
        text->setAlignment(Qt::AlignHCenter);
        l->addWidget(text);
        auto* retry = new QPushButton(u"Réessayer"_s, box);
        TavikButtonStyle style = TavikButtonStyles::standard();
        style.foreground = colors(this).white;
        style.border = colors(this).white;
        style.applyTo(retry, ButtonKind::outlined);
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(tablesForQrAssignProvider); });
        l->addWidget(retry, 0, Qt::AlignHCenter);
        replaceContent(box);
        return;
    }
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, space::s48, 0, space::s48);
    auto* spinner = new Spinner(50, 3.0, box);
    spinner->setColor(colors(this).white);
    l->addWidget(spinner, 0, Qt::AlignCenter);
    replaceContent(box);
}

QWidget* QrTableMapSheet::buildCard(const QList<TableEntity>& places) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* card = new QrMapCard(this);
    card->setObjectName(u"qrMapCard"_s);
    card->setMaximumHeight(kMapSide + 2 * KitCard::kShadowRoom);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s16);
    column->setSpacing(space::s12);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    titles->addWidget(
        qrMapLabel(mode_ == Mode::pickForCode ? u"Tables et comptoirs"_s : u"Tables et comptoirs sans QR"_s,
                   t.titleMedium.weight(800).withColor(c.textPrimary), content));
    titles->addWidget(qrMapLabel(u"Sélectionnez un emplacement à assigner"_s,
                                 t.bodySmall.withColor(c.textSecondary), content));
    head->addLayout(titles, 1);
    auto* floorBox = new QVBoxLayout;
    floorBox->setSpacing(space::s4);
    floorBox->addWidget(
        qrMapLabel(u"Étage(s)"_s, t.labelSmall.weight(600).withColor(c.textSecondary), content), 0,
        Qt::AlignHCenter);
    auto* floorRow = new QHBoxLayout;
    floorRow->setSpacing(space::s6);
    auto* minus = new IconButton(KitIcon::minus, u"Étage inférieur"_s, content, 32);
    minus->setObjectName(u"qrMapFloorMinus"_s);
    connect(minus, &QAbstractButton::clicked, this, [this] { changeFloor(-1); });
    floorRow->addWidget(minus);
    auto* floor =
        qrMapLabel(QString::number(floor_), t.titleMedium.weight(700).withColor(c.textPrimary), content);
    floor->setObjectName(u"qrMapFloor"_s);
    floor->setWordWrap(false);
    floorRow->addWidget(floor);
    auto* plus = new IconButton(KitIcon::plus, u"Étage supérieur"_s, content, 32);
    plus->setObjectName(u"qrMapFloorPlus"_s);
    connect(plus, &QAbstractButton::clicked, this, [this] { changeFloor(1); });
    floorRow->addWidget(plus);
    floorBox->addLayout(floorRow);
    head->addLayout(floorBox);
    column->addLayout(head);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* scroll = verticalScrollArea(content);
    scroll->viewport()->setAutoFillBackground(false);
    auto* sections = new QWidget;
    scroll->setWidget(sections);
    sections->setAutoFillBackground(false);
    auto* sectionColumn = new QVBoxLayout(sections);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(space::s12);
    const QrMapFloor shown = qrMapFloor(places, floor_, mode_ == Mode::withoutQr);
    sectionColumn->addWidget(buildSection(u"Comptoir(s)"_s, shown.comptoirs, sections));
    sectionColumn->addWidget(buildSection(u"Table(s)"_s, shown.tables, sections));
    sectionColumn->addStretch(1);
    column->addWidget(scroll, 1);
    card->setContent(content);
    return card;
}

QWidget* QrTableMapSheet::buildSection(const QString& title, const QList<const TableEntity*>& places,
                                       QWidget* parent) {
    const AppColors& c = colors(this);
    auto* section = new QWidget(parent);
    section->setObjectName(u"qrMapSection"_s);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    auto* bar = new QLabel(title, section);
    bar->setObjectName(u"qrMapSectionTitle"_s);
    bar->setFixedHeight(44);
    bar->setContentsMargins(space::s12, 0, space::s12, 0);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, c.neutralFill);
    bar->setPalette(palette);
    textStyles(this).labelLarge.weight(700).withColor(c.textPrimary).applyTo(bar);
    column->addWidget(bar);
    if (!places.isEmpty()) {
        auto* tiles = new QWidget(section);
        auto* flow = new FlowLayout(tiles, 5, 5);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const TableEntity* place : places) {
            auto* tile = new QrMapTile(place->tuileLabel(), tiles);
            const QString id = place->id;
            connect(tile, &QAbstractButton::clicked, this, [this, id] { onTile(id); });
            flow->addWidget(tile);
        }
        column->addWidget(tiles);
    }
    return section;
}

void QrTableMapSheet::changeFloor(int step) {
    floor_ += step;
    if (const auto& places = scope_.read(tablesForQrAssignProvider).valueOrNull()) {
        replaceContent(buildCard(*places));
    }
}

void QrTableMapSheet::onTile(const QString& tableId) {
    if (mode_ == Mode::pickForCode) {
        closeTavikModal(this, tableId);
        return;
    }
    launch(this, [this, tableId]() -> QCoro::Task<> {
        QPointer<QrTableMapSheet> self(this);
        const Scope scope = scope_;
        auto assigning = showScanAssignSheet(this, scope, tableId);
        co_await assigning;
        if (self) {
            scope.invalidate(tablesForQrAssignProvider);
        }
    });
}

QCoro::Task<std::optional<QString>> showTableMapForQrCodeSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto showing = showTavikModal<QString>(
        context, std::make_unique<QrTableMapSheet>(scope, QrTableMapSheet::Mode::pickForCode), options);
    co_return co_await showing;
}

QCoro::Task<> showTableUnassignMapSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto showing = showTavikModalAny(
        context, std::make_unique<QrTableMapSheet>(scope, QrTableMapSheet::Mode::withoutQr), options);
    co_await showing;
}

}  // namespace tavik::qr_codes
