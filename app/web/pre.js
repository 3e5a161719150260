// Runs inside the game's script before the game starts: the command line
// from the page's address, the data folder (save file, preferences) kept
// in the browser's IndexedDB store, and the music package fetched once the
// game runs.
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

  // The music loops come in a package of their own (app/web/Web.cmake), so
  // the title does not wait for them: it is fetched once the game runs, and
  // the game is told what became of it (grendivar_music_package in
  // engine/audio/MusicPackage.cpp: 200, or the HTTP status, 0 for no answer,
  // -1 for a package that could not be unpacked). A lost package is the
  // game's one log line; nothing on the page changes.
  var musicList = '/generated/audio/music-package.txt';
  var musicData = 'grendivar-music.data';
  Module['grendivarMusic'] = { state: 'none' };
  var music = Module['grendivarMusic'];
  function locate(name) {
    return Module['locateFile'] ? Module['locateFile'](name, '') : name;
  }
  function musicCame(status) {
    music.state = status === 200 ? 'arrived' : 'lost';
    Module['_grendivar_music_package'](status);
  }
  function fetchMusic() {
    // A silent build, or one without music, lists none and has no package.
    if (!FS.analyzePath(musicList).exists) return;
    music.state = 'coming';
    var answer = function (response) {
      if (!response.ok) throw response.status;
      return response;
    };
    Promise.all([
      fetch(locate(musicData)).then(answer).then(function (r) { return r.arrayBuffer(); }),
      fetch(locate(musicData + '.js')).then(answer).then(function (r) { return r.text(); }),
    ]).then(function (got) {
      // The package's own script unpacks the data it is handed instead of
      // fetching it again; run like a script, its mistakes stay ours.
      var before = Module['getPreloadedPackage'];
      Module['getPreloadedPackage'] = function (name) { return name === locate(musicData) ? got[0] : null; };
      var unpacked = true;
      try {
        (0, eval)(got[1]);
      } catch (e) {
        unpacked = false;
      }
      Module['getPreloadedPackage'] = before;
      musicCame(unpacked ? 200 : -1);
    }, function (status) {
      musicCame(typeof status === 'number' ? status : 0);
    });
  }
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(fetchMusic);
})();
