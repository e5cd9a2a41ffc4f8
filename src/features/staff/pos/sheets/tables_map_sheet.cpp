#include "features/staff/pos/sheets/tables_map_sheet.h"

#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/part_rebuild.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::pos {
namespace {

constexpr int kCardWidth = 400;
constexpr int kTileSide = 50;

// Draws `text` in `box` at `pointSize` or smaller, until it fits on one line.
void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, qreal pointSize, int weight) {
    QFont font = painter.font();
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(int(pointSize));
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > box.width()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}

// One place of the picker: its tile label, or for a joined table the link icon, its number and
// the group's label, in an accent frame.
class EmplacementTile : public QAbstractButton {
  public:
    EmplacementTile(const TableEntity& place, bool current, QWidget* parent)
        : QAbstractButton(parent), place_(place), current_(current) {
        setObjectName(QStringLiteral("emplacementTile"));
        setFixedSize(kTileSide, kTileSide);
        setCursor(Qt::PointingHandCursor);
        linked_ = place.linkLabel && !place.linkLabel->isEmpty();
        setText(linked_ ? (place.numero ? QString::number(*place.numero) : QString()) : place.tuileLabel());
        if (linked_) {
            setToolTip(QStringLiteral("Rassemblée : tables ") + *place.linkLabel);
        }
        // The tile shows the number alone under its section's bar; its name says table or counter.
        setAccessibleName(
            place.identiteLabel() +
            (linked_ ? QStringLiteral(", rassemblée : tables ") + *place.linkLabel : QString()));
        setProperty("placeId", place.id);
        // The places are one of a set: the one the cart is on is the chosen one.
        setAccessibleOneOfASet(this, current);
    }

    const TableEntity& place() const { return place_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(
            QPen(current_ ? c.primary : (linked_ ? c.accent : c.border), current_ || linked_ ? 2 : 1));
        painter.setBrush(underMouse() ? c.surfaceMuted : c.surface);
        drawRounded(painter, box, radius::chip);
        painter.setPen(c.textPrimary);
        if (!linked_) {
            drawFittedText(painter, box.adjusted(4, 4, -4, -4), text(), 16, 700);
            return;
        }
        paintKitIcon(painter, KitIcon::link, QRectF(box.center().x() - 6, box.top() + 3, 12, 12), c.accent);
        drawFittedText(painter, QRectF(box.left() + 3, box.top() + 15, box.width() - 6, 16), text(), 14, 700);
        drawFittedText(painter, QRectF(box.left() + 3, box.top() + 31, box.width() - 6, 13),
                       *place_.linkLabel, 9, 500);
    }

  private:
    TableEntity place_;
    bool current_ = false;
    bool linked_ = false;
};

QList<TableEntity> placesOfFloor(const QList<TableEntity>& places, int etage, bool comptoir) {
    QList<TableEntity> kept;
    for (const TableEntity& place : places) {
        if (place.isComptoir == comptoir && place.etage == etage) {
            kept << place;
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const TableEntity& a, const TableEntity& b) {
        return a.numero.value_or(0) < b.numero.value_or(0);
    });
    return kept;
}

QPushButton* etageStepButton(KitIcon icon, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new KitSquareButton(icon, tip, SquareButtonTone::outlined, 34, 18, parent);
    button->setObjectName(name);
    return button;
}

QWidget* tablesErrorState(Scope scope, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s10);
    auto* icon = new QLabel(body);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 40, c.error));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    for (const auto& [text, style] :
         {std::pair{QStringLiteral("Impossible de charger les emplacements"),
                    t.titleSmall.withColor(c.textPrimary).weight(600)},
          std::pair{QStringLiteral("Une erreur est survenue. Réessaie dans un instant."),
                    t.bodyMedium.withColor(c.textSecondary)}}) {
        auto* label = new QLabel(text, body);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        style.applyTo(label);
        column->addWidget(label);
    }
    auto* retry = new QPushButton(QStringLiteral("Réessayer"), body);
    retry->setObjectName(QStringLiteral("tablesRetryButton"));
    retry->setIcon(kitIconForButton(KitIcon::refresh, 18, c.textPrimary, c.textTertiary));
    TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
    QObject::connect(retry, &QPushButton::clicked, body,
                     [scope] { scope.invalidate(tablesByRestoProvider); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return new KitCard(body, KitCard::Fill::card, kCardWidth, 20, parent);
}

}  // namespace

TablesMapCard::TablesMapCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tablesMapCard"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s12, space::s16, space::s16);
    column->setSpacing(space::s8);
    auto* header = new QHBoxLayout;
    header->setSpacing(space::s6);
    auto* title = new QLabel(QStringLiteral("Tables et comptoirs"), this);
    title->setObjectName(QStringLiteral("tablesMapTitle"));
    title->setMinimumWidth(40);
    t.titleSmall.withColor(c.textPrimary).weight(600).applyTo(title);
    header->addWidget(title, 1);
    auto* etages = new QLabel(QStringLiteral("Étage(s)"), this);
    t.bodySmall.withColor(c.textSecondary).applyTo(etages);
    header->addWidget(etages);
    QPushButton* minus = etageStepButton(KitIcon::minus, QStringLiteral("etageMinus"),
                                         QStringLiteral("Étage précédent"), this);
    connect(minus, &QPushButton::clicked, this, [this] { setEtage(etage_ - 1); });
    header->addWidget(minus);
    etageLabel_ = new QLabel(QStringLiteral("0"), this);
    etageLabel_->setObjectName(QStringLiteral("etageValue"));
    etageLabel_->setAlignment(Qt::AlignCenter);
    etageLabel_->setMinimumWidth(24);
    t.bodyMedium.withColor(c.textPrimary).weight(700).applyTo(etageLabel_);
    header->addWidget(etageLabel_);
    QPushButton* plus =
        etageStepButton(KitIcon::plus, QStringLiteral("etagePlus"), QStringLiteral("Étage suivant"), this);
    connect(plus, &QPushButton::clicked, this, [this] { setEtage(etage_ + 1); });
    header->addWidget(plus);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("tablesMapDivider"));
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    sections_ = new QVBoxLayout;
    sections_->setSpacing(space::s4);
    column->addLayout(sections_);
}

void TablesMapCard::setPlaces(const QList<TableEntity>& places) {
    places_ = places;
    rebuild();
}

void TablesMapCard::setCurrent(const QString& placeId) {
    current_ = placeId;
    rebuild();
}

void TablesMapCard::setEtage(int etage) {
    etage_ = etage;
    etageLabel_->setText(QString::number(etage));
    rebuild();
}

QWidget* TablesMapCard::section(const QString& title, const QList<TableEntity>& places) {
    const AppColors& c = colors(this);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("emplacementSection"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QLabel(title, block);
    bar->setObjectName(QStringLiteral("emplacementSectionTitle"));
    bar->setFixedHeight(44);
    textStyles(this).bodyMedium.withColor(c.textSecondary).weight(600).applyTo(bar);
    column->addWidget(bar);
    auto* tiles = new QWidget(block);
    auto* flow = new FlowLayout(tiles, 5, 5);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const TableEntity& place : places) {
        auto* tile = new EmplacementTile(place, place.id == current_, tiles);
        connect(tile, &QAbstractButton::clicked, this, [this, place] { Q_EMIT chosen(place); });
        flow->addWidget(tile);
    }
    column->addWidget(tiles);
    return block;
}

void TablesMapCard::rebuild() {
    // The places come again with the tables' news: the keyboard stays on the tile it was on.
    PartRebuild::refill(sections_, [this] {
        sections_->addWidget(section(QStringLiteral("Comptoir(s)"), placesOfFloor(places_, etage_, true)));
        sections_->addWidget(section(QStringLiteral("Table(s)"), placesOfFloor(places_, etage_, false)));
    });
    updateGeometry();
}

TablesMapSheet::TablesMapSheet(Scope scope, PosLocationPicker presentation, QWidget* parent)
    : QWidget(parent), scope_(scope), presentation_(presentation) {
    setObjectName(presentation == PosLocationPicker::desktop ? QStringLiteral("tablesMapSheet")
                                                             : QStringLiteral("tablesMapMobileSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TranslucentBackground);
    // The sheet's one sheet: the card's floor buttons and its divider.
    const AppColors& c = colors(this);
    setStyleSheet(QStringLiteral("QFrame#tablesMapDivider { color: %1; }").arg(sheetColor(c.divider)));

    frame_ = new QWidget(this);
    auto* frameColumn = new QVBoxLayout(frame_);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(frame_);
    frameColumn->addWidget(stack_);

    auto* loading = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new Spinner(50, 4.0, loading), 0, Qt::AlignCenter);
    stack_->setLoading(loading);
    stack_->setError(tablesErrorState(scope_, stack_));
    card_ = new TablesMapCard;
    if (const std::optional<TableEntity> current = scope_.read(currentTableProvider)) {
        card_->setCurrent(current->id);
    }
    stack_->setContent(new KitCard(card_, KitCard::Fill::card, kCardWidth, 20, stack_));
    connect(card_, &TablesMapCard::chosen, this,
            [this](const TableEntity& place) { closeTavikModal(this, place); });

    scope_.listen(
        tablesByRestoProvider, this,
        [this](const AsyncValue<QList<TableEntity>>& value) {
            if (value.hasError() && !value.isLoading()) {
                stack_->showError();
            } else if (value.hasValue()) {
                card_->setPlaces(value.value());
                stack_->showContent();
            } else {
                stack_->showLoading();
            }
            placeFrame();
        },
        FireImmediately);
}

QSize TablesMapSheet::sizeHint() const {
    // The whole window: a tap outside the card is a tap on this sheet, which closes it.
    return {4000, 4000};
}

void TablesMapSheet::placeFrame() {
    const int cardWidth = std::min(kCardWidth + 2 * KitCard::kShadowRoom, width() - 2 * 12);
    // The tiles wrap onto further rows: the card takes the height of the rows at its width, not
    // of the single row its size hint gives.
    const QWidget* page = stack_->currentWidget();
    const int wanted =
        page && page->hasHeightForWidth() ? page->heightForWidth(cardWidth) : frame_->sizeHint().height();
    const int height = std::min(wanted, this->height() - 90);
    if (presentation_ == PosLocationPicker::desktop) {
        const int x = std::max(12, width() - 77 - cardWidth);
        frame_->setGeometry(x, 61, cardWidth, std::max(height, 60));
    } else {
        frame_->setGeometry(12, 80, cardWidth, std::max(height, 60));
    }
}

void TablesMapSheet::resizeEvent(QResizeEvent*) {
    placeFrame();
}

bool TablesMapSheet::event(QEvent* event) {
    // The card is placed by hand: another floor with more or fewer rows asks for a new height.
    if (event->type() == QEvent::LayoutRequest) {
        placeFrame();
    }
    return QWidget::event(event);
}

void TablesMapSheet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    closeTavikModal(this);
}

QCoro::Task<std::optional<TableEntity>> showTablesMapSheet(QWidget* context, Scope scope,
                                                           PosLocationPicker presentation) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_return co_await showTavikModal<TableEntity>(
        context, std::make_unique<TablesMapSheet>(scope, presentation), options);
}

QCoro::Task<std::optional<TableEntity>> pickAndApplyPosLocation(QWidget* context, Scope scope,
                                                                PosLocationPicker presentation) {
    PosCartNotifier& cart = scope.notifier(posCartProvider);
    PosMenuCompositionNotifier& composition = scope.notifier(posMenuCompositionProvider);
    CurrentTableNotifier& tables = scope.notifier(currentTableProvider);
    const std::optional<TableEntity> current = scope.read(currentTableProvider);
    const std::optional<TableEntity> chosen = co_await showTablesMapSheet(context, scope, presentation);
    if (!chosen) {
        co_return std::nullopt;
    }
    co_await changePosTable(cart, composition, current, *chosen, tables);
    co_return chosen;
}

QCoro::Task<std::optional<TableEntity>> choisirEmplacementPos(QWidget* context, Scope scope) {
    co_return co_await pickAndApplyPosLocation(context, scope, PosLocationPicker::phone);
}

QCoro::Task<> showSelectionnezTableSheet(QWidget* context, Scope scope) {
    auto showing = tavik::showSelectionnezTableSheet(context, [scope](QWidget* window) {
        launch(window, [window = QPointer<QWidget>(window), scope]() -> QCoro::Task<> {
            if (window) {
                co_await pickAndApplyPosLocation(window, scope, PosLocationPicker::desktop);
            }
        });
    });
    co_await showing;
}

}  // namespace tavik::pos
