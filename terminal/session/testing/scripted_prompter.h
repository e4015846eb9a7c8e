/*
 * A Prompter for tests: questions and input boxes are answered from two queues filled beforehand,
 * and every box is recorded so a test can read back its text, caption, buttons and icon, or its
 * prompt and initial text. texts() lists just the message texts in order.
 */
#pragma once

#include "terminal/session/prompter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Answers questions and input boxes from a script and records everything shown.
class ScriptedPrompter final : public Prompter {
public:
    struct Shown {
        QString text;
        QString caption;
        PromptButtons buttons;
        PromptIcon icon;
    };

    // Answers for ask(), taken in order; an unscripted question answers its first button.
    void answer(PromptAnswer a) { answers_.push_back(a); }
    // Texts for input(), taken in order; nothing means Cancel. Unscripted inputs cancel.
    void type(std::optional<QString> text) { inputs_.push_back(std::move(text)); }

    PromptAnswer ask(const QString &text, const QString &caption, PromptButtons buttons,
                     PromptIcon icon) override
    {
        shown.push_back({text, caption, buttons, icon});
        if (!answers_.empty()) {
            const PromptAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        // With nothing scripted, a Yes/No box answers Yes and every other box answers Ok.
        return buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }

    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &initial) override
    {
        // Recorded before the queue is checked, so unscripted inputs are still listed.
        inputsShown.push_back({prompt, caption, initial});
        if (inputs_.empty())
            return std::nullopt;
        // A scripted nullopt is used up like a text but answers as a cancel.
        const bool cancelled = !inputs_.front().has_value();
        const QString text = inputs_.front().value_or(QString());
        inputs_.pop_front();
        if (cancelled)
            return std::nullopt;
        return text;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown &s : shown)
            all << s.text;
        return all;
    }

    struct InputShown {
        QString prompt;
        QString caption;
        QString initial;
    };

    // Public so tests can read the records directly.
    std::vector<Shown> shown;
    std::vector<InputShown> inputsShown;

private:
    std::deque<PromptAnswer> answers_;
    std::deque<std::optional<QString>> inputs_;
};
