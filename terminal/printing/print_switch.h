#pragma once

// The main window's "打印/不打印 " (Ctrl+F5, N25Click; Insert in the item-code entry): on at
// start. Only the sales receipt after a commit looks at it; every other printout always prints.
class PrintSwitch {
public:
    bool on() const { return on_; }
    // Flips the check mark; answers the new state for the menu item.
    bool N25Click()
    {
        on_ = !on_;
        return on_;
    }

private:
    bool on_ = true;
};
