// The page's functions the program calls (declared in HostWeb.cpp), linked in with
// --js-library. The state they use is host.js's.
mergeInto(LibraryManager.library, {
  peloton_page_exited: function (status) {
    Module["pelotonExited"](status);
  },
  peloton_page_sync_files: function () {
    Module["pelotonSyncFiles"]();
  },
  peloton_page_frame_done: function () {
    Module["pelotonFrameDone"]();
  },
  peloton_page_has_vibration: function () {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
  },
  peloton_page_vibrate: function (milliseconds) {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
      // A browser may refuse (no user gesture yet): no vibration, nothing else.
    }
  },

  // SDL's audio calls autoResumeAudioContext and dynCall from its own JavaScript, which the
  // linker does not see: they are pulled in as the dependencies of this empty function,
  // which the link includes by name.
  peloton_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  peloton_sdl_audio_needs: function () {},
});
