// Runs inside the game's script before the game starts: the command line
// from the page's address, and the data folder (save file, preferences) kept
// in the browser's IndexedDB store.
(function () {
  // grendivar.html?--level&1 runs as "grendivar --level 1".
  if (typeof location !== 'undefined' && location.search.length > 1) {
    var words = location.search.substring(1).split('&').filter(function (w) { return w.length > 0; });
    Module['arguments'] = (Module['arguments'] || []).concat(words.map(function (w) {
      return decodeURIComponent(w.replace(/\+/g, ' '));
    }));
  }

  var folder = '/save';
  // How many copies of the data folder into the store have ended, and whether
  // one is under way (the page tests wait on these before a reload).
  Module['grendivarStore'] = { saved: 0, failed: 0, busy: false, ready: false };
  var store = Module['grendivarStore'];
  var again = false;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    ENV['GRENDIVAR_DATA_DIR'] = folder;
    // The game reads its save as it starts, so it waits for the store's copy.
    addRunDependency('grendivar-store');
    FS.syncfs(true, function (err) {
      if (err) console.error('grendivar: the browser store cannot be read (' + err + '); starting without a save');
      store.ready = true;
      removeRunDependency('grendivar-store');
    });
  });

  // Called by the game after every finished write of a file in the folder
  // (engine/platform/AtomicFile.cpp). Writes that come while a copy runs are
  // taken by one more copy after it.
  Module['grendivarPersist'] = function () {
    if (store.busy) {
      again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) {
        store.failed++;
        console.error('grendivar: the save cannot be kept in the browser store (' + err + ')');
      } else {
        store.saved++;
      }
      if (again) {
        again = false;
        Module['grendivarPersist']();
      }
    });
  };
})();
