#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Sections of typed keys kept in a small text file, one key a line with its
// value written as JSON:
//     [play]
//     sound=true
//     theme=3
//     name="بازیکن"
// Names outside letters, digits and _-.:/@+ are written as JSON strings.
// A file is read whole and written whole through QSaveFile, so a crash or a
// full disk leaves the old file. Whether a file that exists but cannot be read
// or parsed may be replaced is each file's own choice: by default save()
// refuses and says why, so that nothing whose loss costs the player (purchase
// keys, a session) is ever lost to a bad read; preferences and caches ask for
// Replace and are written whole over whatever stands there.
class KeyFile {
public:
    enum class Status { Ok, Missing, Unreadable, Corrupt };
    enum class SaveStatus { Saved, Refused, Failed };
    enum class IfUnreadable { Keep, Replace };

    static constexpr qint64 MAX_FILE_BYTES = 16 * 1024 * 1024;

    // Anything but Ok leaves the object empty, so callers read their defaults.
    Status load(const QString& path);
    Status parse(const QByteArray& text);
    QByteArray text() const;
    SaveStatus save(const QString& path);
    // Why the last load or save did not succeed.
    QString error() const { return m_error; }

    // Files holding a session are created, and kept, readable by their owner alone.
    void set_owner_only(bool owner_only) { m_owner_only = owner_only; }
    bool owner_only() const { return m_owner_only; }

    void set_if_unreadable(IfUnreadable choice) { m_if_unreadable = choice; }
    IfUnreadable if_unreadable() const { return m_if_unreadable; }

    bool has_section(const QString& section) const;
    bool has_key(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    QVariant value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    // Stores bool, integers, finite reals, text, lists and maps of those (or JSON values);
    // an invalid QVariant erases the key. Anything else is refused with false.
    bool set_value(const QString& section, const QString& key, const QVariant& value);
    void erase_key(const QString& section, const QString& key);
    void erase_section(const QString& section);
    void clear();

    // A missing key, or one holding another type, gives the fallback.
    bool bool_value(const QString& section, const QString& key, bool fallback) const;
    qint64 int_value(const QString& section, const QString& key, qint64 fallback) const;
    double double_value(const QString& section, const QString& key, double fallback) const;
    QString string_value(const QString& section, const QString& key, const QString& fallback = {}) const;
    QStringList string_list_value(const QString& section, const QString& key,
                                  const QStringList& fallback = {}) const;
    QVariantMap map_value(const QString& section, const QString& key, const QVariantMap& fallback = {}) const;

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    Status fail(Status status, const QString& error);
    // Why an unreadable file at path may not be replaced; empty when it may.
    QString refusal_to_replace(const QString& path) const;
    Section* find_section(const QString& name);
    const Section* find_section(const QString& name) const;
    const Entry* find_entry(const QString& section, const QString& key) const;
    bool parse_line(const QString& line, QString& section);
    static QString absolute(const QString& path);

    QList<Section> m_sections;
    QString m_error;
    bool m_owner_only = false;
    IfUnreadable m_if_unreadable = IfUnreadable::Keep;
    QSet<QString> m_unreadable_paths;
};
