#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace com::registry {

// The file's text as sections of key=value lines, in file order. Section names and keys match
// ignoring case.
class RegistryFile {
public:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> values;

        QString value(const QString &key) const;
    };

    static RegistryFile parse(const QString &text);
    QString text() const;

    const Section *find(const QString &name) const;
    void replace(Section section);
    void remove(const QString &name);

private:
    std::vector<Section> sections_;
};

}  // namespace com::registry
