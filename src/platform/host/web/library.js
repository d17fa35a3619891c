// Linked into the page's program (--js-library). SDL's audio calls autoResumeAudioContext
// and dynCall from its own JavaScript, which the linker does not see: they are pulled in as
// the dependencies of this empty function, which the link includes by name.
mergeInto(LibraryManager.library, {
  peloton_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  peloton_sdl_audio_needs: function () {},
});
