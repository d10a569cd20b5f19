// The page's file system: "score.sav" lives in /save, kept in the
// browser's IndexedDB, and is read back before the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('kept-score');
  FS.syncfs(true, function (err) {
    if (err)
      console.warn('gaprunner: no kept best score', err);
    removeRunDependency('kept-score');
  });
});
