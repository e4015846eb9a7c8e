#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An INI file read and written the way the Windows profile functions do: section and key
// names compared without case, values trimmed (and stripped of one pair of enclosing quotes),
// and a write that changes or adds one line and leaves every other byte of the file as it was.
// The file is GBK text with CR LF line ends.
// The file's bytes as read once; values are looked up in it without touching the disk again.
class ProfileContent {
public:
    explicit ProfileContent(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QString value(const QString &section, const QString &key, const QString &defaultValue) const;

private:
    QByteArray bytes_;
};

class ProfileFile {
public:
    explicit ProfileFile(QString path) : path_(std::move(path)) {}

    const QString &path() const { return path_; }
    bool exists() const;

    // The value, or the default when the file, the section or the key is missing.
    // An unreadable file yields nothing; the message says why.
    std::optional<QString> read(const QString &section, const QString &key,
                                const QString &defaultValue, QString *error = nullptr) const;

    // The whole file for several reads; an absent file reads as empty.
    std::optional<ProfileContent> load(QString *error = nullptr) const;

    bool write(const QString &section, const QString &key, const QString &value,
               QString *error = nullptr) const;

    // Whether a write would be let through, found without changing a byte.
    bool isWritable(QString *error = nullptr) const;

    // Writes the whole file; used for a default file.
    bool writeAll(const QByteArray &content, QString *error = nullptr) const;

private:
    std::optional<QByteArray> loadBytes(QString *error) const;

    QString path_;
};
