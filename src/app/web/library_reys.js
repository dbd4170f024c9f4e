// Emscripten's library functions that SDL's browser code calls (its sound starts on the first
// tap, its callbacks go through dynCall), kept in the build by the game's call to
// reys_keep_sdl_library() at start.
mergeInto(LibraryManager.library, {
  reys_keep_sdl_library__deps: ['$autoResumeAudioContext', '$dynCall'],
  reys_keep_sdl_library: function () {},
});
