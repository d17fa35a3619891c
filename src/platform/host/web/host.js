// The page's side of the browser host (HostWeb.cpp), run before the program starts.
//
// - /data is the player's data folder's home: an IndexedDB file system, read in before main
//   runs and written back after every change the program reports (pelotonSyncFiles).
// - The browser starts audio suspended: the first touch, click or key resumes it.
// - The page is told when the program has exited (pelotonExited).

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The store and the settings live under /data (GameDataDir reads these).
  ENV["XDG_DATA_HOME"] = "/data";
  ENV["XDG_CONFIG_HOME"] = "/data/config";
  ENV["HOME"] = "/data/home";
  FS.mkdir("/data");
  // Under node (the suite's tests) there is no IndexedDB: /data stays in memory.
  if (typeof indexedDB === "undefined") return;
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("peloton-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("peloton: cannot read the saved game from IndexedDB: " + error);
    removeRunDependency("peloton-data");
  });
});

// Writes /data back to IndexedDB. A change reported while a copy runs is copied after it, so
// the last change always reaches IndexedDB; pelotonFilesSaved() tells when nothing is left.
(function () {
  var running = false;
  var again = false;
  Module["pelotonSyncFiles"] = function () {
    if (typeof indexedDB === "undefined") return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error("peloton: cannot save the game to IndexedDB: " + error);
      if (again) {
        again = false;
        Module["pelotonSyncFiles"]();
      }
    });
  };
  Module["pelotonFilesSaved"] = function () {
    return !running && !again;
  };
})();

(function () {
  function resumeAudio() {
    var sdl = Module["SDL2"];
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  if (typeof window === "undefined") return;
  ["touchstart", "touchend", "mousedown", "keydown"].forEach(function (name) {
    window.addEventListener(name, resumeAudio, { capture: true, passive: true });
  });
})();

// Frames run so far, and when the first one ended (milliseconds since the page's navigation
// began): what a test or a measurement waits for.
Module["pelotonFrames"] = 0;
Module["pelotonFrameDone"] = function () {
  if (Module["pelotonFrames"]++ === 0) Module["pelotonFirstFrameMs"] = performance.now();
};

Module["pelotonExited"] =
  Module["pelotonExited"] ||
  function (status) {
    Module["exitStatus"] = status;
  };
