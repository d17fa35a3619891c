#pragma once

#include <functional>

// What differs between running as a desktop program and running in a browser page, and
// nothing else: the build links one implementation, desktop/HostDesktop.cpp or web/HostWeb.cpp.
namespace platform::host {

// Runs the frame loop: `frame` once per frame until it returns false, then `finish`, whose
// status is the program's. On the desktop the loop runs here and its status is returned. A
// browser calls `frame` from its animation frames; this then never returns (main's stack
// is given up to the browser, so what the loop uses must live on the heap, in the
// functions), and the program ends with finish's status.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish);

// Whether the program always has a screen to draw on: a page has its canvas; a desktop has
// one only where a display is named.
bool HasCanvas();

// Whether the host paces the frames itself (a browser's animation frames): a target frame
// rate is then not waited for, a wait would only block the page.
bool PacesFrames();

// Called after each change to the files under the data folder is complete (a store commit, a
// settings file written): a browser keeps them in memory and copies them to its lasting
// storage (IndexedDB) now. On the desktop the files are lasting already.
void FilesChanged();

// Whether the file system can share memory between a file's users (memory-mapped files):
// a browser's cannot, so a store's journal must be one that needs none.
bool HasSharedMemoryFiles();

// The device's own vibration (a phone's, through the browser): whether there is one, and a
// pulse of `milliseconds`.
bool HasVibration();
void Vibrate(int milliseconds);

}  // namespace platform::host
