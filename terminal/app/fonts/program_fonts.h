#pragma once

class QApplication;

// Makes fontconfig read the terminal's font rules (tillfront-fonts.conf beside the executable,
// which includes the system's configuration), so that the faces the windows name come out as
// installed faces of the same kind. Must run before the application object exists: fontconfig
// reads its configuration once. A FONTCONFIG_FILE already set is left alone.
void useProgramFontRules();

// The face and size of the Chinese desktop the windows were made for, for every window that
// names none of its own: message and input boxes, menus.
void useDesktopFont(QApplication &app);
