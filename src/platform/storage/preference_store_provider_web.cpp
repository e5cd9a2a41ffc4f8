/*
 * Keeps preferences in the browser page's storage and provides that store as
 * preferenceStoreProvider. The base class's typed getters and setters arrive at value() and
 * setValue(), which turn a variant into one tagged string and back. The store holds no state of
 * its own: each call goes to the page. The INI-backed provider has the same name, so a program can
 * link only one of the two.
 */
#include "platform/os/browser_page.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/storage/storage_exception.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tavik {
namespace {

// Preferences in the page's local storage, under "tavik.pref." and the key. A text is kept as
// "s:" and the text, a list of texts as "l:" and a JSON array.
class BrowserPreferenceStore final : public PreferenceStore {
  public:
    void remove(const QString& key) override { browser::removeStoredText(prefixed(key)); }

    bool contains(const QString& key) const override {
        return browser::storedText(prefixed(key)).has_value();
    }

    QStringList keys(const QString& prefix) const override {
        QStringList found;
        for (const QString& stored : browser::storedKeys()) {
            // The page's storage also holds other entries, so these are skipped and the store's
            // own prefix is cut off: "tavik.pref.tavik.theme" is matched and returned as
            // "tavik.theme".
            if (stored.startsWith(kPrefix) && stored.mid(kPrefix.size()).startsWith(prefix)) {
                found << stored.mid(kPrefix.size());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

  protected:
    std::optional<QVariant> value(const QString& key) const override {
        const std::optional<QString> stored = browser::storedText(prefixed(key));
        if (!stored) {
            return std::nullopt;
        }
        // The tag keeps the types apart: the text "l:x" is stored as "s:l:x" and so is not taken
        // for a list.
        if (stored->startsWith(u"l:")) {
            QStringList list;
            // Text that does not parse as a JSON array yields an empty array, hence an empty list.
            for (const QJsonValue& item : QJsonDocument::fromJson(stored->mid(2).toUtf8()).array()) {
                list << item.toString();
            }
            return QVariant(list);
        }
        return QVariant(stored->mid(2));
    }

    void setValue(const QString& key, const QVariant& value) override {
        QString stored;
        // The list {"a"} becomes l:["a"], so a one-item list stays a list here and getString()
        // returns nullopt for it.
        if (value.typeId() == QMetaType::QStringList) {
            stored =
                u"l:"_qs + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.toStringList()))
                                                 .toJson(QJsonDocument::Compact));
        } else {
            stored = u"s:"_qs + value.toString();
        }
        if (!browser::storeText(prefixed(key), stored)) {
            throw StorageException("Preferences: the browser refused to save \"" + key.toStdString() + "\"");
        }
    }

  private:
    static QString prefixed(const QString& key) { return kPrefix + key; }
    inline static const QString kPrefix = QStringLiteral("tavik.pref.");
};

}  // namespace

const Provider<std::shared_ptr<PreferenceStore>> preferenceStoreProvider{
    "preferenceStoreProvider",
    [](Ref&) -> std::shared_ptr<PreferenceStore> { return std::make_shared<BrowserPreferenceStore>(); }};

}  // namespace tavik
