#pragma once

#include "terminal/session/prompter.h"

class QWidget;

// Real modal boxes, each over the window that asked for it: the innermost modal window, else
// the active one, else the fixed parent (the main window, also while it is hidden).
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    PromptAnswer ask(const QString &text, const QString &caption, PromptButtons buttons,
                     PromptIcon icon) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &initial) override;

private:
    QWidget *asker() const;

    QWidget *parent_;
};
