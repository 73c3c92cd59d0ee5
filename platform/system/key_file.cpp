/*
 * Turns text into an ordered list of sections holding ordered entries, and back. load() reads the
 * bytes and hands them to parse(), which gives parse_line() one line at a time; accepted values
 * enter through set_value(), as they do for callers. save() writes what text() builds from the
 * list, so comment lines and null keys of the old file are not carried over. load() and save()
 * share m_unreadable_paths: a path stays marked until it is read in full, found missing or saved
 * over, and a marked path is refused under IfUnreadable::Keep. The typed getters all read through
 * value().
 */
#include "platform/system/key_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>

namespace {

// Letters and digits are Unicode ones, so a Persian name stays bare. A space, '=', '"' or ']'
// forces quoting, which keeps the separators of a line unambiguous. The empty name is not plain
// and is written as "".
bool plain_name(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && !QStringLiteral("_-.:/@+").contains(c))
            return false;
    }
    return true;
}

QByteArray json_scalar(const QJsonValue& value)
{
    // The value travels in a one-element array whose brackets are then cut off: 3 becomes [3],
    // then 3. Compact output has no line breaks and escapes those inside strings, so a value stays
    // on its one line.
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray written_name(const QString& name) { return plain_name(name) ? name.toUtf8() : json_scalar(name); }

// One JSON value standing alone; fails on anything after it.
bool read_json(const QString& text, QJsonValue& value)
{
    QJsonParseError error;
    // The brackets let a bare scalar parse as a document. Text such as 1,2 then gives two elements
    // and empty text gives none, so the size check rejects both.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return false;
    value = document.array().first();
    return true;
}

// A quoted name at the start of text: its length including the quotes, or -1.
qsizetype quoted_length(const QString& text)
{
    // Starts past the opening quote. A backslash skips the character after it, so an escaped quote
    // does not end the name: "a\"b"=1 gives 6.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('"'))
            return i + 1;
    }
    return -1;
}

bool read_name(const QString& text, QString& name)
{
    if (!text.startsWith(QLatin1Char('"'))) {
        // A bare name is taken as it stands, more loosely than it would be written: my key=1 reads
        // as the key my key and is saved in quotes.
        name = text;
        return !name.isEmpty();
    }
    QJsonValue value;
    if (quoted_length(text) != text.size() || !read_json(text, value) || !value.isString())
        return false;
    name = value.toString();
    return true;
}

// Accepts by type before conversion, because QJsonValue::fromVariant() does not report a type it
// has no JSON form for. Lists and maps are searched to the bottom, so one bad item refuses the
// whole value.
bool storable(const QVariant& value, int depth = 0)
{
    // The value itself is at depth 0, so an item may sit at most 64 containers deep; this bounds
    // the recursion.
    if (depth > 64)
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // JSON has no infinity or NaN; such a number would be written as null and then be missing
        // on the next load.
        return std::isfinite(value.toDouble());
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList()) {
            if (!storable(item, depth + 1))
                return false;
        }
        return true;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!storable(it.value(), depth + 1))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

}

// Gives the form used in m_unreadable_paths, so relative and absolute spellings of a path match.
// Symbolic links are not resolved.
QString KeyFile::absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

KeyFile::Status KeyFile::fail(Status status, const QString& error)
{
    // Drops the sections gathered before the failure, so half a file is never seen as a whole one.
    m_sections.clear();
    m_error = error;
    return status;
}

KeyFile::Status KeyFile::load(const QString& path)
{
    m_sections.clear();
    m_error.clear();
    const QFileInfo info(path);
    // exists() follows a link, so a dangling one looks absent. The link test keeps it from
    // counting as Missing, which would lift its protection.
    if (!info.exists() && !info.isSymLink()) {
        m_unreadable_paths.remove(absolute(path));
        return Status::Missing;
    }
    // Marked before the file is opened, so each failing return below, a corrupt parse included,
    // leaves the path protected from save().
    m_unreadable_paths.insert(absolute(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Status::Unreadable, path + ": " + file.errorString());
    if (file.size() > MAX_FILE_BYTES)
        return fail(Status::Unreadable, path + ": larger than a key file can be");
    // Asks for one byte over the limit, so a file that grew after the size check is still caught:
    // 16777216 bytes pass, 16777217 do not.
    const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(Status::Unreadable, path + ": " + file.errorString());
    if (bytes.size() > MAX_FILE_BYTES)
        return fail(Status::Unreadable, path + ": larger than a key file can be");
    const Status status = parse(bytes);
    if (status != Status::Ok) {
        // parse() has already emptied the sections and knows no path, so only the message is
        // completed here.
        m_error = path + ": " + m_error;
        return status;
    }
    m_unreadable_paths.remove(absolute(path));
    return Status::Ok;
}

KeyFile::Status KeyFile::parse(const QByteArray& text)
{
    m_sections.clear();
    m_error.clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return fail(Status::Corrupt, "not UTF-8 text");
    const QStringList lines = decoded.split(QLatin1Char('\n'));
    // Carries the current section from line to line. It starts empty, so keys above the first
    // header land in a section with an empty name, which text() writes as [""].
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        if (!parse_line(lines[i], section))
            return fail(Status::Corrupt, QStringLiteral("line %1 does not parse").arg(i + 1));
    }
    return Status::Ok;
}

// False means a syntax error and fails the whole parse; blank lines, comments and null values
// return true without storing anything. Trimming also removes the '\r' of CRLF files, since
// parse() splits on '\n' alone.
bool KeyFile::parse_line(const QString& raw, QString& section)
{
    QString line = raw.trimmed();
    // A byte-order mark is not whitespace, so trimmed() leaves it, and it would hide a '[' or
    // become part of a name.
    if (line.startsWith(QChar(0xfeff)))
        line = line.mid(1).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
        return true;
    if (line.startsWith(QLatin1Char('['))) {
        if (!line.endsWith(QLatin1Char(']')) || line.size() < 2)
            return false;
        const QString inner = line.mid(1, line.size() - 2).trimmed();
        if (inner.isEmpty() || !read_name(inner, section))
            return false;
        // A repeated header reopens the earlier section, and a key given twice keeps its later
        // value. Adding the section here also preserves one that has no keys.
        if (!find_section(section))
            m_sections.append(Section {section, {}});
        return true;
    }
    qsizetype equals = line.indexOf(QLatin1Char('='));
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype length = quoted_length(line);
        if (length < 0)
            return false;
        // A quoted name may contain '=', so the search starts after its closing quote: in "a=b"=1
        // the separator is at 5, not 2. Only blanks may stand between the quote and the separator.
        equals = line.indexOf(QLatin1Char('='), length);
        if (equals < 0 || !line.mid(length, equals - length).trimmed().isEmpty())
            return false;
    }
    if (equals <= 0)
        return false;
    QString key;
    QJsonValue value;
    if (!read_name(line.left(equals).trimmed(), key) || !read_json(line.mid(equals + 1).trimmed(), value))
        return false;
    // Null counts as no value, so getters give their fallback; a value set earlier for the same
    // key stays.
    if (value.isNull() || value.isUndefined())
        return true;
    set_value(section, key, value.toVariant());
    return true;
}

QByteArray KeyFile::text() const
{
    QByteArray out;
    for (const Section& section : m_sections) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + written_name(section.name) + "]\n";
        for (const Entry& entry : section.entries)
            out += written_name(entry.key) + '=' + json_scalar(QJsonValue::fromVariant(entry.value)) + '\n';
    }
    return out;
}

// Checks this object's own failed loads first, then probes a file it may never have loaded. The
// mark wins even if the file has since been repaired or removed; a new load() is needed to clear
// it.
QString KeyFile::refusal_to_replace(const QString& path) const
{
    if (m_unreadable_paths.contains(absolute(path)))
        return path + ": not overwritten, it could not be read when it was loaded";
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    // A separate object does the probing, so the sections about to be saved are not touched.
    KeyFile current;
    const Status status = current.load(path);
    if (status == Status::Unreadable || status == Status::Corrupt)
        return "not overwritten, the file there cannot be read: " + current.error();
    return {};
}

KeyFile::SaveStatus KeyFile::save(const QString& path)
{
    m_error.clear();
    if (m_if_unreadable == IfUnreadable::Keep) {
        if (const QString refusal = refusal_to_replace(path); !refusal.isEmpty()) {
            m_error = refusal;
            return SaveStatus::Refused;
        }
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        m_error = path + ": cannot create its folder";
        return SaveStatus::Failed;
    }
    // Bytes go to a temporary file that replaces the target only in commit(), which runs only if
    // the whole text was accepted.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = path + ": " + file.errorString();
        return SaveStatus::Failed;
    }
    // Narrowed before any byte is written, so the text never sits readable by others.
    if (m_owner_only && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        m_error = path + ": cannot make it private";
        return SaveStatus::Failed;
    }
    const QByteArray bytes = text();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = path + ": " + file.errorString();
        file.cancelWriting();
        return SaveStatus::Failed;
    }
    // The file now holds this object's text, so a path marked earlier and replaced under Replace
    // can later be saved under Keep.
    m_unreadable_paths.remove(absolute(path));
    return SaveStatus::Saved;
}

// The pointer leads into m_sections and is good only until sections are added or removed.
KeyFile::Section* KeyFile::find_section(const QString& name)
{
    for (Section& section : m_sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

const KeyFile::Section* KeyFile::find_section(const QString& name) const
{
    return const_cast<KeyFile*>(this)->find_section(name);
}

const KeyFile::Entry* KeyFile::find_entry(const QString& section, const QString& key) const
{
    const Section* found = find_section(section);
    if (!found)
        return nullptr;
    for (const Entry& entry : found->entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

bool KeyFile::has_section(const QString& section) const { return find_section(section) != nullptr; }
bool KeyFile::has_key(const QString& section, const QString& key) const { return find_entry(section, key); }

QStringList KeyFile::sections() const
{
    QStringList names;
    for (const Section& section : m_sections)
        names << section.name;
    return names;
}

QStringList KeyFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* found = find_section(section)) {
        for (const Entry& entry : found->entries)
            names << entry.key;
    }
    return names;
}

QVariant KeyFile::value(const QString& section, const QString& key, const QVariant& fallback) const
{
    const Entry* entry = find_entry(section, key);
    return entry ? entry->value : fallback;
}

bool KeyFile::set_value(const QString& section, const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        // Erasing needs no storable value or non-empty key, so it comes before those checks.
        erase_key(section, key);
        return true;
    }
    if (key.isEmpty() || !storable(value))
        return false;
    // Kept in the form it reads back as, so a value looks the same before and after a save.
    const QVariant stored = QJsonValue::fromVariant(value).toVariant();
    // Looked up only after the value is accepted, so a refused value neither creates a section nor
    // disturbs the old entry.
    Section* found = find_section(section);
    if (!found) {
        m_sections.append(Section {section, {}});
        // Taken after the append, which may move the list's elements.
        found = &m_sections.last();
    }
    for (Entry& entry : found->entries) {
        if (entry.key == key) {
            entry.value = stored;
            return true;
        }
    }
    found->entries.append(Entry {key, stored});
    return true;
}

// The section stays even when its last key goes: it is still listed, and is written as a bare
// header.
void KeyFile::erase_key(const QString& section, const QString& key)
{
    if (Section* found = find_section(section))
        found->entries.removeIf([&](const Entry& entry) { return entry.key == key; });
}

void KeyFile::erase_section(const QString& section)
{
    m_sections.removeIf([&](const Section& s) { return s.name == section; });
}

// Options and unreadable marks survive, so clearing after a failed load does not unlock the file
// for save().
void KeyFile::clear() { m_sections.clear(); }

bool KeyFile::bool_value(const QString& section, const QString& key, bool fallback) const
{
    const QVariant v = value(section, key);
    // No coercion: 1 or "true" gives the fallback.
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

qint64 KeyFile::int_value(const QString& section, const QString& key, qint64 fallback) const
{
    const QVariant v = value(section, key);
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A Double of 4.0 gives 4, while 4.5 gives the fallback. Below 9.0e15, which is under
        // 2^53, whole doubles are exact and the cast cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return qint64(d);
    }
    return fallback;
}

double KeyFile::double_value(const QString& section, const QString& key, double fallback) const
{
    const QVariant v = value(section, key);
    // Integers count too, because a whole real such as 2.0 may be written as 2 and read back as an
    // integer.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toDouble();
    return fallback;
}

QString KeyFile::string_value(const QString& section, const QString& key, const QString& fallback) const
{
    const QVariant v = value(section, key);
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

QStringList KeyFile::string_list_value(const QString& section, const QString& key, const QStringList& fallback) const
{
    const QVariant v = value(section, key);
    // set_value() turns a QStringList into a QVariantList, so that is the type to expect. An empty
    // list is returned as such, but ["a",1] gives the fallback rather than a shortened list.
    if (v.typeId() != QMetaType::QVariantList)
        return fallback;
    QStringList list;
    for (const QVariant& item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return fallback;
        list << item.toString();
    }
    return list;
}

QVariantMap KeyFile::map_value(const QString& section, const QString& key, const QVariantMap& fallback) const
{
    const QVariant v = value(section, key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : fallback;
}
