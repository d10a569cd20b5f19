// The page's file system: "score.sav" lives in /save, kept in the
// browser's IndexedDB, and is read back before the game starts. The
// directory is IndexedDB's file system without its sync: a file's fsync
// would hand the whole directory to the storage (and wait for ever on a
// storage that is full); the page keeps the best itself (Module.keepBest).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount({ mount: function (mount) { return IDBFS.mount(mount); } }, {}, '/save');
  addRunDependency('kept-score');
  IDBFS.syncfs(FS.lookupPath('/save').node.mount, true, function (err) {
    if (err)
      console.warn('gaprunner: no kept best score', err);
    removeRunDependency('kept-score');
  });
});

// The best score with more than one tab open. Every tab reads the kept
// best once, at load, and a tab opened earlier would store its own lower
// best over a higher one that another tab kept since. So a new best is
// kept by one IndexedDB transaction that reads the kept file again and
// writes only when this tab's best is at least as high; when the kept one
// is higher, this tab takes it instead, so that its next results show it.
// A best that was kept is told to the other tabs, which take it too.
(function () {
  var PATH = '/save/score.sav';
  // The number the file's bytes begin with, as the game reads it; -1 for none.
  function bestOf(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length && bytes[i] >= 48 && bytes[i] <= 57; ++i)
      text += String.fromCharCode(bytes[i]);
    return text === '' ? -1 : Number(text);
  }
  function localBest() {
    try {
      return bestOf(FS.readFile(PATH));
    } catch (e) {
      return -1;
    }
  }
  // A higher best kept by another tab, into this tab's file.
  function take(best) {
    if (best > localBest())
      FS.writeFile(PATH, String(best));
  }
  var channel = null;
  try {
    channel = new BroadcastChannel('gaprunner-best');
    channel.onmessage = function (message) {
      if (typeof message.data === 'number')
        take(message.data);
    };
  } catch (e) {
  }
  Module['keepBest'] = function (callback) {
    var called = false;
    function done(err) {
      if (!called)
        callback(err);
      called = true;
    }
    IDBFS.getDB('/save', function (err, db) {
      if (err)
        return done(err);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var kept = -1;
      store.get(PATH).onsuccess = function (event) {
        var entry = event.target.result;
        var stored = entry && entry.contents ? bestOf(entry.contents) : -1;
        if (stored > localBest()) {
          take(stored);
          return;
        }
        // The entries as the file system's own sync writes them.
        IDBFS.loadLocalEntry('/save', function (e, dir) {
          if (!e)
            store.put(dir, '/save');
        });
        IDBFS.loadLocalEntry(PATH, function (e, file) {
          if (!e) {
            store.put(file, PATH);
            kept = bestOf(file.contents);
          }
        });
      };
      transaction.oncomplete = function () {
        if (kept >= 0 && channel)
          channel.postMessage(kept);
        done(null);
      };
      transaction.onerror = function (event) {
        event.preventDefault();
        done(transaction.error || new Error('the transaction failed'));
      };
      transaction.onabort = function () {
        done(transaction.error || new Error('the transaction was aborted'));
      };
    });
  };
})();

// A best that the storage cannot take (it is full, or refused): the game
// goes on and keeps it for this visit; one line under the picture says so,
// once.
Module['storageFailed'] = function (err) {
  console.warn('gaprunner: the best score could not be kept', err);
  if (document.getElementById('storage-note'))
    return;
  var note = document.createElement('div');
  note.id = 'storage-note';
  note.setAttribute('role', 'status');
  note.textContent = 'This browser\'s storage did not take the best score' +
      (err && err.name ? ' (' + err.name + ')' : '') + ': it is kept until the page is closed.';
  note.style.cssText = 'position: fixed; left: 0; right: 0; bottom: 2px; text-align: center;' +
      ' font-size: 12px; color: #aaa; pointer-events: none;';
  document.body.appendChild(note);
};
