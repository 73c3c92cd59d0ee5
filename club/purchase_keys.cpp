/*
 * Finds or creates the request key of a purchase, looking first in memory, then in the key file,
 * and drawing a new one last. A new key enters memory only after it was saved, or at once when
 * persisting is off. Failures come back as a Result with an empty key and a text for the player.
 */
#include "club/purchase_keys.h"

#include "online/request_key.h"
#include "platform/system/key_file.h"
#include "platform/system/user_files.h"

#include <QDebug>

const QString PurchaseKeys::FILE_NAME = QStringLiteral("purchases.cfg");

namespace {

const QString UNREADABLE = QStringLiteral(
    "فایل خریدهای این گوشی خوانده نشد؛ برای این‌که خریدی دوبار حساب نشود، خرید انجام نمی‌شود. "
    "برنامه را ببند و دوباره باز کن یا با پشتیبانی تماس بگیر.");
const QString NOT_SAVED = QStringLiteral(
    "شناسهٔ این خرید روی گوشی ذخیره نشد؛ برای این‌که خرید دوبار حساب نشود، فرستاده نشد. دوباره تلاش کن.");

}

PurchaseKeys::PurchaseKeys(QString path, bool persist)
    : m_path(std::move(path))
    , m_persist(persist)
{
}

QString PurchaseKeys::path() const { return m_path.isEmpty() ? UserFiles::path(FILE_NAME) : m_path; }

QString PurchaseKeys::item_name(const QString& item_id, qint64 price)
{
    // The price is part of the name, so the same item at a changed price gets a key of its own.
    return QStringLiteral("item:%1:%2").arg(item_id).arg(price);
}

QString PurchaseKeys::bundle_name(const QString& bundle_id, qint64 price)
{
    return QStringLiteral("bundle:%1:%2").arg(bundle_id).arg(price);
}

PurchaseKeys::Result PurchaseKeys::key(const QString& section, const QString& name)
{
    const QString memory = section + QLatin1Char('/') + name;
    if (const auto known = m_keys.constFind(memory); known != m_keys.cend())
        return { *known, {} };

    const QString file_path = path();
    // The file is read even when persist is false; that flag only stops writing.
    KeyFile file;
    file.set_if_unreadable(KeyFile::IfUnreadable::Keep);
    const KeyFile::Status status = file_path.isEmpty() ? KeyFile::Status::Missing : file.load(file_path);
    // An unreadable file may hold this very key; a fresh one could be charged a second time.
    if (status == KeyFile::Status::Unreadable || status == KeyFile::Status::Corrupt) {
        qWarning().noquote() << "Purchase keys unreadable:" << file.error();
        return { {}, UNREADABLE };
    }
    const QString stored = file.string_value(section, name);
    // A missing or malformed stored value falls through to a new key, which then replaces it under
    // the same name.
    if (RequestKey::valid(stored)) {
        m_keys.insert(memory, stored);
        return { stored, {} };
    }

    const QString made = RequestKey::make();
    if (m_persist) {
        // The checks run left to right and stop at the first failure, so save is reached only with
        // a path, a folder and the value set. The folder is ensured only for the default path; a
        // caller's own path is used as given.
        if (file_path.isEmpty() || (m_path.isEmpty() && !UserFiles::ensure_folder()) || !file.set_value(section, name, made)
            || file.save(file_path) != KeyFile::SaveStatus::Saved) {
            qWarning().noquote() << "Purchase key not saved:" << file.error();
            return { {}, NOT_SAVED };
        }
    }
    m_keys.insert(memory, made);
    return { made, {} };
}
