#pragma once

class DiskIdentify;
class PrintDevices;
class Tdm;

// What the main window works with besides its own widgets: the data module and the devices.
struct TerminalServices {
    Tdm &dm;
    const DiskIdentify &disk;
    PrintDevices &printDevices;
};
