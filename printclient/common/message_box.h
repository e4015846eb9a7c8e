#pragma once

#include <QString>

// The print client's plain message boxes (OK button only) go through this, so tests read back
// the exact texts and captions and an unattended host never blocks on a box.
namespace printclient {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &text, const QString &caption) = 0;
};

// Real boxes when the process runs a widget application; otherwise the text goes to standard
// error, since nobody could close a box.
MessageBox &desktopMessageBox();

}  // namespace printclient
