// The page's half of engine/sdl/AudioDevice.cpp, linked into the browser
// build with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's Web Audio driver calls autoResumeAudioContext and dynCall from its
  // inline JavaScript, where the linker cannot see them: they are kept in by
  // this function's needing them, as the toolchain's own SDL port asks for them.
  grendivar_audio_resume_on_gestures__deps: ['$autoResumeAudioContext', '$dynCall'],
  // SDL's driver asks the page's audio context to resume on the first
  // mousedown, keydown or touchstart, each listened to once. Phone browsers
  // count a touch as the player's gesture only when it ends, so there that
  // resume is refused and never tried again; and a context the browser
  // suspends later (a call, a locked phone) would stay quiet. So every click,
  // key and touch end asks for a resume while the context is not running;
  // the listeners go when the context closes.
  grendivar_audio_resume_on_gestures: function() {
    var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!ctx || typeof document === 'undefined') return;
    var events = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    var resume = function() {
      if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
    };
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
    ctx.addEventListener('statechange', function() {
      console.log("Audio: the page's sound is " + ctx.state);
      if (ctx.state === 'closed') {
        events.forEach(function(e) { document.removeEventListener(e, resume, true); });
      }
    });
  },
});
