/*
 * Lets the guest pick the language of the pages from a list of tiles. A tap travels from the tile
 * to onSelect, which sets the locale and closes; the mark travels the other way, from
 * localeProvider through markCurrent to the tiles. The tiles therefore never mark themselves. When
 * the application language changes while the sheet is open, changeEvent rewrites the header in
 * place.
 */
#include "features/client_web/widgets/language_selector_sheet.h"

#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "l10n/app_localizations.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Takes the widget as a parameter because it is needed twice: with the parent while the sheet is
// still under construction, and with the sheet itself when the texts are renewed.
ClientWebGlassSheetHeader languageHeader(const QWidget* context) {
    const AppLocalizations l10n = AppLocalizations::of(context);
    return ClientWebGlassSheetHeader{.icon = KitIcon::translate,
                                     .title = l10n.text("clientWebLanguageTitle"),
                                     .subtitle = l10n.text("clientWebLanguageSubtitle")};
}

// One language: the flag, the name (bold when in use) and, in use, a check at the end.
class LanguageTile : public ClientWebChoiceTile {
  public:
    LanguageTile(const LanguageOption& option, QWidget* parent)
        : ClientWebChoiceTile(parent), code_(QString::fromLatin1(option.code)) {
        setObjectName(QStringLiteral("language_") + code_);
        setMinimumHeight(52);
        auto* row = new QHBoxLayout(this);
        // The wide right margin keeps the name clear of the check, which paintDecoration draws
        // from 36 before the right edge.
        row->setContentsMargins(space::s14, space::s8, space::s44, space::s8);
        row->setSpacing(space::s12);
        auto* flag = new QLabel(QString::fromUtf8(option.flag), this);
        flag->setObjectName(QStringLiteral("languageFlag"));
        QFont flagFont = flag->font();
        flagFont.setPixelSize(24);
        flag->setFont(flagFont);
        row->addWidget(flag);
        label_ = new QLabel(QString::fromUtf8(option.label), this);
        label_->setObjectName(QStringLiteral("languageLabel"));
        row->addWidget(label_, 1);
        // Has to come after label_ is created, since it styles that label. Called from this
        // constructor, it runs the version of this class.
        chosenChanged();
    }
    const QString& code() const { return code_; }

  protected:
    void chosenChanged() override {
        textStyles(this)
            .bodyLarge.withColor(colors(this).textPrimary)
            .weight(isChosen() ? 700 : 500)
            .applyTo(label_);
    }
    void paintDecoration(QPainter& painter) override {
        if (isChosen()) {
            // The check is 22 square and centred in height. In a tile 300 wide and 52 high it
            // starts at 264 across and 15 down, which leaves 14 to the right edge.
            paintKitIcon(painter, KitIcon::checkCircleFilled,
                         QRectF(width() - 36, (height() - 22) / 2.0, 22, 22), colors(this).primary);
        }
    }

  private:
    QString code_;
    QLabel* label_;
};

}  // namespace

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid. The names are in their own languages and need no translation.
const QList<LanguageOption>& languageOptions() {
    static const QList<LanguageOption> options{
        {"fr", "🇫🇷", "Français"},   {"en", "🇬🇧", "English"},  {"es", "🇪🇸", "Español"},
        {"de", "🇩🇪", "Deutsch"},    {"it", "🇮🇹", "Italiano"}, {"pt", "🇵🇹", "Português"},
        {"nl", "🇳🇱", "Nederlands"}, {"zh", "🇨🇳", "中文"},     {"ja", "🇯🇵", "日本語"},
    };
    return options;
}

LanguageSelectorSheet::LanguageSelectorSheet(Scope scope, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, languageHeader(parent), kMaxWidth, 0.82, kListBodyPadding,
                                  parent),
      scope_(scope) {
    setObjectName(QStringLiteral("languageSelectorSheet"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    for (const LanguageOption& option : languageOptions()) {
        auto* tile = new LanguageTile(option, body());
        const QString code = tile->code();
        // The handler holds its own copy of the code, as the local ends with this turn of the
        // loop.
        tile->onTap = [this, code] { onSelect(code); };
        tiles_.append(tile);
        column->addWidget(tile);
    }
    // Comes after the loop because FireImmediately reports the current language at once; with no
    // tiles yet, that first report would mark nothing.
    scope_.listen(
        localeProvider, this, [this](const QString& code) { markCurrent(code); }, FireImmediately);
}

// Goes over all tiles, so the former mark is removed in the same pass. A code that matches no tile
// leaves none marked. The cast holds as long as tiles_ receives nothing but LanguageTile objects.
void LanguageSelectorSheet::markCurrent(const QString& code) {
    for (QWidget* tile : tiles_) {
        auto* language = static_cast<LanguageTile*>(tile);
        language->setChosen(language->code() == code);
    }
}

void LanguageSelectorSheet::onSelect(const QString& code) {
    scope_.notifier(localeProvider).setLocale(code);
    closeTavikModal(this);
}

void LanguageSelectorSheet::changeEvent(QEvent* event) {
    ClientWebGlassSheetScaffold::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// Finds the labels of the header by object name and skips one that is absent, as the subtitle is
// optional. The tiles need no change.
void LanguageSelectorSheet::retranslate() {
    const ClientWebGlassSheetHeader header = languageHeader(this);
    if (auto* title = findChild<QLabel*>(QStringLiteral("clientWebSheetTitle"))) {
        title->setText(header.title);
    }
    if (auto* subtitle = findChild<QLabel*>(QStringLiteral("clientWebSheetSubtitle"))) {
        subtitle->setText(header.subtitle.value_or(QString()));
    }
}

QCoro::Task<> showLanguageSelectorSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    co_await showTavikModalAny(
        context, std::make_unique<LanguageSelectorSheet>(scope, context ? context->window() : nullptr),
        options);
}

}  // namespace tavik::client_web
