#pragma once

// The till's display settings, kept in the device's preferences: product tiles per row, the
// tiles' aspect ratio and the grid's scrolling ("Verticale" or "Horizontale"). They never fail
// towards their callers: an unreadable store keeps the defaults, a failed write keeps the new
// value in memory only (both logged).

#include "platform/state/notifier.h"

#include <QString>

#include <functional>

namespace tavik {
class PreferenceStore;
}

namespace tavik::pos {

struct ComptoirSettings {
    static constexpr char kNbProduitsParLigneKey[] = "tavik.comptoir.nbProduitsParLigne";
    static constexpr char kRatioItemKey[] = "tavik.comptoir.ratioItem";
    static constexpr char kScrollDirectionKey[] = "tavik.comptoir.scrollDirection";

    qint64 nbProduitsParLigne = 6;
    // Whether the count was chosen on this device: until it is, the grid follows the window's
    // width (four across on a phone), since six tiles across a phone cannot be read.
    bool nbProduitsParLigneChoisi = false;
    double ratioItem = 0.9;
    QString scrollDirection = QStringLiteral("Verticale");

    bool operator==(const ComptoirSettings&) const = default;
};

size_t qHash(const ComptoirSettings& settings, size_t seed = 0);

class ComptoirSettingsNotifier : public Notifier<ComptoirSettings> {
  public:
    // The stored values over the defaults.
    ComptoirSettings build(Ref& ref) override;

    void setNbProduitsParLigne(qint64 value);
    void setRatioItem(double value);
    void setScrollDirection(const QString& value);
    // Back to 0.9 and "Verticale" (both written) and to a count that follows the width (its key
    // removed).
    void reset();

  private:
    void persist(const std::function<void(PreferenceStore&)>& write);
};

extern const NotifierProvider<ComptoirSettingsNotifier> comptoirSettingsProvider;

}  // namespace tavik::pos
