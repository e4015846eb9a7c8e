#pragma once

#include <QString>

#include <optional>

// Every message box, question and input box of the terminal goes through a Prompter,
// so tests can answer from a script and read back the exact texts shown.
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// The caption every plain message of the terminal carries.
inline const QString kApplicationTitle = QStringLiteral("CorvelaPOS终端");

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual PromptAnswer ask(const QString &text, const QString &caption, PromptButtons buttons,
                             PromptIcon icon) = 0;

    // An input box: the typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &initial) = 0;

    // A plain message with an OK button, captioned with the application title.
    void show(const QString &text)
    {
        ask(text, kApplicationTitle, PromptButtons::Ok, PromptIcon::None);
    }
};
